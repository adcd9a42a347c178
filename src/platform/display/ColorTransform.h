#pragma once

#include <QtGlobal>

namespace platform {

// Multipliers and offsets per channel: c' = c * multiplier + offset, on unpremultiplied 0..255 values.
struct ColorTransform
{
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // The offsets as 0xRRGGBB, as the runtime's `color` reads them.
    quint32 color() const;
    // A tint: colour multipliers 0, colour offsets from the RGB value; alpha untouched.
    void setColor(quint32 rgb);

    // Combines with `inner`, which is applied first: the result maps c to this(inner(c)). A child's
    // concatenated transform is parent.concat(child).
    void concat(const ColorTransform& inner);

    bool isIdentity() const;
    // Applies to one unpremultiplied 0xAARRGGBB pixel; each channel is clamped to 0..255.
    quint32 apply(quint32 argb) const;

    bool operator==(const ColorTransform&) const = default;
};

} // namespace platform
