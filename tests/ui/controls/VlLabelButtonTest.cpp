/*
 * Checks how VlLabelButton joins a button's phases to a text: which style and background a phase
 * shows, how data becomes a label, and how the text and the button size each other. With auto size
 * the button grows from its text; without it the text is fitted into the button. Most size checks
 * run a frame first, because the layout is done in the frame's pass and not in the setter.
 */
#include "ui/controls/VlLabelButton.h"

#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"
#include "ui/core/VlVerticalAlign.h"
#include "ui/skins/defaults/VlLabelButtonSkinDefault.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::make;
using platform::Value;
using ui::VlLabelButton;

namespace {

const QString kLong = QStringLiteral("保存并同步到服务器上的日程文件");

// With the default skin: 80 x 24 backgrounds, paddings 5, 5, 2, 2, a label style per phase.
class VlLabelButtonTest : public HeadlessStageFixture
{
protected:
    VlLabelButtonTest()
    {
        // The skin is a member initialised before this body runs, so it is ready to be bound here.
        button = stage().addChild(make<VlLabelButton>());
        button->setSkin(skin);
        button->setX(100);
        button->setY(100);
    }

    const std::shared_ptr<ui::VlLabelButtonSkinDefault> skin =
        std::make_shared<ui::VlLabelButtonSkinDefault>();
    std::shared_ptr<VlLabelButton> button;
};

TEST_F(VlLabelButtonTest, TheTextTakesThePhasesStyleAboveItsBackground)
{
    const platform::TextField& field = button->textField();
    EXPECT_TRUE(field.multiline());
    EXPECT_FALSE(field.mouseEnabled());
    EXPECT_EQ(button->label(), "");
    button->setLabel(QStringLiteral("确定"));
    EXPECT_EQ(button->label(), QStringLiteral("确定"));

    // The steps build on each other: the press needs the pointer already over the button, and
    // disabling comes while it is still held.
    const struct
    {
        std::function<void()> step;
        const std::optional<ui::TextStyle>& style;
        const std::shared_ptr<platform::DisplayObject>& bg;
    } steps[] = {
        {[] {}, skin->upTxtStyle(), skin->upBg()},
        {[&] { headless().move(140, 112); }, skin->overTxtStyle(), skin->overBg()},
        {[&] { headless().press(140, 112); }, skin->downTxtStyle(), skin->downBg()},
        {[&] { button->setEnabled(false); }, skin->disabledTxtStyle(), skin->disabledBg()},
    };
    for (const auto& s : steps) {
        s.step();
        frames(1);
        ASSERT_EQ(button->numChildren(), 2);
        EXPECT_EQ(button->getChildAt(0), s.bg);
        EXPECT_EQ(button->getChildAt(1).get(), &field);
        // The colour must reach both the text now shown and the field's default format.
        EXPECT_EQ(field.getTextFormat().color, s.style->textFormat.color);
        EXPECT_EQ(field.defaultTextFormat().color, s.style->textFormat.color);
    }
    // The press of the third step is still held, so the pointer is let go before the test ends.
    headless().release(140, 112);
}

TEST_F(VlLabelButtonTest, DataGivesARecordsLabelOrAText)
{
    Value record = Value::object();
    record.set(QStringLiteral("label"), Value(QStringLiteral("删除")));
    Value nameOnly = Value::object();
    nameOnly.set(QStringLiteral("name"), Value(QStringLiteral("删除")));
    const struct
    {
        Value data;
        const char* label;
    } cases[] = {
        {record, "删除"}, {Value(QStringLiteral("取消")), "取消"}, {nameOnly, ""}, {Value(7), ""},
        {Value(), ""},
    };
    for (const auto& c : cases) {
        // A label left over from the last case would hide a missing update; the rows that expect
        // an empty label prove that setData() cleared this one.
        button->setLabel(QStringLiteral("before"));
        button->setData(c.data);
        EXPECT_EQ(button->label(), QString::fromUtf8(c.label));
        EXPECT_EQ(button->data(), c.data);
    }
}

TEST_F(VlLabelButtonTest, AutoSizeFitsTheTextAndPaddingsWithinTheTextWidths)
{
    const platform::TextField& field = button->textField();
    button->setLabel(QStringLiteral("确定"));
    button->setAutoSize(true);
    frames(1);
    EXPECT_EQ(field.x(), 5);
    EXPECT_EQ(field.y(), 2);
    EXPECT_EQ(button->width(), field.width() + 10);
    EXPECT_EQ(button->height(), field.height() + 4) << "no gutter under the text";
    EXPECT_EQ(skin->upBg()->width(), button->width()) << "the background follows";
    // Copied now, as the field is a live reference whose height changes with the next label.
    const double oneLine = field.height();

    // Narrower than the text: it wraps there, and the height follows the lines.
    button->setLabel(kLong);
    button->setMaxTextWidth(100);
    frames(1);
    EXPECT_GT(field.numLines(), 1);
    EXPECT_EQ(field.width(), 100);
    // The 100 px limit is for the text alone; the left and right paddings of 5 bring the button to
    // 110.
    EXPECT_EQ(button->width(), 110);
    EXPECT_GT(field.height(), oneLine);
    EXPECT_EQ(button->height(), field.height() + 4);

    // A minimum above the maximum is taken down to it, a maximum below the minimum up to it.
    button->setMinTextWidth(300);
    EXPECT_EQ(button->minTextWidth(), 100);
    button->setMaxTextHeight(40);
    button->setMinTextHeight(60);
    EXPECT_EQ(button->minTextHeight(), 40);
    // The minimum was cut from 60 to 40 just above, so a maximum of 20 is raised to that 40.
    button->setMaxTextHeight(20);
    EXPECT_EQ(button->maxTextHeight(), 40);

    // An explicit width turns auto size off; otherwise the next pass would replace the 200.
    button->setWidth(200);
    EXPECT_FALSE(button->autoSize());
    frames(1);
    EXPECT_EQ(button->width(), 200);
}

TEST_F(VlLabelButtonTest, WithoutAutoSizeTheTextFillsTheButtonBetweenThePaddings)
{
    const platform::TextField& field = button->textField();
    button->setLabel(QStringLiteral("确定"));
    button->setWidth(160);
    button->setHeight(60);
    // The field's height depends on the font, so y is worked out from it. With a field 20 high in
    // the button of 60, middle gives 2 + (56 - 20) / 2 = 20 and bottom 60 - 2 - 20 = 38.
    const struct
    {
        QString align;
        std::function<double(double)> y; // of the field's height
    } cases[] = {
        {ui::VlVerticalAlign::MIDDLE, [](double h) { return 2 + (60 - 4 - h) / 2; }},
        {ui::VlVerticalAlign::BOTTOM, [](double h) { return 60 - 2 - h; }},
        {ui::VlVerticalAlign::TOP, [](double) { return 2; }},
    };
    for (const auto& c : cases) {
        button->setVerticalAlign(c.align);
        frames(1);
        // 160 less the paddings of 5 on each side.
        EXPECT_EQ(field.width(), 150);
        EXPECT_EQ(field.height(), field.textHeight() + 5);
        EXPECT_DOUBLE_EQ(field.y(), c.y(field.height())) << c.align.toStdString();
        EXPECT_EQ(skin->upBg()->height(), 60);
    }
}

} // namespace
