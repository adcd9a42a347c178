/*
 * Keeps the source picture in _originalBitmap apart from the one the base class shows, which with
 * a grid is a newly drawn slicing. Sizes set before there is a picture wait in _wid and _hei until
 * setBitmapData passes them through setSize, which clears them. From there a size becomes plain
 * scaling in the base class, or goes to resizeBitmap, which draws from the source and not from an
 * earlier slicing.
 */
#include "_public/_images/ScaleBitmap.h"

#include "_public/_images/NineCells.h"
#include "platform/core/Trace.h"
#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"

#include <algorithm>

namespace pub {

using platform::BitmapData;

ScaleBitmap::ScaleBitmap(std::shared_ptr<BitmapData> bmpData, platform::PixelSnapping pixelSnapping,
                         platform::Smoothing smoothing)
    : Bitmap(bmpData, pixelSnapping, smoothing), _originalBitmap(std::move(bmpData))
{
}

double ScaleBitmap::width() const
{
    return _wid != -1 ? _wid : Bitmap::width();
}

double ScaleBitmap::height() const
{
    return _hei != -1 ? _hei : Bitmap::height();
}

void ScaleBitmap::setWidth(double w)
{
    cssWid = false;
    // Without a picture the other side stays as it is, pending or following the picture.
    if (w != width() || _wid == -1)
        setSize(w, _originalBitmap ? height() : _hei);
}

void ScaleBitmap::setHeight(double h)
{
    cssHei = false;
    if (h != height() || _hei == -1)
        setSize(_originalBitmap ? width() : _wid, h);
}

void ScaleBitmap::setSize(double w, double h)
{
    if (!_originalBitmap) {
        _wid = w;
        _hei = h;
        return;
    }
    // A pending side wins over the argument and is used once; after that width() reads the base
    // class again.
    if (_wid != -1)
        w = std::exchange(_wid, -1);
    if (_hei != -1)
        h = std::exchange(_hei, -1);
    if (!_scale9Grid) {
        Bitmap::setWidth(w);
        Bitmap::setHeight(h);
        return;
    }
    // The picture less the grid leaves the border strips: a picture 30 wide with a grid 10 wide
    // gets at least 20.
    resizeBitmap(std::max(w, _originalBitmap->width() - _scale9Grid->width()),
                 std::max(h, _originalBitmap->height() - _scale9Grid->height()));
}

void ScaleBitmap::resizeBitmap(double w, double h)
{
    const QSize size(platform::Value::toInt32(w), platform::Value::toInt32(h));
    if (size.width() < 1 || size.height() < 1 || !_originalBitmap || !_scale9Grid)
        return;
    const Slicing slicing{size, _originalBitmap, *_scale9Grid, smoothing()};
    if (slicing == m_lastSlicing)
        return;
    m_lastSlicing = slicing;
    auto sliced =
        std::make_shared<BitmapData>(size.width(), size.height(), platform::Transparency::Transparent, 0);
    for (const NineCell& cell : nineCells(_originalBitmap->rect().size(), *_scale9Grid, size)) {
        // Applied from left to right: with source x 10 and width 10, target x 10 and width 40, the
        // point 15 moves to 5, grows to 20 and lands at 30.
        const QTransform place = QTransform::fromTranslate(-cell.source.x(), -cell.source.y()) *
                                 QTransform::fromScale(cell.target.width() / cell.source.width(),
                                                       cell.target.height() / cell.source.height()) *
                                 QTransform::fromTranslate(cell.target.x(), cell.target.y());
        sliced->draw(*_originalBitmap, place, {}, cell.target, smoothing());
    }
    Bitmap::setBitmapData(std::move(sliced));
}

bool ScaleBitmap::holds(const QRectF& grid) const
{
    // Needs a picture. The right() of a QRectF is x plus width, so x 10 and width 20 just fit a
    // picture 30 wide.
    return grid.right() <= _originalBitmap->width() && grid.bottom() <= _originalBitmap->height();
}

void ScaleBitmap::setBitmapData(std::shared_ptr<BitmapData> bitmapData)
{
    Bitmap::setBitmapData(bitmapData);
    _originalBitmap = std::move(bitmapData);
    // The picture shown is no slicing now, whatever the last one was made of.
    m_lastSlicing.reset();
    if (!_originalBitmap)
        return;
    // Dropped before sizing, so that the picture is never sliced by a grid it cannot hold.
    if (_scale9Grid && !holds(*_scale9Grid))
        _scale9Grid.reset();
    setSize(width(), height());
}

void ScaleBitmap::setSmoothing(platform::Smoothing smoothing)
{
    Bitmap::setSmoothing(smoothing);
    resizeBitmap(width(), height());
}

void ScaleBitmap::setScale9Grid(const std::optional<QRectF>& grid)
{
    if (grid == _scale9Grid)
        return;
    if (!grid) {
        // Read before the original is shown again, which changes what width() and height() give.
        const double w = width();
        const double h = height();
        _scale9Grid.reset();
        // Otherwise setting the same grid and size again would match the last slicing and leave
        // the plain picture showing.
        m_lastSlicing.reset();
        Bitmap::setBitmapData(_originalBitmap);
        setSize(w, h);
        return;
    }
    if (_originalBitmap && !holds(*grid)) {
        platform::trace(QStringLiteral("所给数据不符合9切片原则"));
        return;
    }
    _scale9Grid = grid;
    resizeBitmap(width(), height());
    // The slicing already has the scaled size: a picture 50 wide at scale 2 is sliced at 100, and
    // keeping the scale would show it 200 wide.
    setScaleX(1);
    setScaleY(1);
}

} // namespace pub
