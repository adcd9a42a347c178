/*
 * Checks on a headless stage how a PhInputText takes its height from its font and switches between
 * one line and several. The fixture's helper puts a field on the stage, sets its font size and
 * then asks for the automatic height. Each test drives that field through setters or typed text
 * and takes it off the stage at the end.
 */
#include "phone/ui/PhInputText.h"

#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"
#include "ui/controls/VlTextInput.h"

#include <gtest/gtest.h>

using phone::PhInputText;
using platform::Event;

namespace {

class PhInputTextTest : public HeadlessStageFixture
{
protected:
    std::shared_ptr<PhInputText> input(double fontSize)
    {
        auto made = stage().addChild(platform::make<PhInputText>());
        platform::TextFormat format = made->textField().textField().defaultTextFormat();
        format.size = fontSize;
        made->textField().textField().setDefaultTextFormat(format);
        // Comes after the format is in place, so the height can follow the font: size 20 gives 20
        // + 20 = 40.
        made->setHeight(-1);
        return made;
    }
};

TEST_F(PhInputTextTest, OneLineIsTheFontSizeAndTwentyHighInsetByFive)
{
    const auto shown = input(20);
    frames(1);
    EXPECT_EQ(shown->height(), 40);
    EXPECT_EQ(shown->width(), 300);
    EXPECT_EQ(shown->textField().width(), 300);
    EXPECT_EQ(shown->textField().x(), 5);
    EXPECT_EQ(shown->textField().y(), 5);
    EXPECT_FALSE(shown->textField().textField().multiline());

    shown->setHeight(120);
    EXPECT_EQ(shown->height(), 120);
    EXPECT_TRUE(shown->textField().textField().multiline());
    EXPECT_TRUE(shown->textField().textField().wordWrap());
    shown->setText(QStringLiteral("#417a6b"));
    EXPECT_EQ(shown->textField().textField().text(), "#417a6b");
    stage().removeChild(*shown);
}

TEST_F(PhInputTextTest, WithAutoHeiItGrowsToTwoLinesOnceAndBack)
{
    const auto shown = input(20);
    shown->setWidth(120);
    int grown = 0;
    auto listening = shown->on(Event::CHANGE, [&](Event& e) {
        // Counts only events sent by the control itself, not ones that reach it from its children.
        if (e.target() == shown.get())
            ++grown;
    });
    shown->setAutoHei(true);
    stage().setFocus(&shown->textField().textField());
    // Seventeen full-width characters at size 20 need about 340 px, well over the 120 px width.
    headless().typeText(QStringLiteral("这一行字写得很长很长很长，长过一行"));
    EXPECT_TRUE(shown->moreLine());
    EXPECT_EQ(shown->height(), 90);
    headless().typeText(QStringLiteral("还要更长"));
    // The field already stands at two lines, so the extra text raises no second CHANGE.
    EXPECT_EQ(grown, 1);

    shown->textField().textField().setText(QString());
    headless().typeText(QStringLiteral("短"));
    EXPECT_FALSE(shown->moreLine());
    EXPECT_EQ(shown->height(), 40);
    EXPECT_EQ(grown, 1) << "shrinking sends nothing";

    shown->setAutoHei(false);
    headless().typeText(QStringLiteral("这一行字写得很长很长很长，长过一行"));
    EXPECT_FALSE(shown->moreLine());
    stage().removeChild(*shown);
}

} // namespace
