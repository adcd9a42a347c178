/*
 * Checks a row of buttons built from an array of records: how the buttons are laid out, which
 * record a click selects, and what the row holds when no records are given. Rows are made after
 * SetUp has installed the button skin, and buttons are found by the names "btn0", "btn1" and so
 * on. The selection is read back through selectObj, which holds the record itself and not an
 * index.
 */
#include "phone/ui/ButtonGroud.h"

#include "_public/_net/SkinLibraries.h"
#include "component/universal/button/AppButtonSkin.h"
#include "component/universal/button/BtnAdjustable.h"
#include "platform/core/Make.h"
#include "support/HeadlessStageFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using component::BtnAdjustable;
using phone::ButtonGroud;
using platform::Event;
using platform::Value;

namespace {

// Record 1 has the label "按钮1" and the id "id1", so a label or a selection can be traced back to
// its record.
Value records(int count)
{
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        Value record = Value::object();
        record.set(QStringLiteral("label"), QStringLiteral("按钮%1").arg(i));
        record.set(QStringLiteral("id"), QStringLiteral("id%1").arg(i));
        list.push(record);
    }
    return list;
}

class ButtonGroudTest : public HeadlessStageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(files.install({}, APP_BUTTON_SKIN));
    }

    // Null when the row has no child of that name or the child is of another type.
    static std::shared_ptr<BtnAdjustable> buttonOf(const ButtonGroud& row, int index)
    {
        return std::dynamic_pointer_cast<BtnAdjustable>(
            row.getChildByName(QStringLiteral("btn%1").arg(index)));
    }

    skintest::SkinLibraries files;
};

TEST_F(ButtonGroudTest, ButtonsShareTheStoredWidthLeftToRightWithAGap)
{
    struct Case
    {
        int count;
        // Left empty, the size is not set and the row keeps its own, 400 by 50.
        std::optional<double> width, height;
        double buttonWidth, buttonHeight;
        std::vector<double> xs;
    };
    // A button is the stored width divided by the count, with the gap of 5 added on top and not
    // taken out of it: 400 / 2 gives 200, so the second button starts at 205.
    const std::vector<Case> cases{
        {2, std::nullopt, std::nullopt, 200, 50, {0, 205}},
        {3, 300, std::nullopt, 100, 50, {0, 105, 210}},
        // 400 / 3 is cut to 133: the row spans 409, more than its stored width.
        {3, 400, 90, 133, 90, {0, 138, 276}},
        {1, 650, 105, 650, 105, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Value data = records(c.count);
        const auto row = platform::make<ButtonGroud>(data);
        if (c.width)
            row->setWidth(*c.width);
        if (c.height)
            row->setHeight(*c.height);
        EXPECT_EQ(row->width(), c.width.value_or(400));
        EXPECT_EQ(row->height(), c.height.value_or(50));
        ASSERT_EQ(row->numChildren(), c.count);
        for (int i = 0; i < c.count; ++i) {
            const auto button = buttonOf(*row, i);
            ASSERT_TRUE(button) << i;
            EXPECT_EQ(button->label(), data.at(i).get("label").toString());
            EXPECT_EQ(button->x(), c.xs[size_t(i)]) << i;
            EXPECT_EQ(button->width(), c.buttonWidth) << i;
            EXPECT_EQ(button->height(), c.buttonHeight) << i;
        }
    }
}

TEST_F(ButtonGroudTest, AClickSelectsItsRecordBeforeLaterListenersHearIt)
{
    const Value data = records(2);
    const auto row = platform::make<ButtonGroud>(data);
    row->setX(10);
    row->setY(100);
    stage().addChild(row);
    EXPECT_TRUE(row->selectObj.isUndefined());

    std::vector<Value> seen;
    // Added after the row was built, so it hears the click once the row has stored the record.
    auto listening = row->on(Event::CLICK, [&](Event&) { seen.push_back(row->selectObj); });
    // Buttons 200 wide: "btn0" spans 10 to 210, "btn1" 215 to 415.
    tap(300, 120);
    // At row x 10 this is 40 inside the row, within "btn0"; the tap before it was 290 inside,
    // within "btn1".
    tap(50, 120);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], data.at(1));
    EXPECT_EQ(seen[1], data.at(0));
    EXPECT_EQ(row->selectObj, data.at(0));
    // The gap between the buttons is no button.
    tap(212, 120);
    // 212 is 202 inside the row, between 200 and 205, so the earlier selection stays.
    EXPECT_EQ(row->selectObj, data.at(0));
}

TEST_F(ButtonGroudTest, WithoutRecordsTheRowOffersEnterAndCancel)
{
    const auto row = platform::make<ButtonGroud>();
    ASSERT_EQ(row->numChildren(), 2);
    EXPECT_EQ(buttonOf(*row, 0)->label(), QStringLiteral("确定"));
    EXPECT_EQ(buttonOf(*row, 1)->label(), QStringLiteral("取消"));
    EXPECT_EQ(row->btnData().at(0).get("id"), Value("enter"));
    EXPECT_EQ(row->btnData().at(1).get("id"), Value("cancel"));
    EXPECT_EQ(buttonOf(*row, 1)->x(), 205);

    // The style name draws the buttons: without one there are none.
    EXPECT_EQ(platform::make<ButtonGroud>(records(3), QString())->numChildren(), 0);
}

} // namespace
