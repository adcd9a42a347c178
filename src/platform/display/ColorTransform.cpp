/*
 * Maps colour channels through a multiplier and an offset, and folds two such maps into one.
 * Values stay unclamped doubles while transforms are combined; rounding and clamping to 0..255
 * happen when a packed colour is produced.
 */
#include "platform/display/ColorTransform.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int channel(int value, double multiplier, double offset)
{
    return std::clamp(int(std::lround(value * multiplier + offset)), 0, 255);
}

int offsetByte(double offset)
{
    // Clamping keeps a channel within its 8 bits, so an offset of 300 gives 255 and doesn't spill
    // into the next channel in color().
    return std::clamp(int(std::lround(offset)), 0, 255);
}

} // namespace

quint32 ColorTransform::color() const
{
    return quint32(offsetByte(redOffset) << 16 | offsetByte(greenOffset) << 8 | offsetByte(blueOffset));
}

void ColorTransform::setColor(quint32 rgb)
{
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

void ColorTransform::concat(const ColorTransform& inner)
{
    // Offsets go first, as they need the multipliers from before the merge. With x0.5 + 10 here
    // and x2 + 20 in inner, the result is x1 + 20: 100 goes to 220, then 120.
    redOffset += redMultiplier * inner.redOffset;
    greenOffset += greenMultiplier * inner.greenOffset;
    blueOffset += blueMultiplier * inner.blueOffset;
    alphaOffset += alphaMultiplier * inner.alphaOffset;
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
}

bool ColorTransform::isIdentity() const
{
    return *this == ColorTransform();
}

quint32 ColorTransform::apply(quint32 argb) const
{
    return qRgba(channel(qRed(argb), redMultiplier, redOffset),
                 channel(qGreen(argb), greenMultiplier, greenOffset),
                 channel(qBlue(argb), blueMultiplier, blueOffset),
                 channel(qAlpha(argb), alphaMultiplier, alphaOffset));
}

} // namespace platform
