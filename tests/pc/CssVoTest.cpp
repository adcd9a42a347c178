/*
 * Checks how picture descriptors are parsed, strings such as
 * "btn.png|img(0,0,120,40)|9(10,10,100,20)" whose fields are parted by "|". The first test gives
 * single fields to the static list reader in three modes. The second builds whole descriptors and
 * reads their name, markers, size and grid, with no stage or picture needed.
 */
#include "pc/CssVo.h"

#include <gtest/gtest.h>

using pc::CssVo;

namespace {

TEST(CssVo, GetCssAryReadsTheValueListOfAField)
{
    struct Case
    {
        const char* field;
        // Results of the three calls below. Two values are a size at the origin in the first mode,
        // a position without size in the second, and nothing in the third.
        std::optional<QRectF> rect, point, fourOnly;
    };
    // Blanks around a value are dropped, a fifth value is ignored, and an empty one reads as 0.
    const std::vector<Case> cases = {
        {"img(120,40)", QRectF(0, 0, 120, 40), QRectF(120, 40, 0, 0), std::nullopt},
        {"img(0,0,120,40)", QRectF(0, 0, 120, 40), QRectF(0, 0, 120, 40), QRectF(0, 0, 120, 40)},
        {"r( 1, 2 ,3,4,5)", QRectF(1, 2, 3, 4), QRectF(1, 2, 3, 4), QRectF(1, 2, 3, 4)},
        {"(,5)", QRectF(0, 0, 0, 5), QRectF(0, 5, 0, 0), std::nullopt},
        // A bare marker has no values; one or three values give nothing.
        {"9", std::nullopt, std::nullopt, std::nullopt},
        {"img", std::nullopt, std::nullopt, std::nullopt},
        {"TL", std::nullopt, std::nullopt, std::nullopt},
        {"(1,2,3)", std::nullopt, std::nullopt, std::nullopt},
        // Without ")" the list ends before the field's last character, without "(" it starts at once.
        {"BR(5,5", QRectF(0, 0, 5, 0), QRectF(5, 0, 0, 0), std::nullopt},
        {"120,40", QRectF(0, 0, 120, 4), QRectF(120, 4, 0, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(CssVo::getCssAry(field), c.rect) << c.field;
        EXPECT_EQ(CssVo::getCssAry(field, true, true), c.point) << c.field;
        EXPECT_EQ(CssVo::getCssAry(field, false), c.fourOnly) << c.field;
    }
}

TEST(CssVo, TheFieldsOfADescriptor)
{
    const CssVo nine(QStringLiteral("btn.png|img(0,0,120,40)|9(10,10,100,20)"));
    EXPECT_EQ(nine.imgName(), "btn.png");
    EXPECT_TRUE(nine.hasImgMarker());
    EXPECT_TRUE(nine.nine());
    EXPECT_FALSE(nine.repeat());
    EXPECT_EQ(nine.rect(), QRectF(0, 0, 120, 40));
    EXPECT_EQ(nine.sizeRect(), QSize(120, 40));
    // A grid that is given is returned unchecked, even when it is larger than the 40 by 20
    // picture.
    EXPECT_EQ(nine.grid(QSize(40, 20)), QRectF(10, 10, 100, 20));

    // The grid's middle half by default; the marker may open the rectangle field.
    const CssVo tiled(QStringLiteral("bg.png|img(120,40)|r"));
    EXPECT_TRUE(tiled.repeat());
    // A quarter is left on each side: 40 / 4 = 10 and 20 / 4 = 5.
    EXPECT_EQ(tiled.grid(QSize(40, 20)), QRectF(10, 5, 20, 10));
    EXPECT_EQ(tiled.sizeRect(), QSize(120, 40));

    const CssVo bare(QStringLiteral("bg.png"));
    EXPECT_FALSE(bare.hasImgMarker());
    EXPECT_EQ(bare.rect(), std::nullopt);
    // Without a rectangle the size falls back to 100 by 50, although rect() itself stays empty.
    EXPECT_EQ(bare.sizeRect(), QSize(100, 50));
    EXPECT_EQ(bare.grid(QSize(40, 20)), QRectF(10, 5, 20, 10));
}

} // namespace
