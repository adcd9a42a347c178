/*
 * Checks the calendar's shared configuration: switches whose getters depend on other state, the
 * note filter, weakly held display objects, text fields for day cells and the conversion between
 * time and vertical position. Several settings live in or depend on other singletons: the record
 * switches are read from SetData, and the filter takes its category and flag lists from
 * DataManage. The fixture therefore resets Global and DataManage around each test.
 */
#include "calendar/config/Global.h"

#include "app/model/data/DefaultData.h"
#include "app/view/component/user/UserData.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SetData.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"
#include "support/FixedNow.h"

#include <cmath>
#include <gtest/gtest.h>

using calendar::Global;

namespace {

class GlobalTest : public ::testing::Test
{
protected:
    GlobalTest()
    {
        Global::resetForTests();
        calendar::DataManage::resetForTests();
    }
    ~GlobalTest() override
    {
        Global::resetForTests();
        calendar::DataManage::resetForTests();
    }

    // Bound before the constructor body runs its resets, so resetForTests has to restore the
    // existing instance in place for this reference to stay valid.
    Global& global = Global::getInstance();
};

TEST_F(GlobalTest, AnimationsStayOffUntilTheFirstGridLayout)
{
    // The setters keep the request while the getters hold it back until installEnd is set, so both
    // switches read true below without being set again.
    global.setUseAnimate(true);
    global.setBarAnimate(true);
    EXPECT_FALSE(global.useAnimate());
    EXPECT_FALSE(global.barAnimate());

    global.installEnd = true;
    EXPECT_TRUE(global.useAnimate());
    EXPECT_TRUE(global.barAnimate());
    // As the start-up leaves it.
    global.setUseAnimate(false);
    EXPECT_FALSE(global.useAnimate());
    EXPECT_TRUE(global.barAnimate());
}

TEST_F(GlobalTest, LeftBoxNarrowsTheCalendarArea)
{
    // NaN marks a width that has not been set yet, so callers cannot compare it with a number to
    // detect that.
    EXPECT_TRUE(std::isnan(global.areaWid()));
    global.setAreaWid(500);
    EXPECT_EQ(global.areaWid(), 500);
    global.showLeftBox = true;
    // The left box takes 190 off the width that was set: 500 - 190 = 310. The getter works this
    // out, so showLeftBox may change after setAreaWid.
    EXPECT_EQ(global.areaWid(), 310);
}

TEST_F(GlobalTest, PasswordReadsTrueOnlyWhilePasswordNotesAreOn)
{
    // The value is stored even though it reads false, and it shows as soon as password notes are
    // switched on.
    global.setPassword(true);
    EXPECT_FALSE(global.password());
    global.setUsePW(true);
    EXPECT_TRUE(global.password());
}

TEST_F(GlobalTest, RecordSwitchesAreTheOnesTheNoteRecordsAreWrittenWith)
{
    calendar::SetData& data = calendar::SetData::getInstance();
    EXPECT_TRUE(global.useRemind());
    EXPECT_FALSE(global.usePW());
    EXPECT_TRUE(global.useRead());
    EXPECT_FALSE(global.useShare());

    global.setUseRemind(false);
    global.setUsePW(true);
    global.setUseRead(false);
    global.setUseShare(true);
    EXPECT_FALSE(data.useRemind);
    EXPECT_TRUE(data.usePW);
    EXPECT_FALSE(data.useRead);
    EXPECT_TRUE(data.useShare);
    // Written directly to SetData and read through Global: there is one stored value, not two
    // copies to keep in step.
    data.usePW = false;
    EXPECT_FALSE(global.usePW());
    global.setUserData(std::make_shared<app::UserData>(QStringLiteral("10001")));
    EXPECT_EQ(data.userData, global.userData());
}

// Dormant: nothing calls the filter. It passes notes by author, by category (a category that the
// list does not hold counts as none, "-1") and by flag.
TEST_F(GlobalTest, TheNoteFilter)
{
    auto& model = calendar::DataManage::getInstance();
    calendar::XmlObj note;
    note.sortID = QStringLiteral("1");
    // Category "1" is not among the shown types, yet the note passes as long as no category list
    // is loaded.
    global.showTypes = QStringList{QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("flag3")};
    EXPECT_TRUE(global.isShowNote(note)) << "no category list";

    // The default list holds categories 0 and 1, so category "1" is now known, is missing from
    // showTypes and hides the note.
    model.setSortXML(app::DefaultData::sortMode());
    EXPECT_TRUE(global.isshowTypes(QStringLiteral("0")));
    EXPECT_FALSE(global.isShowNote(note));
    // Category "9" is not in the list, so the note is judged as "-1", which is shown. The filter
    // also clears sortID on the note it was given, so calling it can change the note.
    note.sortID = QStringLiteral("9");
    EXPECT_TRUE(global.isShowNote(note));
    EXPECT_TRUE(note.sortID.isEmpty());
    global.showTypes = QStringList{QStringLiteral("0"), QStringLiteral("flag3")};
    EXPECT_FALSE(global.isshowTypes(QString()));
    // With useNoSort off, a note without a category passes even though "-1" has been taken out of
    // showTypes.
    global.useNoSort = false;
    EXPECT_TRUE(global.isshowTypes(QString()));

    global.callIsMyNote = [](const QString& author) { return author == QLatin1String("10001"); };
    // The category is empty and passes by now, so the author decides: another author's note is
    // hidden until it is marked as shared.
    note.author = QStringLiteral("20002");
    EXPECT_FALSE(global.isShowNote(note));
    note.share = true;
    EXPECT_TRUE(global.isShowNote(note));

    EXPECT_TRUE(global.isshowFlag(QStringLiteral("2"))) << "no flag list";
    auto flags = std::make_shared<pugi::xml_document>();
    flags->load_string(R"(<xml><item id="1" control="false"/><item id="2" control="true"/></xml>)");
    model.setFlagXML(flags);
    struct Case { const char* flag; bool shown; };
    // Flag 1 passes because its control is false. Flag 2 has control true and no "flag2" in
    // showTypes, so it is hidden. Flags 3 and 4 are not in the list: "flag3" is among the shown
    // types, "flag4" is not. An empty text and the text "null" both count as no flag.
    for (const Case& c : std::vector<Case>{{"1", true}, {"2", false}, {"3", true}, {"4", false}, {"", true},
                                           {"null", true}})
        EXPECT_EQ(global.isshowFlag(QString::fromUtf8(c.flag)), c.shown) << c.flag;
    note.flag = QStringLiteral("2");
    EXPECT_FALSE(global.isShowNote(note));
}

// Dormant as well; the configuration never keeps a display object alive.
TEST_F(GlobalTest, DisplayObjectsAreHeldWeakly)
{
    EXPECT_NE(global.textMode(), global.textMode()) << "a new field without a left canvas";
    EXPECT_FALSE(global.getMc(QStringLiteral("TxtMode")));
    auto canvas = platform::make<platform::Container>();
    global.setLeftCanvas(canvas);
    EXPECT_EQ(global.leftCanvas(), canvas);
    // The local pointer was the only owner, so the configuration's reference reads as null from
    // here on.
    canvas.reset();
    EXPECT_FALSE(global.leftCanvas());
}

TEST_F(GlobalTest, DayCellTextFields)
{
    const auto fixed = global.createText(true, 200);
    EXPECT_EQ(fixed->autoSize(), platform::AutoSize::None);
    EXPECT_EQ(fixed->width(), 200);
    EXPECT_EQ(fixed->height(), 20);
    EXPECT_FALSE(fixed->mouseEnabled());
    EXPECT_FALSE(fixed->selectable());

    const auto sized = global.createText();
    // An auto-sized field takes its width from its text, so the text has to be set before the
    // width is measured.
    sized->setText("初一");
    EXPECT_EQ(sized->autoSize(), platform::AutoSize::Left);
    EXPECT_GT(sized->width(), 0);
    EXPECT_TRUE(sized->mouseEnabled());
    EXPECT_FALSE(sized->selectable());
}

TEST_F(GlobalTest, FiftyUnitsAnHour)
{
    // A second before midnight: "today" must be the same day for the test as for the call.
    const FixedNow fixed(platform::Date(2014, 2, 9, 23, 59, 59));
    // At 50 units an hour, 125 / 50 = 2.5 hours, which is 2:30 on the fixed day. Months count from
    // zero, so month 2 is March. In the other direction 23.75 * 50 = 1187.5.
    const platform::Date at = global.yToDate(125);
    EXPECT_EQ(at.fullYear(), 2014);
    EXPECT_EQ(at.month(), 2);
    EXPECT_EQ(at.date(), 9);
    EXPECT_EQ(at.hours(), 2);
    EXPECT_EQ(at.minutes(), 30);
    EXPECT_EQ(global.dateToY(at), 125);
    EXPECT_EQ(global.dateToY(global.yToDate(1187.5)), 1187.5) << "23:45";
}

TEST_F(GlobalTest, DetailModeJoinsTheModeListsEachTimeItIsSwitchedOn)
{
    // The lists start with seven entries, so mid(7) below yields just what the switch has
    // appended: one entry for each call with true.
    ASSERT_EQ(global.showModeList.size(), 7);
    global.setUseDataList(false);
    global.setUseDataList(true);
    global.setUseDataList(true);
    EXPECT_EQ(global.showModeList.mid(7), (QStringList{"详细", "详细"}));
    EXPECT_EQ(global.showModeTip.mid(7), (QStringList{"详细事件", "详细事件"}));
}

} // namespace
