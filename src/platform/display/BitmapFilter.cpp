#include "platform/display/BitmapFilter.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Each pass of a box blur of width w spreads a pixel w/2 to each side.
double blurReach(double blur, int quality)
{
    return quality > 0 && blur > 1 ? blur / 2 * quality : 0;
}

QMarginsF around(double x, double y)
{
    return QMarginsF(x, y, x, y);
}

// A blurred copy moved by distance along angle: the margins it adds to the original's area.
QMarginsF offsetCopy(double distance, double angle, double reachX, double reachY)
{
    const double dx = distance * std::cos(qDegreesToRadians(angle));
    const double dy = distance * std::sin(qDegreesToRadians(angle));
    return QMarginsF(std::max(0.0, reachX - dx), std::max(0.0, reachY - dy), std::max(0.0, reachX + dx),
                     std::max(0.0, reachY + dy));
}

// Up to whole pixels, ignoring the rounding noise of the trigonometry.
double wholePixels(double reach)
{
    return std::ceil(reach - 1e-9);
}

QMarginsF whole(const QMarginsF& m)
{
    return QMarginsF(wholePixels(m.left()), wholePixels(m.top()), wholePixels(m.right()),
                     wholePixels(m.bottom()));
}

QMarginsF bevel(BevelType type, double distance, double blurX, double blurY, int quality)
{
    if (type == BevelType::Inner)
        return {};
    // The highlight goes one way and the shadow the other.
    return around(blurReach(blurX, quality) + std::abs(distance),
                  blurReach(blurY, quality) + std::abs(distance));
}

struct Margins
{
    QMarginsF operator()(const BlurFilter& f) const
    {
        return around(blurReach(f.blurX, f.quality), blurReach(f.blurY, f.quality));
    }
    QMarginsF operator()(const GlowFilter& f) const
    {
        return f.inner ? QMarginsF() : around(blurReach(f.blurX, f.quality), blurReach(f.blurY, f.quality));
    }
    QMarginsF operator()(const DropShadowFilter& f) const
    {
        if (f.inner)
            return {};
        return offsetCopy(f.distance, f.angle, blurReach(f.blurX, f.quality), blurReach(f.blurY, f.quality));
    }
    QMarginsF operator()(const BevelFilter& f) const
    {
        return bevel(f.type, f.distance, f.blurX, f.blurY, f.quality);
    }
    QMarginsF operator()(const GradientBevelFilter& f) const
    {
        return bevel(f.type, f.distance, f.blurX, f.blurY, f.quality);
    }
    QMarginsF operator()(const ColorMatrixFilter&) const { return {}; }
    QMarginsF operator()(const ConvolutionFilter&) const { return {}; }
};

} // namespace

QMarginsF filterMargins(const BitmapFilter& filter)
{
    return whole(std::visit(Margins{}, filter));
}

QRectF filteredBounds(const QRectF& bounds, const std::vector<BitmapFilter>& filters)
{
    QRectF area = bounds;
    for (const BitmapFilter& filter : filters)
        area = area.marginsAdded(filterMargins(filter));
    return area;
}

} // namespace platform
