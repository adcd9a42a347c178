/*
 * Turns a three-row number wheel through its index, its own steps and its overlaid buttons, and
 * checks which record ends up selected. The fixture loads the skins that the rows and buttons are
 * made from, and its helper builds a wheel on the stage with ten records and a callback that
 * counts selection changes. Steps are animated, so time is advanced before the result is read.
 */
#include "phone/ui/PhNumSel.h"

#include "_public/_net/ShippedSkins.h"
#include "platform/core/Make.h"
#include "support/HeadlessStageFixture.h"
#include "support/ValueBuilders.h"

#include <gtest/gtest.h>

using phone::PhNumSel;
using platform::Value;

namespace {

// The height of the shipped row "DataItem".
constexpr double kRow = 48;

// Records titled "0" to "9".
Value tenNumbers()
{
    Value list = Value::array();
    for (int i = 0; i < 10; ++i)
        list.push(objectOf({{"title", QString::number(i)}}));
    return list;
}

class PhNumSelTest : public HeadlessStageFixture
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(skins.load()); }

    // Three rows of ten records, at (100, 300) on the stage.
    std::shared_ptr<PhNumSel> wheel(bool buttons)
    {
        auto made = platform::make<PhNumSel>(3, 200);
        made->setX(100);
        made->setY(300);
        stage().addChild(made);
        made->setData(tenNumbers());
        // Set after the data, so that the wheel's first selection is not counted in calls.
        made->callSel = {&owner, [this] { ++calls; }};
        if (buttons)
            made->setBtnSkinName(QStringLiteral("any"));
        return made;
    }

    skintest::ShippedSkins skins;
    platform::Trackable owner;
    int calls = 0;
};

TEST_F(PhNumSelTest, TheSelectionIsTheMiddleRowAndEveryChangeIsCalledOn)
{
    const auto w = wheel(false);
    EXPECT_EQ(w->getChildAt(0).get(), &w->selector()) << "the wheel comes first";
    EXPECT_EQ(w->selector().width(), 200);
    EXPECT_EQ(w->selector().height(), 3 * kRow) << "the kit's row without a row class";
    w->setSelIndex(5);
    EXPECT_EQ(w->selIndex(), 5);
    // The selector counts from the top visible row and the control from the middle one: 4 + 1 = 5.
    EXPECT_EQ(w->selector().currentIndex(), 4);
    EXPECT_EQ(w->selData().get(QStringLiteral("title")).toString(), "5");
    EXPECT_EQ(calls, 2) << "a jump to the middle row changes twice";
    w->selector().nextItem();
    advance(1500);
    EXPECT_EQ(w->selIndex(), 6);
    EXPECT_EQ(calls, 3);
    EXPECT_GT(w->selector().limitTime, 0.5) << "the picker's slow, long flings";
    EXPECT_EQ(w->selector().tweenTime, 2);
}

TEST_F(PhNumSelTest, TheStepButtonsLieOverTheWheelAroundItsRows)
{
    const auto w = wheel(true);
    ASSERT_TRUE(w->btns);
    EXPECT_EQ(w->getChildAt(1), w->btns) << "over the wheel";
    const auto prev = w->btns->getChildByName(QStringLiteral("prevBtn"));
    const auto next = w->btns->getChildByName(QStringLiteral("nextBtn"));
    EXPECT_EQ(next->y(), 3 * kRow) << "just under the rows";
    EXPECT_LT(prev->y(), 0) << "the symbol's own place, over the rows";
    const auto tapOn = [this](const platform::DisplayObject& button) {
        const QRectF box = button.getBounds(&stage());
        tap(box.center().x(), box.center().y());
        // Lets the step land before the next tap, so that each tap counts as a step of its own.
        advance(1000);
    };
    // The wheel starts at 1, the middle of rows 0 to 2. One step forward gives 2 and two steps
    // back give 0, with one call for each.
    tapOn(*next);
    EXPECT_EQ(w->selIndex(), 2);
    tapOn(*prev);
    tapOn(*prev);
    EXPECT_EQ(w->selIndex(), 0);
    EXPECT_EQ(calls, 3);
}

} // namespace
