/*
 * Checks how VlDefaultToolTip lays out what setTipInfo() is given: the text field inside, the box
 * drawn round it and the shadow filter. No frame is run between setting and checking, so the
 * layout has to be done within the call.
 */
#include "ui/controls/VlDefaultToolTip.h"

#include "platform/display/Graphics.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>
#include <variant>

using platform::Value;
using ui::VlDefaultToolTip;

namespace {

class VlDefaultToolTipTest : public HeadlessStageFixture
{
protected:
    // Relies on the text field being the tip's first child; the cast itself checks nothing.
    static platform::TextField& field(const VlDefaultToolTip& tip)
    {
        return static_cast<platform::TextField&>(*tip.getChildAt(0));
    }
};

TEST_F(VlDefaultToolTipTest, AShortTextKeepsOneLineOnARoundedBoxWithAShadow)
{
    const auto tip = platform::make<VlDefaultToolTip>();
    tip->setTipInfo(Value(QStringLiteral("提示")));
    const platform::TextField& text = field(*tip);
    EXPECT_FALSE(text.wordWrap());
    EXPECT_LT(text.width(), 200);
    EXPECT_EQ(QPointF(text.x(), text.y()), QPointF(5, 5));
    // With 5 px of padding on each side, the box is the field's width plus 10 by the height of the
    // text, not of the field, plus 10.
    EXPECT_EQ(tip->graphicsIfAny()->bounds(), QRectF(0, 0, text.width() + 10, text.textHeight() + 10));
    ASSERT_EQ(tip->filters().size(), 1u);
    const auto* shadow = std::get_if<platform::DropShadowFilter>(&tip->filters().front());
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->distance, 4);
    EXPECT_EQ(shadow->angle, 45);
    EXPECT_EQ(shadow->alpha, 0.7);
    EXPECT_EQ(tip->tipInfo().toString(), QStringLiteral("提示"));
}

TEST_F(VlDefaultToolTipTest, ALongTextWrapsAtTheMaximumWidth)
{
    const auto tip = platform::make<VlDefaultToolTip>();
    tip->setTipInfo(Value(QStringLiteral("一条很长的提示文字，一行放不下，要在两百像素处换行再接着写下去")));
    const platform::TextField& text = field(*tip);
    EXPECT_TRUE(text.wordWrap());
    EXPECT_EQ(text.width(), 200);
    EXPECT_GT(text.numLines(), 1);
    EXPECT_EQ(tip->graphicsIfAny()->bounds(), QRectF(0, 0, 210, text.textHeight() + 10));

    // Shorter again, it takes its own width back.
    tip->setTipInfo(Value(QStringLiteral("短")));
    EXPECT_FALSE(text.wordWrap());
    EXPECT_LT(text.width(), 200);
}

TEST_F(VlDefaultToolTipTest, OtherContentShowsAsItsTextForm)
{
    const auto tip = platform::make<VlDefaultToolTip>();
    tip->setTipInfo(Value(42));
    EXPECT_EQ(tip->tipInfo().toString(), QStringLiteral("42"));
    tip->setTipInfo(Value());
    EXPECT_EQ(tip->tipInfo().toString(), QString()) << "none shows no text";

    // The static flag is read when the content is set: the tip stays without a filter even though
    // the flag is back to true, for the tests that follow, before the check.
    VlDefaultToolTip::hasDropShadow = false;
    tip->setTipInfo(Value(QStringLiteral("a")));
    VlDefaultToolTip::hasDropShadow = true;
    EXPECT_TRUE(tip->filters().empty());
}

} // namespace
