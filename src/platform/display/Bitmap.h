#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

#include <memory>

namespace platform {

enum class PixelSnapping { Never, Always, Auto };

// Shows a BitmapData at its origin. Hit by its bounds. Not interactive.
class Bitmap : public DisplayObject
{
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr,
                    PixelSnapping pixelSnapping = PixelSnapping::Auto, Smoothing smoothing = Smoothing::Off);
    ~Bitmap() override;

    DisplayKind kind() const override { return DisplayKind::Bitmap; }
    void accept(DisplayVisitor& visitor) override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return m_bitmapData; }
    // The scale stays: a bigger bitmap shows bigger. Bitmaps that redraw their picture override both.
    virtual void setBitmapData(std::shared_ptr<BitmapData> bitmapData);
    Smoothing smoothing() const { return m_smoothing; }
    virtual void setSmoothing(Smoothing smoothing);
    PixelSnapping pixelSnapping() const { return m_pixelSnapping; }
    void setPixelSnapping(PixelSnapping snapping);

    QRectF contentBounds() const override;

private:
    std::shared_ptr<BitmapData> m_bitmapData;
    PixelSnapping m_pixelSnapping;
    Smoothing m_smoothing;
};

} // namespace platform
