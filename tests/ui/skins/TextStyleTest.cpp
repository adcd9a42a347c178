/*
 * Checks how a text style is put on a text field: applyStyle() passes on the format, and
 * applyLayout() the place and size. Every test starts from the field that field() makes at (3, 4)
 * with a size of 50 by 30, so a value that differs from these was changed by the style.
 */
#include "ui/skins/TextStyle.h"

#include "platform/core/Make.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <limits>

using platform::AutoSize;
using platform::TextField;
using platform::TextFormat;
using ui::TextStyle;

namespace {

std::shared_ptr<TextField> field(AutoSize autoSize = AutoSize::None)
{
    auto txt = platform::make<TextField>();
    txt->setX(3);
    txt->setY(4);
    txt->setWidth(50);
    txt->setHeight(30);
    // Set after the width and height, because a field that sizes itself takes its size from its
    // text.
    txt->setAutoSize(autoSize);
    return txt;
}

TEST(TextStyle, TheFormatReachesThePresentAndTheLaterText)
{
    auto txt = field();
    txt->setText(QStringLiteral("标题"));
    TextFormat format;
    format.size = 22;
    format.color = 0x417A6B;
    TextStyle(format).applyStyle(*txt);

    EXPECT_EQ(txt->getTextFormat().size, 22);
    EXPECT_EQ(txt->getTextFormat().color, 0x417A6Bu);
    // New text keeps size 22, so the format must reach the field's default format as well as the
    // characters already there.
    txt->setText(QStringLiteral("新"));
    EXPECT_EQ(txt->getTextFormat().size, 22);
    // What the style leaves unset stays as the field had it.
    EXPECT_EQ(txt->getTextFormat().font, TextFormat::defaults().font);
}

TEST(TextStyle, OnlyACustomLayoutMovesAndSizesTheField)
{
    struct Case
    {
        const char* what;
        bool customLayout;
        AutoSize autoSize;
        double x, y, width, height;
        double wantX, wantY, wantWidth, wantHeight;
    };
    // NaN marks a value as unset. Each of the four is judged alone, so in the last row y becomes
    // 20 while x, width and height stay as they were.
    const double unset = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"not custom", false, AutoSize::None, 10, 20, 100, 40, 3, 4, 50, 30},
        {"custom, all unset", true, AutoSize::None, unset, unset, unset, unset, 3, 4, 50, 30},
        {"custom, all set", true, AutoSize::None, 10, 20, 100, 40, 10, 20, 100, 40},
        {"custom, only y", true, AutoSize::None, unset, 20, unset, unset, 3, 20, 50, 30},
    };
    for (const Case& c : cases) {
        auto txt = field(c.autoSize);
        TextStyle style;
        // Without this flag the four values are ignored, even when all are set, as the first row
        // shows.
        style.customLayout = c.customLayout;
        style.x = c.x;
        style.y = c.y;
        style.width = c.width;
        style.height = c.height;
        style.applyLayout(*txt);
        EXPECT_EQ(txt->x(), c.wantX) << c.what;
        EXPECT_EQ(txt->y(), c.wantY) << c.what;
        EXPECT_EQ(txt->width(), c.wantWidth) << c.what;
        EXPECT_EQ(txt->height(), c.wantHeight) << c.what;
    }
}

TEST(TextStyle, AFieldThatSizesItselfIsMovedButNotResized)
{
    auto txt = field(AutoSize::Left);
    txt->setText(QStringLiteral("日程"));
    // Measured rather than written as numbers, since the size of the text depends on the font.
    const double width = txt->width();
    const double height = txt->height();
    TextStyle style;
    style.customLayout = true;
    style.x = 10;
    style.y = 20;
    // The size of 300 by 90 must have no effect here, while x and y still apply.
    style.width = 300;
    style.height = 90;
    style.applyLayout(*txt);
    EXPECT_EQ(txt->x(), 10);
    EXPECT_EQ(txt->y(), 20);
    EXPECT_EQ(txt->width(), width);
    EXPECT_EQ(txt->height(), height);
}

} // namespace
