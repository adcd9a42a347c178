/*
 * Checks the size, text and skin of a VlLabel, and when its updates run. Setters change the values
 * at once, but the size that follows from a text is worked out in the next frame's pass, so layout
 * tests put the label on the stage and run a frame before they look. With auto size the label
 * follows its text within the given bounds; without it the text is placed inside the label's own
 * size. Text set through data or a setter can be read back without a frame.
 */
#include "ui/controls/VlLabel.h"

#include "LabelSkinDouble.h"
#include "platform/text/TextField.h"
#include "support/HeadlessStageFixture.h"
#include "ui/core/VlVerticalAlign.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

using controltest::InputSkin;
using platform::make;
using platform::Value;
using ui::VlLabel;
using ui::VlVerticalAlign;

namespace {

const QString kLong = QStringLiteral("今天是农历三月初八，宜出行、会友、整理旧物，忌动土与远行。");

// Counts the updates the pass runs.
class CountingLabel : public VlLabel
{
public:
    int views = 0;
    int layouts = 0;

protected:
    void updateView() override
    {
        VlLabel::updateView();
        ++views;
    }
    void updateLayout() override
    {
        VlLabel::updateLayout();
        ++layouts;
    }
};

class VlLabelTest : public HeadlessStageFixture
{
protected:
    // Puts the label on the stage before giving it the text, so that frames() reaches it; T lets a
    // test ask for the counting kind.
    template <class T = VlLabel> std::shared_ptr<T> label(const QString& text = {})
    {
        auto made = stage().addChild(make<T>());
        made->setText(text);
        return made;
    }
};

TEST_F(VlLabelTest, ANewLabelIs100By20WithAnEmptyTextThatTakesNoInput)
{
    const auto fresh = make<VlLabel>();
    EXPECT_EQ(fresh->width(), 100);
    EXPECT_EQ(fresh->height(), 20);
    EXPECT_EQ(fresh->textField().height(), 20);
    EXPECT_EQ(fresh->text(), "");
    EXPECT_EQ(fresh->textField().type(), platform::TextFieldType::Dynamic);
    EXPECT_FALSE(fresh->textField().selectable());
    EXPECT_FALSE(fresh->autoSize());
    EXPECT_EQ(fresh->verticalAlign(), VlVerticalAlign::MIDDLE);

    fresh->setText(QStringLiteral("标题"));
    // A null string must read back as an empty text, not leave the old title standing.
    fresh->setText(QString());
    EXPECT_EQ(fresh->text(), "");
}

TEST_F(VlLabelTest, WithAutoSizeTheLabelTakesItsTextsSizeAndFiveMoreBelow)
{
    const auto title = label(QStringLiteral("日程"));
    title->setAutoSize(true);
    frames(1);
    const platform::TextField& field = title->textField();
    EXPECT_NEAR(field.width(), field.textWidth() + 4, 0.01);
    EXPECT_EQ(title->width(), field.width());
    EXPECT_EQ(title->height(), field.height() + 5);
    EXPECT_EQ(field.x(), 0);
    EXPECT_EQ(field.y(), 0);

    // A longer text: the size follows in the next pass, not before.
    const double before = title->width();
    title->setText(kLong);
    EXPECT_EQ(title->width(), before);
    frames(1);
    EXPECT_GT(title->width(), before);
    EXPECT_EQ(title->width(), title->textField().width());
}

TEST_F(VlLabelTest, BoundsOfTheTextWrapAndPadIt)
{
    // NaN in the four bounds means no bound. In the row "max height" the text wraps at 200 and its
    // field is cut to 30, so the label is 30 + 5 = 35 high.
    const struct Case
    {
        const char* what;
        QString text;
        double minW, maxW, minH, maxH;
        double width, height; // of the field; NaN: as the text makes it
        bool wraps;
    } cases[] = {
        {"max width", kLong, NAN, 200, NAN, NAN, 200, NAN, true},
        {"min width", QStringLiteral("日"), 150, NAN, NAN, NAN, 150, NAN, false},
        {"max height", kLong, NAN, 200, NAN, 30, 200, 30, true},
        {"min height", QStringLiteral("日"), NAN, NAN, 60, NAN, NAN, 60, false},
        {"within all", QStringLiteral("日"), 1, 500, 1, 500, NAN, NAN, false},
    };
    for (const Case& c : cases) {
        const auto bounded = label(c.text);
        // Each minimum is set before its maximum, and the pairs in the table never cross, so no
        // value is changed by the other and NaN passes through as no bound.
        bounded->setMinTextWidth(c.minW);
        bounded->setMaxTextWidth(c.maxW);
        bounded->setMinTextHeight(c.minH);
        bounded->setMaxTextHeight(c.maxH);
        bounded->setAutoSize(true);
        frames(1);
        const platform::TextField& field = bounded->textField();
        // NaN equals nothing, itself included, so these rows have to be skipped by isnan() and not
        // compared.
        if (!std::isnan(c.width)) {
            EXPECT_EQ(field.width(), c.width) << c.what;
        }
        if (!std::isnan(c.height)) {
            EXPECT_EQ(field.height(), c.height) << c.what;
        }
        EXPECT_EQ(field.numLines() > 1, c.wraps) << c.what;
        EXPECT_EQ(bounded->width(), field.width()) << c.what;
        EXPECT_EQ(bounded->height(), field.height() + 5) << c.what;
        // Taken out so that the next case has the stage to itself.
        stage().removeChild(*bounded);
    }
}

// The value set last gives way to the one already there: with a maximum of 200 a minimum of 300
// becomes 200, and a maximum of 100 is then raised to 200. To move a range up, set the maximum
// first; to move it down, set the minimum first.
TEST_F(VlLabelTest, AMaximumIsNeverBelowTheMinimumNorTheOtherWayRound)
{
    const auto bounded = make<VlLabel>();
    bounded->setMaxTextWidth(200);
    bounded->setMinTextWidth(300);
    EXPECT_EQ(bounded->minTextWidth(), 200);
    bounded->setMaxTextWidth(100);
    EXPECT_EQ(bounded->maxTextWidth(), 200);

    bounded->setMinTextHeight(150);
    bounded->setMaxTextHeight(100);
    EXPECT_EQ(bounded->maxTextHeight(), 150);
    bounded->setMinTextHeight(200);
    EXPECT_EQ(bounded->minTextHeight(), 150);
}

TEST_F(VlLabelTest, WithoutAutoSizeTheTextSitsByTheVerticalAlignment)
{
    const auto placed = label(QStringLiteral("日程"));
    placed->setHeight(100);
    // Taken from the text before the loop, as the alignment must not change it. With a text 15
    // high the field is 20, which puts it at 40 in the middle, at 80 at the bottom and at 0 at the
    // top.
    const double fieldHeight = placed->textField().textHeight() + 5;
    const struct
    {
        QString align;
        double y;
    } cases[] = {
        {VlVerticalAlign::MIDDLE, (100 - fieldHeight) / 2},
        {VlVerticalAlign::BOTTOM, 100 - fieldHeight},
        {VlVerticalAlign::TOP, 0},
        {QStringLiteral("sideways"), 0},
    };
    for (const auto& c : cases) {
        placed->setVerticalAlign(c.align);
        frames(1);
        EXPECT_EQ(placed->textField().height(), fieldHeight) << c.align.toStdString();
        EXPECT_EQ(placed->textField().y(), c.y) << c.align.toStdString();
        EXPECT_EQ(placed->textField().width(), 100);
        EXPECT_EQ(placed->height(), 100);
    }
}

TEST_F(VlLabelTest, InTheAppsModeTheLabelFirstTakes100By100ThenItsText)
{
    const auto title = label<CountingLabel>(QStringLiteral("设置"));
    // This skin ID binds no background, but it still sets the size to 100 by 100 at once, with no
    // frame in between.
    title->setSkinID(QStringLiteral("undefined"));
    EXPECT_EQ(title->width(), 100);
    EXPECT_EQ(title->height(), 100);
    EXPECT_EQ(title->numChildren(), 1) << "no background";
    title->setAutoSize(true);
    frames(1);
    EXPECT_EQ(title->width(), title->textField().width());
    EXPECT_EQ(title->height(), title->textField().height() + 5);

    // The same value again asks for nothing.
    const int layouts = title->layouts;
    title->setAutoSize(true);
    frames(2);
    EXPECT_EQ(title->layouts, layouts);
}

TEST_F(VlLabelTest, ChangesOfOneFrameCostOneUpdateOfEachKind)
{
    const auto counted = label<CountingLabel>();
    // Runs the updates that making the label asked for, so that the counters set to zero below see
    // just the changes of this test.
    frames(1);
    counted->views = counted->layouts = 0;
    counted->setWidth(150);
    counted->setText(QStringLiteral("周一"));
    counted->setWidth(180);
    frames(1);
    EXPECT_EQ(counted->views, 1);
    EXPECT_EQ(counted->layouts, 1);
    // The later of the two widths wins, as the one layout reads the value when it runs.
    EXPECT_EQ(counted->textField().width(), 180);
}

TEST_F(VlLabelTest, DataShowsARecordsLabelOrAText)
{
    const auto shown = make<VlLabel>();
    Value record = Value::object();
    record.set(QStringLiteral("label"), Value(QStringLiteral("会议")));
    const struct
    {
        Value data;
        const char* text;
    } cases[] = {
        {record, "会议"},    {Value(QStringLiteral("标题")), "标题"},
        {Value(12), ""},     {Value(), ""},
        {Value::null(), ""}, {Value::object(), ""},
    };
    for (const auto& c : cases) {
        // Without a text beforehand, the rows that expect an empty one would pass even if
        // setData() did nothing.
        shown->setText(QStringLiteral("before"));
        shown->setData(c.data);
        EXPECT_EQ(shown->text(), QString::fromUtf8(c.text));
        // The data is kept as given, even where it yields no text.
        EXPECT_EQ(shown->data(), c.data);
    }
}

TEST_F(VlLabelTest, ASkinPutsItsBackgroundUnderTheTextAndPadsIt)
{
    const auto padded = label(QStringLiteral("日程"));
    // A background of 300 by 60 with paddings of 10 left, 5 top, 20 right and 7 bottom. The four
    // differ so that a mix-up of sides shows in the checks below.
    auto skin = std::make_shared<InputSkin>(300, 60, 10, 5, 20, 7);
    platform::TextFormat green;
    green.color = 0x417A6B;
    skin->label = ui::TextStyle(green);
    padded->setSkin(skin);
    ASSERT_EQ(padded->numChildren(), 2);
    EXPECT_EQ(padded->getChildAt(0), skin->bg());
    EXPECT_EQ(padded->textField().getTextFormat().color, 0x417A6Bu);
    EXPECT_EQ(padded->width(), 300) << "the skin's size, as none was set";

    padded->setAutoSize(true);
    frames(1);
    const platform::TextField& field = padded->textField();
    EXPECT_EQ(field.x(), 10);
    EXPECT_EQ(field.y(), 5);
    EXPECT_EQ(padded->width(), field.width() + 30);
    // The top and bottom paddings make 12; the other 5 are what auto size adds below the text
    // without a skin too.
    EXPECT_EQ(padded->height(), field.height() + 12 + 5);
    EXPECT_EQ(skin->bg()->width(), padded->width()) << "the background is stretched to the label";

    // A custom-layout style places the text where it says.
    ui::TextStyle placedStyle(green);
    placedStyle.customLayout = true;
    placedStyle.x = 40;
    // All paddings are 0, so the 40 checked below can come only from the style.
    auto other = std::make_shared<InputSkin>(100, 30, 0, 0, 0, 0);
    other->label = placedStyle;
    padded->setSkin(other);
    EXPECT_EQ(padded->getChildIndex(*other->bg()), 0);
    // The test still holds the old skin, which keeps its background alive to be asked for its
    // parent.
    EXPECT_EQ(skin->bg()->parent(), nullptr) << "the old background is taken out";
    EXPECT_EQ(padded->textField().x(), 40);
}

} // namespace
