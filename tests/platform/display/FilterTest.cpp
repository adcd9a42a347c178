/*
 * Checks the arithmetic of filters and colour transforms on plain values, with no stage involved.
 * The first test compares how far each filter draws outside its source box, then how a list of
 * filters widens a box. The others combine, tint and clamp colour transforms and read the result
 * from single ARGB pixels.
 */
#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FilterMarginsTest, EachFilterReachesAsFarAsItDraws)
{
    struct Case
    {
        const char* name;
        BitmapFilter filter;
        QMarginsF margins;
    };
    // Angle 90 points down. The blur of 4 reaches 2 each way, so the bottom needs 10 + 2 = 12,
    // while the top would need 2 - 10 and stops at 0.
    DropShadowFilter below;
    below.distance = 10;
    below.angle = 90;
    below.blurX = below.blurY = 4;
    DropShadowFilter inner;
    inner.inner = true;
    // The reach is half the blur times the passes: 8 / 2 * 3 = 12 across and 6 / 2 * 3 = 9 down.
    BlurFilter strong{8, 6, 3};
    GlowFilter innerGlow;
    innerGlow.inner = true;
    BevelFilter outer;
    outer.type = BevelType::Outer;
    GradientBevelFilter fullGradient;
    fullGradient.type = BevelType::Full;
    const std::vector<Case> cases = {
        {"blur", BlurFilter{}, QMarginsF(2, 2, 2, 2)},
        {"blur with passes", strong, QMarginsF(12, 9, 12, 9)},
        {"no blur", BlurFilter{0, 0, 1}, QMarginsF()},
        {"glow", GlowFilter{}, QMarginsF(3, 3, 3, 3)},
        {"inner glow", innerGlow, QMarginsF()},
        {"shadow below", below, QMarginsF(2, 0, 2, 12)},
        {"inner shadow", inner, QMarginsF()},
        {"inner bevel", BevelFilter{}, QMarginsF()},
        {"outer bevel", outer, QMarginsF(6, 6, 6, 6)},
        {"inner gradient bevel", GradientBevelFilter{}, QMarginsF()},
        {"full gradient bevel", fullGradient, QMarginsF(6, 6, 6, 6)},
        {"colour matrix", ColorMatrixFilter{}, QMarginsF()},
        {"convolution", ConvolutionFilter{}, QMarginsF()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QMarginsF m = filterMargins(c.filter);
        EXPECT_EQ(m.left(), c.margins.left());
        EXPECT_EQ(m.top(), c.margins.top());
        EXPECT_EQ(m.right(), c.margins.right());
        EXPECT_EQ(m.bottom(), c.margins.bottom());
    }
    // Margins of successive filters add up: 2 + 3 = 5 on each side, so 10 grows to 20.
    EXPECT_EQ(filteredBounds(QRectF(0, 0, 10, 10), {BlurFilter{}, GlowFilter{}}), QRectF(-5, -5, 20, 20));
}

TEST(ColorTransformTest, ConcatAppliesTheInnerFirst)
{
    ColorTransform parent;
    parent.redMultiplier = 0.5;
    parent.redOffset = 10;
    parent.alphaMultiplier = 0.5;
    ColorTransform child;
    child.redOffset = 100;
    child.alphaMultiplier = 0.5;

    // The child's offset passes through the parent's multiplier: 100 * 0.5 + 10 = 60. For the
    // pixel's red of 32, both routes give 76: (32 + 100) * 0.5 + 10 and 32 * 0.5 + 60.
    ColorTransform combined = parent;
    combined.concat(child);

    const quint32 pixel = 0xFF202020;
    EXPECT_EQ(combined.apply(pixel), parent.apply(child.apply(pixel)));
    EXPECT_EQ(combined.alphaMultiplier, 0.25);
    EXPECT_EQ(combined.redOffset, 60);
}

TEST(ColorTransformTest, TintAndClamping)
{
    ColorTransform tint;
    tint.setColor(0x123456);
    EXPECT_EQ(tint.color(), 0x123456u);
    // A tint replaces the three colour channels and keeps the pixel's own alpha.
    EXPECT_EQ(tint.apply(0x80FFFFFF), 0x80123456u);
    ColorTransform bright;
    bright.redOffset = 300;
    bright.blueOffset = -300;
    // Red 128 + 300 stops at 255 and blue 128 - 300 stops at 0; neither wraps or spills into the
    // next channel.
    EXPECT_EQ(bright.apply(0xFF808080), 0xFFFF8000u);
    EXPECT_TRUE(ColorTransform().isIdentity());
    EXPECT_FALSE(tint.isIdentity());
}

} // namespace
