#pragma once

#include "_public/_ui/ComponentSprite.h"

#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class BitmapData;
}

namespace pub {

// A picture tiled over the sprite's size from its origin; or, with a grid, split into nine pieces
// whose corners show once, whose edges repeat along their length and whose centre repeats both
// ways. It draws in its update, when its size or anything it is drawn from changed.
class RepeatImage : public ComponentSprite
{
public:
    RepeatImage() = default;

    const std::shared_ptr<platform::BitmapData>& bitmapData() const { return _bitmapData; }
    // A sprite without a width (height) takes the picture's, without a resize notification.
    void setBitmapData(std::shared_ptr<platform::BitmapData> bitmapData);
    const std::optional<QRectF>& scale9Grid() const { return _scale9Grid; }
    void setScale9Grid(const std::optional<QRectF>& grid);
    bool smooth() const { return _smooth; }
    void setSmooth(bool smooth);

    // A copy of one area of the picture, at least one pixel each way, white where the area leaves
    // the picture.
    static std::shared_ptr<platform::BitmapData> getOriginalBitmap(const platform::BitmapData& picture,
                                                                   const QRectF& rect);

protected:
    void update() override;

private:
    // What a drawing was made of.
    struct Drawing
    {
        QSizeF size;
        std::shared_ptr<const platform::BitmapData> picture;
        std::optional<QRectF> grid;
        bool smooth;

        bool operator==(const Drawing&) const = default;
    };

    void clearDrawing();

    std::shared_ptr<platform::BitmapData> _bitmapData;
    std::optional<QRectF> _scale9Grid;
    bool _smooth = false;
    std::optional<Drawing> m_drawn;
    std::vector<std::shared_ptr<RepeatImage>> m_pieces;
};

} // namespace pub
