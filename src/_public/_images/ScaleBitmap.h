#pragma once

#include "platform/display/Bitmap.h"

#include <QRectF>
#include <memory>
#include <optional>

namespace pub {

// A bitmap that is scaled plainly or, with a nine-slice grid, redrawn at its size: the corners keep
// their pixels, the edges stretch along their length and the centre both ways; a sliced bitmap shows
// at scale 1. A size given before there is a picture waits for it. A new picture, grid or smoothing
// slices again, also at the size of the last slicing.
class ScaleBitmap : public platform::Bitmap
{
public:
    explicit ScaleBitmap(std::shared_ptr<platform::BitmapData> bmpData = nullptr,
                         platform::PixelSnapping pixelSnapping = platform::PixelSnapping::Auto,
                         platform::Smoothing smoothing = platform::Smoothing::Off);

    // The pending size while there is one, else the size shown.
    double width() const override;
    double height() const override;
    // The owner's sizes: they also clear the size flags for good.
    void setWidth(double w) override;
    void setHeight(double h) override;
    // Never smaller than the grid's four border strips.
    virtual void setSize(double w, double h);

    // Shown under the scale it has; a grid the picture cannot hold is dropped.
    void setBitmapData(std::shared_ptr<platform::BitmapData> bitmapData) override;
    void setSmoothing(platform::Smoothing smoothing) override;

    const std::optional<QRectF>& scale9Grid() const { return _scale9Grid; }
    // A grid beyond the picture's right or bottom edge is refused with a trace; none shows the
    // picture plainly scaled again.
    void setScale9Grid(const std::optional<QRectF>& grid);

    const std::shared_ptr<platform::BitmapData>& getOriginalBitmapData() const { return _originalBitmap; }

protected:
    // Slices the picture to w x h whole pixels; nothing below one pixel or for what was sliced last.
    void resizeBitmap(double w, double h);

    // True until an owner sets the width (the height); read by the image skins.
    bool cssWid = true;
    bool cssHei = true;

private:
    // What a slicing was made of.
    struct Slicing
    {
        QSize size;
        std::shared_ptr<const platform::BitmapData> source;
        QRectF grid;
        platform::Smoothing smoothing;

        bool operator==(const Slicing&) const = default;
    };

    bool holds(const QRectF& grid) const;

    std::shared_ptr<platform::BitmapData> _originalBitmap;
    std::optional<QRectF> _scale9Grid;
    // None while -1.
    double _wid = -1;
    double _hei = -1;
    std::optional<Slicing> m_lastSlicing;
};

} // namespace pub
