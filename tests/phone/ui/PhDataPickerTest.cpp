/*
 * Builds date pickers made of spinning wheels and checks that the date they give is the one their
 * middle rows show. The wall clock is fixed first, because it supplies the default date, the
 * coloured rows and the time of day of a picker without hour and minute wheels. Wheels come into
 * being one frame after the picker is on the stage, so the helper steps a frame before it hands a
 * picker out, and options are set before that frame. Dates then go in through setDate(), a wheel's
 * index, a swipe, a step button or a script, and come back through date() and the selected titles.
 */
#include "phone/ui/PhDataPicker.h"

#include "_public/_net/ShippedSkins.h"
#include "phone/screen/ScreenFixture.h"
#include "phone/ui/PhNumSel.h"
#include "phone/ui/PhWindow.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "support/RunScript.h"

#include <QDir>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

using phone::PhDataPicker;
using phone::PhNumSel;
using platform::Date;
using platform::Value;

namespace {

// The height of the shipped row "DataItem".
constexpr double kRow = 48;
// Pickers from the helper stand at this one place, so a test that makes several in turn and swipes
// them has to take the old one off the stage.
constexpr double kPickerX = 20;
constexpr double kPickerY = 200;

QString title(const Value& record)
{
    return record.get(QStringLiteral("title")).toString();
}

// Reads the wheel's selected record rather than date(), so a test can catch the two disagreeing.
QString shown(const PhNumSel& wheel)
{
    return title(wheel.selData());
}

// month() counts from 0, hence the + 1: Date(2024, 2, 5, 9, 5) gives "2024-03-05 09:05:00".
// Comparing text also makes a failed expectation readable.
QString dateText(const Date& d)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.fullYear())
        .arg(d.month() + 1, 2, 10, QLatin1Char('0'))
        .arg(d.date(), 2, 10, QLatin1Char('0'))
        .arg(d.hours(), 2, 10, QLatin1Char('0'))
        .arg(d.minutes(), 2, 10, QLatin1Char('0'))
        .arg(d.seconds(), 2, 10, QLatin1Char('0'));
}

// A config needs five entries; the constructor throws on four.
const PhDataPicker::Config kAllFive = {true, true, true, true, true};

class PhDataPickerTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(skins.load());
        // Month 5 is June, so "now" is 10 June 2025, 14:27. The 30 days of the default day wheel
        // and the rows in today's colour follow from it.
        platform::Clock::setWallTime(Date(2025, 5, 10, 14, 27).time());
    }

    // Built on the stage at (kPickerX, kPickerY).
    std::shared_ptr<PhDataPicker> picker(unsigned rows = 1,
                                         const std::optional<PhDataPicker::Config>& config = std::nullopt,
                                         bool buttons = false, unsigned width = 110)
    {
        auto made = platform::make<PhDataPicker>(rows, config, buttons, width);
        made->setX(kPickerX);
        made->setY(kPickerY);
        stage().addChild(made);
        // Without this frame the wheel pointers are still null and the tests would dereference
        // them.
        frames(1);
        return made;
    }

    // The middle of a wheel's middle row, on the stage.
    static QPointF middleOf(const PhNumSel& wheel)
    {
        // Taken through localToGlobal(), so the point stays right after stack() has moved the
        // wheels. It must be read after any such move.
        const auto& w = wheel.selector();
        return w.localToGlobal(QPointF(w.width() / 2, w.height() / 2));
    }

    // The wheels in one column, 90 px apart, as the date-time window lays them out.
    static void stack(const PhDataPicker& p)
    {
        // All five wheels are dereferenced, so the picker must be built already and made with
        // kAllFive.
        const std::shared_ptr<PhNumSel> wheels[] = {p.yearList, p.monthList, p.dateList, p.hourList,
                                                    p.minutesList};
        for (int i = 0; i < 5; ++i) {
            wheels[i]->setX(0);
            wheels[i]->setY(90 * i);
        }
    }

    skintest::ShippedSkins skins;
};

TEST_F(PhDataPickerTest, TheWheelsAreBuiltOneFrameAfterTheyAreAskedFor)
{
    const auto made = platform::make<PhDataPicker>();
    int built = 0;
    platform::Trackable owner;
    // Set before the picker goes on the stage, so that the call that follows the build is counted.
    made->callUpdate = {&owner, [&] { ++built; }};
    stage().addChild(made);
    EXPECT_FALSE(made->yearList);
    frames(1);
    ASSERT_TRUE(made->yearList && made->monthList && made->dateList);
    EXPECT_FALSE(made->hourList || made->minutesList) << "year, month and day by default";
    EXPECT_EQ(built, 1);
    EXPECT_EQ(made->yearList->x(), 0);
    // The columns stand 120 apart, and three of them make the width of 360.
    EXPECT_EQ(made->monthList->x(), 120);
    EXPECT_EQ(made->dateList->x(), 240);
    EXPECT_EQ(made->width(), 360);
    // More frames must neither build the wheels again nor call back again.
    frames(3);
    EXPECT_EQ(built, 1) << "once";
    EXPECT_EQ(made->numChildren(), 3);

    const auto all = picker(1, kAllFive);
    struct Case
    {
        const PhNumSel* wheel;
        int count;
        QString first;
        QString last;
    };
    // Both ends of the years count: 2100 − 1900 + 1 = 201. The day wheel has 30 rows because the
    // clock stands in June, while hours and minutes start at "00".
    const Case cases[] = {
        {all->yearList.get(), 201, "1900", "2100"}, {all->monthList.get(), 12, "01", "12"},
        {all->dateList.get(), 30, "01", "30"},      {all->hourList.get(), 24, "00", "23"},
        {all->minutesList.get(), 60, "00", "59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        ASSERT_EQ(int(c.wheel->data().length()), c.count);
        EXPECT_EQ(title(c.wheel->data().at(0)), c.first);
        EXPECT_EQ(title(c.wheel->data().at(c.count - 1)), c.last);
    }
    EXPECT_EQ(dateText(all->date()), "2025-06-10 14:27:00") << "now, when no date was written";

    try {
        // The constructor is expected to throw, so the next line runs only if it accepted the four
        // entries.
        platform::make<PhDataPicker>(3, PhDataPicker::Config{true, true, true, true});
        ADD_FAILURE() << "four entries were taken";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("PhDataPicker配置错误"));
    }
}

TEST_F(PhDataPickerTest, TheDayWheelHoldsTheDaysOfTheMonthShown)
{
    struct Case
    {
        int year;
        int month;
        int days;
    };
    // Months count from 0, so {2025, 1, 28} is February. 2000 is a leap year as a multiple of 400,
    // while 1900 and 2100 are not. Those two are also the first and last rows of the year wheel,
    // where a slip by one row would show another year.
    const Case cases[] = {
        {2025, 0, 31}, {2025, 1, 28}, {2025, 3, 30}, {2025, 11, 31}, {2024, 1, 29}, {2000, 1, 29},
        {1900, 1, 28}, {2100, 1, 28}, {1900, 0, 31}, {2100, 11, 31}, {2030, 5, 30}, {2029, 1, 28},
    };
    for (unsigned rows : {1u, 3u}) {
        const auto p = picker(rows);
        for (const Case& c : cases) {
            SCOPED_TRACE(
                QStringLiteral("%1 rows, %2-%3").arg(rows).arg(c.year).arg(c.month + 1).toStdString());
            // One picker goes through all the cases, so each date meets a day wheel left at the
            // length of the month before, such as 31 rows turning into 28.
            p->setDate(Date(c.year, c.month, 1));
            EXPECT_EQ(int(p->dateList->data().length()), c.days);
            EXPECT_EQ(shown(*p->yearList), QString::number(c.year)) << "never another year";
            // This picker has no hour or minute wheel, so the time comes from the clock, 14:27,
            // and not from the midnight written.
            EXPECT_EQ(dateText(p->date()), dateText(Date(c.year, c.month, 1, 14, 27)));
        }
    }
}

// Turning the month or the year keeps the chosen day, or the month's last one when it has fewer.
TEST_F(PhDataPickerTest, TheChosenDayStaysAsFarAsTheMonthHasIt)
{
    struct Case
    {
        Date from;
        int year;
        int month;
        QString shows;
    };
    // From 31 January to March the month wheel goes straight to its new index without passing
    // February, so the day stays 31.
    const Case cases[] = {
        {Date(2025, 0, 31), 2025, 1, "2025-02-28"}, {Date(2024, 0, 31), 2024, 1, "2024-02-29"},
        {Date(2024, 1, 29), 2025, 1, "2025-02-28"}, {Date(2025, 0, 31), 2025, 2, "2025-03-31"},
        {Date(2025, 0, 31), 2025, 3, "2025-04-30"}, {Date(2025, 1, 15), 2025, 2, "2025-03-15"},
        {Date(2025, 2, 31), 2025, 1, "2025-02-28"}, {Date(2000, 1, 29), 2100, 1, "2100-02-28"},
    };
    for (unsigned rows : {1u, 3u}) {
        const auto p = picker(rows);
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 rows, to %2").arg(rows).arg(c.shows).toStdString());
            p->setDate(c.from);
            // A year's index is its distance from the first row: 2025 is row 125. The year turns
            // before the month, so 29 February 2024 is already cut to the 28th here, while the
            // month wheel still shows February.
            p->yearList->setSelIndex(c.year - 1900);
            p->monthList->setSelIndex(c.month);
            EXPECT_EQ(dateText(p->date()).left(10), c.shows);
            // The wheel is checked apart from date(), since a shorter day list could leave the row
            // and the date at odds.
            EXPECT_EQ(shown(*p->dateList), c.shows.right(2)) << "the middle row is the day chosen";
        }
    }
}

TEST_F(PhDataPickerTest, TheDateReadIsTheOneTheWheelsShow)
{
    const auto five = picker(1, kAllFive);
    five->setDate(Date(2024, 2, 5, 9, 5, 37));
    EXPECT_EQ(dateText(five->date()), "2024-03-05 09:05:00") << "seconds 0";

    const auto dateOnly = picker(3);
    // The written 09:05 is dropped, because there are no wheels to hold it.
    dateOnly->setDate(Date(2024, 2, 5, 9, 5, 37));
    EXPECT_EQ(dateText(dateOnly->date()), "2024-03-05 14:27:00") << "the clock's time of day";
    dateOnly->setDate(Date(2025, 0, 31));
    dateOnly->monthList->setSelIndex(3);
    EXPECT_EQ(dateText(dateOnly->date()), "2025-04-30 14:27:00");

    // Years the wheel did not hold widen it: a note of any year keeps its year.
    for (int year : {1850, 2230, 2101, 1899}) {
        SCOPED_TRACE(year);
        // 1850 and 2230 each widen the wheel on one side. 2101 and 1899 then fall inside the wider
        // range and must not shrink it.
        five->setDate(Date(year, 6, 4, 8, 0));
        EXPECT_EQ(shown(*five->yearList), QString::number(year));
        EXPECT_EQ(dateText(five->date()), dateText(Date(year, 6, 4, 8, 0)));
    }
    // The second number is one past the last year: 2230 + 1 = 2231.
    EXPECT_EQ(five->yearArea, (std::array<int, 2>{1850, 2231}));
    EXPECT_EQ(title(five->yearList->data().at(0)), "1850");

    // The date of the last turn of the loop, in 1899, has to stay.
    five->setDate(Date(NAN));
    EXPECT_EQ(dateText(five->date()), dateText(Date(1899, 6, 4, 8, 0))) << "an invalid date changes nothing";

    const auto early = platform::make<PhDataPicker>(1, kAllFive);
    // No wheel exists yet, so the picker must keep this date itself, with its seconds cut to 0.
    // The year is far below 1900, so the build has to widen the wheel as well.
    early->setDate(Date(1777, 11, 24, 23, 59, 30));
    EXPECT_EQ(dateText(early->date()), "1777-12-24 23:59:00") << "before the build, the date written";
    stage().addChild(early);
    frames(1);
    EXPECT_EQ(shown(*early->yearList), "1777");
    EXPECT_EQ(dateText(early->date()), "1777-12-24 23:59:00");
}

TEST_F(PhDataPickerTest, UnitsAndTodaysColour)
{
    const auto p = platform::make<PhDataPicker>(1, kAllFive);
    // The units and the colour are part of the row records, so they are set before the frame that
    // builds the wheels.
    p->useTip = true;
    p->todayColor = 0x417A6B;
    p->setDate(Date(2025, 0, 31, 14, 27));
    stage().addChild(p);
    frames(1);
    EXPECT_EQ(shown(*p->yearList), "2025年");
    EXPECT_EQ(shown(*p->monthList), "01月");
    EXPECT_EQ(shown(*p->dateList), "31日");
    EXPECT_EQ(shown(*p->hourList), "14点");
    EXPECT_EQ(shown(*p->minutesList), "27分");
    // March has 31 days too, so the row keeps its place although its title carries a unit and is
    // not a bare number.
    p->monthList->setSelIndex(2);
    EXPECT_EQ(shown(*p->dateList), "31日") << "the day is kept by its place, not by its title";

    struct Case
    {
        const PhNumSel* wheel;
        int row;
        bool coloured;
    };
    // Rows count from 0: the 10th is row 9, and June is row 5. The day is coloured although the
    // wheels show March by now, and a minute is not coloured even when it is the present one.
    const Case cases[] = {
        {p->yearList.get(), 2025 - 1900, true}, {p->yearList.get(), 2024 - 1900, false},
        {p->monthList.get(), 5, true},          {p->monthList.get(), 0, false},
        {p->dateList.get(), 9, true},           {p->hourList.get(), 14, true},
        {p->minutesList.get(), 27, false},
    };
    for (const Case& c : cases) {
        const Value record = c.wheel->data().at(c.row);
        SCOPED_TRACE(title(record).toStdString());
        EXPECT_EQ(record.has(QStringLiteral("color")), c.coloured);
        if (c.coloured) {
            EXPECT_EQ(record.get(QStringLiteral("color")).toInt32(), 0x417A6B);
        }
    }
}

// A drag or a fling on a wheel comes to rest on a whole row, and the date reads that row.
TEST_F(PhDataPickerTest, ASpinSettlesOnAWholeRow)
{
    struct Case
    {
        const char* name;
        double dy;
        double ms;
        // Rows on from the 15th; a fling's glide is left to the wheel's own tests.
        std::optional<int> rows;
    };
    // A row is 48 high and a pull down goes back in time. 60 down is 1.25 rows and rests one day
    // earlier, 20 up is 0.42 of a row and falls back, and 96 up is exactly two rows on.
    const Case cases[] = {
        {"slow, a row and a bit down", 60, 600, -1}, {"slow, under half a row", -20, 600, 0},
        {"slow, two rows up", -96, 1000, 2},         {"fast fling up", -200, 200, std::nullopt},
        {"fast fling down", 150, 150, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = picker(1);
        p->setDate(Date(2025, 5, 15));
        const QPointF at = middleOf(*p->dateList);
        headless().swipe(at, at + QPointF(0, c.dy), c.ms);
        // Long enough for the glide of the fast swipes to end before the position is read.
        advance(3000);
        const ui::VlNumSel& wheel = p->dateList->selector();
        const double rows = wheel.listY() / kRow;
        EXPECT_DOUBLE_EQ(rows, std::round(rows)) << "at rest on a whole row";
        // listY() falls as the days go on: −672 / 48 = −14 rows gives 14 + 1 = day 15. The list
        // may have wrapped past either end, so the remainder is made positive: one row above the
        // start gives (−1 + 30) % 30 + 1 = 30. The 30 is the length of June.
        const int day = ((-int(std::round(rows))) % 30 + 30) % 30 + 1;
        if (c.rows) {
            EXPECT_EQ(day, 15 + *c.rows);
        }
        EXPECT_EQ(p->date().date(), day);
        EXPECT_EQ(shown(*p->dateList).toInt(), day);
        // The next picker stands at the same place, so this one must not stay there to take its
        // swipe.
        stage().removeChild(*p);
    }
}

TEST_F(PhDataPickerTest, TheStepButtonsTurnTheirWheel)
{
    const auto p = picker(1, kAllFive, true, 200);
    stack(*p);
    p->setDate(Date(2025, 0, 31, 23, 59));
    const auto buttonOf = [](const PhNumSel& wheel, const char* name) {
        const auto button = wheel.btns->getChildByName(QString::fromLatin1(name));
        // The point is inside the button, 100 being half of the wheel width of 200 that this test
        // asks for.
        return button->localToGlobal(QPointF(100, 9));
    };
    ASSERT_TRUE(p->monthList->btns);
    EXPECT_EQ(p->monthList->btns->getChildByName(QStringLiteral("nextBtn"))->y(), kRow) << "under the row";
    const QPointF next = buttonOf(*p->monthList, "nextBtn");
    tap(next.x(), next.y());
    advance(1000);
    // One step from 31 January goes to February, and the day is cut to the 28th as with any other
    // turn of the month wheel.
    EXPECT_EQ(dateText(p->date()), "2025-02-28 23:59:00");
    const QPointF prev = buttonOf(*p->minutesList, "prevBtn");
    tap(prev.x(), prev.y());
    advance(1000);
    EXPECT_EQ(dateText(p->date()), "2025-02-28 23:58:00");

    const QPointF row = middleOf(*p->hourList);
    // 60 down is 1.25 rows, so the hour goes back by one, from 23 to 22.
    headless().swipe(row, row + QPointF(0, 60), 600);
    advance(1000);
    EXPECT_EQ(dateText(p->date()), "2025-02-28 22:58:00") << "the buttons leave the row to the finger";
}

// A swipe from a driver script over the month wheel: two rows up, no fling, lands on March.
TEST_F(PhDataPickerTest, AScriptSwipeLandsOnARow)
{
    const auto p = picker(3);
    p->setDate(Date(2025, 0, 20));
    const QPointF at = middleOf(*p->monthList);
    // %1 stands twice in the script and takes the same x both times, so the swipe is straight up.
    // 2 × 48 = 96 pixels over 1000 ms is slow enough to end without a fling.
    ASSERT_FALSE(runScript(headless(), QStringLiteral("swipe %1 %2 %1 %3 1000\nadvance 3000\n")
                                           .arg(at.x())
                                           .arg(at.y())
                                           .arg(at.y() - 2 * kRow)));
    EXPECT_EQ(shown(*p->monthList), "03");
    EXPECT_EQ(dateText(p->date()).left(10), "2025-03-20");
}

TEST_F(PhDataPickerTest, Screenshot)
{
    const auto page = platform::make<platform::Container>();
    fill(*page, 480, 800, 0xF7F5F0);
    layer->addChild(page);
    const auto window = platform::make<phone::PhWindow>();
    window->setTitle(QStringLiteral("请选择时间"));
    const auto p = platform::make<PhDataPicker>(1, kAllFive, true, 200);
    p->setDate(Date(2025, 2, 5, 9, 5));
    platform::Trackable owner;
    // The wheels and their buttons exist only once this is called, so the layout and the units
    // wait for it. The hook captures p by reference and so does not keep the picker alive from
    // inside itself.
    p->callUpdate = {&owner, [&] {
                         stack(*p);
                         const std::shared_ptr<PhNumSel> wheels[] = {p->monthList, p->dateList, p->hourList,
                                                                     p->minutesList};
                         const QString units[] = {"月", "日", "时", "分"};
                         // The cast is unchecked: each of these wheels needs a child "txt" that is
                         // a TextField. The year wheel is left out and keeps its own caption.
                         for (int i = 0; i < 4; ++i)
                             std::static_pointer_cast<platform::TextField>(
                                 wheels[i]->btns->getChildByName(QStringLiteral("txt")))
                                 ->setText(units[i]);
                         p->setX((window->width() - 200) / 2);
                         // The 60 taken off and the 30 added cancel out, so the column of 450 is
                         // centred: a height of 640 would give 65 + 30 = 95.
                         p->setY((window->height() - 5 * 90 - 60) / 2 + 30);
                     }};
    window->addChild(p);
    window->addToStage();
    // At least one frame has to pass, or the window would be drawn without wheels.
    frames(2);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("phdatapicker_window.png")));
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("phdatapicker_window.png")));
    ASSERT_EQ(shot.size(), QSize(480, 800));
    EXPECT_EQ(shown(*p->yearList), "2025");
    window->close();
}

} // namespace
