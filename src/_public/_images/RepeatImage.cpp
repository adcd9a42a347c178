/*
 * Tiles the picture over the sprite itself, or gives each nine-slice cell to a child of the same
 * class that tiles its own part. The setters store a value and invalidate; update then draws and
 * keeps in m_drawn what the drawing was made of. The children get no grid, so the splitting stops
 * after one level.
 */
#include "_public/_images/RepeatImage.h"

#include "_public/_images/NineCells.h"
#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

#include <algorithm>

namespace pub {

using platform::BitmapData;

void RepeatImage::setBitmapData(std::shared_ptr<BitmapData> bitmapData)
{
    _bitmapData = std::move(bitmapData);
    // Just a size of 0 is filled in, so a later picture of another size keeps the width and height
    // of the first.
    if (_bitmapData && _width == 0)
        _width = _bitmapData->width();
    if (_bitmapData && _height == 0)
        _height = _bitmapData->height();
    invalidate();
}

void RepeatImage::setScale9Grid(const std::optional<QRectF>& grid)
{
    _scale9Grid = grid;
    invalidate();
}

void RepeatImage::setSmooth(bool smooth)
{
    _smooth = smooth;
    invalidate();
}

std::shared_ptr<BitmapData> RepeatImage::getOriginalBitmap(const BitmapData& picture, const QRectF& rect)
{
    // Raised to 1 each way: a cell of width 0 still gives a bitmap one pixel wide.
    const QRect area(platform::Value::toInt32(rect.x()), platform::Value::toInt32(rect.y()),
                     std::max(1, platform::Value::toInt32(rect.width())),
                     std::max(1, platform::Value::toInt32(rect.height())));
    // White where the area leaves the picture; the picture's own pixels keep their alpha.
    auto copy = std::make_shared<BitmapData>(area.width(), area.height());
    copy->copyPixels(picture, area, QPoint());
    return copy;
}

void RepeatImage::clearDrawing()
{
    graphics().clear();
    for (const auto& piece : m_pieces)
        removeChild(*piece);
    m_pieces.clear();
}

void RepeatImage::update()
{
    if (!(_width > 0 && _height > 0) || !_bitmapData)
        return;
    // The picture is compared by pointer, so new pixels in the same object do not cause a new
    // drawing.
    const Drawing drawing{QSizeF(_width, _height), _bitmapData, _scale9Grid, _smooth};
    if (drawing == m_drawn)
        return;
    m_drawn = drawing;
    clearDrawing();
    if (!_scale9Grid) {
        graphics().beginBitmapFill(_bitmapData, {}, platform::Repeat::Yes,
                                   _smooth ? platform::Smoothing::On : platform::Smoothing::Off);
        graphics().drawRect(0, 0, _width, _height);
        graphics().endFill();
        return;
    }
    for (const NineCell& cell : nineCells(_bitmapData->rect().size(), *_scale9Grid, drawing.size)) {
        auto piece = platform::make<RepeatImage>();
        piece->setBitmapData(getOriginalBitmap(*_bitmapData, cell.source));
        piece->setSmooth(_smooth);
        piece->setX(cell.target.x());
        piece->setY(cell.target.y());
        // Replaces the size taken over from the cut-out: a 10 pixel edge with a 35 pixel target
        // repeats three and a half times.
        piece->setWidth(cell.target.width());
        piece->setHeight(cell.target.height());
        m_pieces.push_back(addChild(piece));
    }
}

} // namespace pub
