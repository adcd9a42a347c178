/*
 * Checks how a month is laid out, announced and searched, and how it changes to a subset of its
 * days and back. Most tests build a grid on the fixture's stage, read cells by name and compare
 * positions worked out from the grid size; the others follow the bus log while the test clock is
 * advanced by hand. Cell names carry a prefix: d for the month's own days, f for the leading ones
 * and e for the trailing ones. Style, scale, grid size and first weekday are shared settings, so
 * they are set before the grid that should use them is made.
 */
#include "calendar/calendar/Grids.h"

#include "app/data/GlobalSet.h"
#include "calendar/calendar/CalendarStage.h"
#include "calendar/calendar/Grid.h"
#include "calendar/config/Global.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/io/Folders.h"
#include "platform/text/TextField.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using calendar::Grid;
using calendar::Grids;
using platform::Date;
using platform::Value;

namespace {

class GridsTest : public CalendarStage
{
protected:
    // The grid stays on the fixture's stage after this returns, so tests that build several take
    // each one off again.
    std::shared_ptr<Grids> makeGrid(const Date& date)
    {
        auto grid = platform::make<Grids>(date);
        stage().addChild(grid);
        return grid;
    }

    // The visible cells of a prefix, in name order.
    static QStringList shown(const Grids& grid, const QString& prefix)
    {
        QStringList names;
        // A number without a cell gives null and is skipped, so one range serves all three
        // prefixes: 31 is the longest month, and leading and trailing groups are shorter.
        for (int k = 0; k <= 31; ++k)
            if (const auto c = grid.cell(prefix + QString::number(k)); c && c->visible())
                names << c->name() + u'=' + day(*c->date());
        return names;
    }

    // Builds the day list that setShowDate takes. Order and duplicates are kept, since some tests
    // depend on them.
    static Value list(std::initializer_list<int> days)
    {
        Value v = Value::array();
        for (int d : days)
            v.push(Value::number(d));
        return v;
    }
};

// One month and the layout expected of it, with dates as year-month-day text.
struct MonthCase
{
    int year;
    int month; // from 0
    // 1 is Monday and 0 is Sunday. February 2100 begins on a Monday, so it has no leading day with
    // 1 and one, 31 January, with 0.
    unsigned firstDay;
    int rows;
    int days;
    // The area runs from the first to the last date shown, days of the neighbouring months
    // included.
    QString areaStart;
    QString areaEnd;
    QStringList leading;
    // Trailing cells are numbered so that the last one is e6. October 2026 needs one and starts at
    // e6; March 2026 needs five and starts at e2.
    QString firstTrailing; // empty: none shown
};

// The row count is leading days plus days of the month, rounded up to whole weeks. March 2026 from
// Monday has 6 + 31 = 37 cells to place, which takes six rows and leaves five trailing days;
// February 2021 has 0 + 28 and fills four rows exactly.
TEST_F(GridsTest, MonthLayoutsFollowTheCalendar)
{
    const MonthCase cases[] = {
        // February of 28 days from a Monday: four rows, nothing before or after.
        {2021, 1, 1, 4, 28, "2021-02-01", "2021-02-28", {}, {}},
        // 31 days from a Sunday: six rows.
        {2026,
         2,
         1,
         6,
         31,
         "2026-02-23",
         "2026-04-05",
         {"f1=2026-02-23", "f2=2026-02-24", "f3=2026-02-25", "f4=2026-02-26", "f5=2026-02-27",
          "f6=2026-02-28"},
         "e2=2026-04-01"},
        {2026,
         9,
         1,
         5,
         31,
         "2026-09-28",
         "2026-11-01",
         {"f1=2026-09-28", "f2=2026-09-29", "f3=2026-09-30"},
         "e6=2026-11-01"},
        // A leap year's February has its 29th.
        {2024,
         1,
         1,
         5,
         29,
         "2024-01-29",
         "2024-03-03",
         {"f1=2024-01-29", "f2=2024-01-30", "f3=2024-01-31"},
         "e4=2024-03-01"},
        // 2100 is no leap year; from Sunday its trailing days start with the 1st of March.
        {2100, 1, 1, 4, 28, "2100-02-01", "2100-02-28", {}, {}},
        {2100, 1, 0, 5, 28, "2100-01-31", "2100-03-06", {"f1=2100-01-31"}, "e1=2100-03-01"},
        // January's leading days are December's of the year before.
        {2027,
         0,
         1,
         5,
         31,
         "2026-12-28",
         "2027-01-31",
         {"f1=2026-12-28", "f2=2026-12-29", "f3=2026-12-30", "f4=2026-12-31"},
         {}},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2 from weekday %3")
                         .arg(c.year)
                         .arg(c.month + 1)
                         .arg(c.firstDay)
                         .toStdString());
        // Set before the grid is made, so that the first layout already starts its rows on this
        // weekday.
        calendar::Global::getInstance().firstDayOfWeek = c.firstDay;
        // The 15th is passed on purpose: the layout must depend on the month and not on the day
        // within it.
        const auto grid = makeGrid(Date(c.year, c.month, 15));
        EXPECT_EQ(shown(*grid, Grids::MIDDLE).size(), c.days);
        EXPECT_EQ(grid->cell("d" + QString::number(c.days + 1)), nullptr);
        EXPECT_EQ(day(grid->areaStart), c.areaStart);
        EXPECT_EQ(day(grid->areaEnd), c.areaEnd);
        EXPECT_EQ(shown(*grid, Grids::FRONT), c.leading);
        const QStringList trailing = shown(*grid, Grids::EOF_);
        // With no trailing cells value(0) gives an empty string, which matches an empty
        // firstTrailing.
        EXPECT_EQ(trailing.value(0), c.firstTrailing);
        // 30 px go to the week titles and the rows share the other 590: 118 each for five rows,
        // 98.33 for six.
        const double h = (620.0 - 30) / c.rows;
        const auto last = grid->cell("d" + QString::number(c.days));
        EXPECT_DOUBLE_EQ(last->height(), h);
        // The expected top is truncated after each row is added, not once at the end. With six
        // rows of 98.33 the last top is 490 (98, 196, 294, 392, 490), whereas 5 × 98.33 cut once
        // would give 491.
        EXPECT_EQ(last->y(), [&] {
            unsigned top = 0;
            for (int r = 1; r < c.rows; ++r)
                top = unsigned(top + h);
            return double(top);
        }());
        // Leading and trailing cells sit on the first and the last row, beside the month's days.
        if (!trailing.isEmpty()) {
            // A trailing entry reads like "e6=2026-11-01"; the part before the equals sign is the
            // cell's name.
            EXPECT_EQ(grid->cell(trailing[0].section('=', 0, 0))->y(), last->y());
        }
        stage().removeChild(*grid);
    }
}

// Whole-pixel columns leave a strip at the right that belongs to no cell: at 480 wide, 7 × 68 =
// 476 leaves 4 px.
TEST_F(GridsTest, CellsTakeASeventhOfTheWidthTruncatedAndRowTopsAreCutStepByStep)
{
    struct
    {
        double width;
        double height;
        // 480 / 7 = 68.57 is cut to 68. A width of 700 gives 99 and not 100, which fits a factor
        // just below a seventh, like the 0.142857142857 used for the week titles: 700 times that
        // is 99.9999999999.
        unsigned cell;
        QList<double> tops;
    } cases[] = {
        {480, 620, 68, {0, 118, 236, 354, 472}},
        {700, 620, 99, {0, 118, 236, 354, 472}},
        // h = 117.5: 0, 117, 234, 351, 468.
        {480, 617.5, 68, {0, 117, 234, 351, 468}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        setGridSize(c.width, c.height);
        const auto grid = makeGrid(Date(2026, 9, 1)); // October 2026: 5 rows, the 1st on a Thursday
        EXPECT_EQ(grid->width(), c.width);
        EXPECT_EQ(grid->cell("d1")->width(), c.cell);
        // Three leading days, 28 to 30 September, put the 1st in the fourth column.
        EXPECT_EQ(grid->cell("d1")->x(), 3 * c.cell);
        EXPECT_EQ(grid->cell("f1")->x(), 0);
        EXPECT_EQ(grid->cell("d4")->x(), 6 * c.cell); // the Sunday ends the row
        QList<double> tops;
        // One day for each of the five rows: the 1st, then the Mondays.
        for (int d : {1, 5, 12, 19, 26})
            tops << grid->cell("d" + QString::number(d))->y();
        EXPECT_EQ(tops, c.tops);
        // Cell positions are relative to this inner container, so the first row's top of 0 lies
        // TOP below the grid's own top.
        EXPECT_EQ(grid->grids->y(), Grids::TOP);
        stage().removeChild(*grid);
    }
}

// The band and its titles grow with the layout; at 480 they keep the drawn sizes. The title's size is
// the style's grown by the factor, made smaller only as far as its box must to fit into the band; how
// far that is depends on the line height of the installed CJK face, so the size is checked by that
// rule, against a field measured here, and not as one number.
TEST_F(GridsTest, WeekTitlesStartOnMondayAndSpreadBySevenths)
{
    struct
    {
        unsigned width;
        double band;
        double titleY;
        // At 1080 the factor is 1080 / 480 = 2.25. It turns the band of 30 into 67.5, the title's
        // 5 into 11.25 and the font size of 15 into 33.75, expected here as 34.
        double grownSize;
    } cases[] = {
        {480, 30, 5, 15},
        {1080, 67.5, 11.25, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        app::GlobalSet::getInstance().setScale(c.width);
        // The height grows by the same factor as the width, 620 to 1395 at 1080, so the grid keeps
        // its proportions.
        setGridSize(c.width, 620 * c.width / 480.0);
        const auto grid = makeGrid(Date(2026, 9, 1));
        const auto& titles = grid->weekTitle->children();
        // Stops the test here if the count is wrong, because titles are read by index below.
        ASSERT_EQ(titles.size(), 7u);
        QStringList texts;
        for (const auto& t : titles)
            texts << t->name() + u'=' + std::static_pointer_cast<platform::TextField>(t)->text();
        // The digit in the name is the weekday with Sunday as 0, so m0 comes last although its
        // number is the lowest.
        EXPECT_EQ(texts,
                  QStringList({"m1=周一", "m2=周二", "m3=周三", "m4=周四", "m5=周五", "m6=周六", "m0=周日"}));
        const double step = c.width * 0.142857142857;
        const double offset = titles[0]->x();
        EXPECT_EQ(offset, std::trunc((step - titles[0]->width()) / 2));
        // The offset is a whole number but the step is not. At 480 the seventh title starts at 6 ×
        // 68.57 = 411.43 plus the offset, while the seventh column of cells starts at 6 × 68 =
        // 408.
        EXPECT_NEAR(titles[6]->x(), step * 6 + offset, 1e-6);
        EXPECT_EQ(grid->weekTitle->y(), c.titleY);
        EXPECT_EQ(grid->top(), c.band);
        EXPECT_EQ(grid->grids->y(), c.band) << "the cells start under the band";
        const auto first = std::static_pointer_cast<platform::TextField>(titles[0]);
        EXPECT_LE(c.titleY + first->height(), c.band) << "the title fits into the band";
        const platform::TextFormat format = first->defaultTextFormat();
        const double size = format.size.value_or(0);
        EXPECT_GE(size, c.grownSize - 2) << "the fit takes off a pixel or two, not more";
        EXPECT_LE(size, c.grownSize);
        // A reduced size must be the largest that fits, so the same text one pixel bigger has to
        // overflow the band. At the full grown size there is nothing to prove.
        if (size < c.grownSize) {
            platform::TextFormat bigger = format;
            bigger.size = size + 1;
            auto probe = platform::make<platform::TextField>();
            // Auto-sizing makes the probe's height follow its text, which is the height compared
            // with the band.
            probe->setAutoSize(platform::AutoSize::Left);
            probe->setDefaultTextFormat(bigger);
            probe->setText(first->text());
            EXPECT_GT(c.titleY + probe->height(), c.band) << "a pixel bigger would have fitted too";
        }
        stage().removeChild(*grid);
    }
}

// The weekday titles take their style, shrunk to fit the band; a month made after the style or the
// screen changed shows the new style, not one measured for an earlier month.
TEST_F(GridsTest, WeekTitlesFollowTheirStyleIntoTheBand)
{
    QFile shipped(QStringLiteral(BRISLOOM_ASSETS_DIR "/face/default/dvokaStyle.css"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray sheet = shipped.readAll();
    const QByteArray weekText =
        ".weekText {\n    font-family: \"Noto Sans CJK SC\";\n    font-size: 15;\n    color: #8A8580;";
    // Replacing text that isn't there changes nothing, and each sheet would then keep the shipped
    // colour. This check makes sure the colour swap below takes effect.
    ASSERT_TRUE(sheet.contains(weekText));
    TempFolder install;
    int loads = 0;
    // Loads a copy of the sheet with another week title colour, sets the screen width, builds a
    // month and returns the text format of its first title.
    const auto title = [&](const QByteArray& color, unsigned screenWidth) {
        QByteArray styled = sheet;
        styled.replace(weekText, QByteArray(weekText).replace("#8A8580", color));
        // Each load gets a new file name, so a colour that comes back still arrives under a path
        // not used before.
        const QString path = QStringLiteral("face/default/week%1.css").arg(++loads);
        install.write(path, styled);
        platform::Folders::setInstallFolder(install.path());
        bool loaded = false;
        const platform::ScopedConnection done = calendar::GetCSS::getInstance().on(
            platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
        calendar::GetCSS::getInstance().setCssPath(path);
        EXPECT_TRUE(waitFor([&] { return loaded; }));
        // Only the sheet comes from the temporary folder; the shipped assets are back in place
        // before the month is built.
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        app::GlobalSet::getInstance().setScale(screenWidth);
        const auto grid = makeGrid(Date(2026, 9, 1));
        const auto shown = std::static_pointer_cast<platform::TextField>(grid->weekTitle->getChildAt(0));
        stage().removeChild(*grid);
        // The title starts 5 scaled pixels below the band's top, so that much is taken off the
        // room it has: 30 - 5 = 25 at a width of 480.
        EXPECT_LE(shown->height(), grid->top() - app::GlobalSet::getInstance().renewNum(5))
            << "fits the band at " << screenWidth;
        return shown->defaultTextFormat();
    };
    struct Case
    {
        QByteArray color;
        unsigned screenWidth;
        quint32 shown;
    };
    // The colour changes alone, then changes back, then the width changes alone, and last the
    // colour at the new width. A format kept from an earlier month would show up in one of these
    // steps.
    const Case cases[] = {
        {"#8A8580", 480, 0x8A8580},  {"#C04030", 480, 0xC04030},  {"#8A8580", 480, 0x8A8580},
        {"#8A8580", 1080, 0x8A8580}, {"#C04030", 1080, 0xC04030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        const platform::TextFormat format = title(c.color, c.screenWidth);
        EXPECT_EQ(format.color, c.shown);
        EXPECT_EQ(format.font, "Noto Sans CJK SC");
    }
}

TEST_F(GridsTest, ADrawAnnouncesItselfOnTheBus)
{
    const auto grid = makeGrid(Date(2026, 9, 20));
    EXPECT_EQ(log, QStringList({"multiline", "showArea 2026-09-28..2026-11-01", "gridShowEnd"}));
    EXPECT_TRUE(grid->showEnd());
    EXPECT_TRUE(calendar::Global::getInstance().installEnd);
    // The grid was given the 20th but reports the first of the month as its selected date.
    EXPECT_EQ(day(grid->selectDate()), "2026-10-01");
}

// Leading and trailing cells are found under their own month, counted from 0, so 28 September is
// asked for as month 8. The same day and month in another year finds nothing, and neither do
// months outside 0 to 11.
TEST_F(GridsTest, GetGridByDateFindsOnlyAShownCellOfThatMonth)
{
    const auto grid = makeGrid(Date(2026, 9, 1)); // Sep 28 … Nov 1
    struct
    {
        int yy, mm, dd;
        QString cell;
    } cases[] = {
        {2026, 9, 1, "d1"},  {2026, 9, 31, "d31"}, {2026, 8, 28, "f1"}, {2026, 8, 30, "f3"},
        {2026, 10, 1, "e6"}, {2026, 8, 27, ""},    {2026, 10, 2, ""},   {2025, 9, 1, ""},
        {2026, -1, 1, ""},   {2026, 12, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(c.yy).arg(c.mm).arg(c.dd).toStdString());
        const auto found = grid->getGrid(c.yy, c.mm, c.dd);
        EXPECT_EQ(found ? found->name() : QString(), c.cell);
    }
    // A cell this faint counts as not shown when searched by date, yet the lookup by day number on
    // the last line still returns it.
    grid->cell("d5")->setAlpha(0.05);
    EXPECT_EQ(grid->getGrid(2026, 9, 5), nullptr);
    EXPECT_EQ(grid->getGrid(0, 0, 0, {}, 5), grid->cell("d5"));
}

// The 1st covers x from 204 up to but not including 272 and y from 30 up to but not including 148.
// An edge shared by two cells therefore belongs to one cell only, the one to the right or below.
TEST_F(GridsTest, GetGridByPointTakesTheLeftAndTopEdgesButNotTheRightAndBottom)
{
    const auto grid = makeGrid(Date(2026, 9, 1)); // cells 68 wide, 118 high
    struct
    {
        double x, y;
        QString cell;
    } cases[] = {
        {204, 30, "d1"},  {271.9, 147.9, "d1"}, {272, 30, "d2"}, {204, 148, "d8"}, {0, 30, "f1"},
        {475, 510, "e6"}, {476, 510, ""},       {100, 29, ""},   {100, 620, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.x).arg(c.y).toStdString());
        // With a zero date the search goes by the point, given in the grid's own coordinates.
        const auto found = grid->getGrid(0, 0, 0, QPointF(c.x, c.y));
        EXPECT_EQ(found ? found->name() : QString(), c.cell);
    }
    grid->cell("d1")->setAlpha(0.6); // a pressed cell is not found
    EXPECT_EQ(grid->getGrid(0, 0, 0, QPointF(210, 40)), nullptr);
}

// Each set sends gridRefresh at once and restarts the 250 ms wait. The sets come at 0, 100 and 300
// ms, so the one draw is due at 550 ms; timers left running from the first two would have fired at
// 250 and 350.
TEST_F(GridsTest, SelectDateSetsWithin250msGiveOneDrawOfTheLast)
{
    const auto grid = makeGrid(Date(2026, 9, 1));
    // A subset is shown first, so the later draw has something to undo: it must bring back the
    // leading days and the week titles.
    grid->setShowDate(list({1, 2, 3, 4}));
    log.clear();
    grid->setSelectDate(Date(2026, 9, 3));
    advance(100);
    grid->setSelectDate(Date(2026, 9, 9));
    advance(200);
    grid->setSelectDate(Date(2026, 9, 12));
    EXPECT_EQ(log, QStringList({"gridRefresh", "gridRefresh", "gridRefresh"}));
    EXPECT_TRUE(grid->isFourDate) << "the day subset stays until the timer fires";
    advance(249);
    EXPECT_EQ(log.size(), 3);
    advance(1);
    EXPECT_EQ(log.mid(3), QStringList({"multiline", "showArea 2026-09-28..2026-11-01", "gridShowEnd"}));
    EXPECT_FALSE(grid->isFourDate);
    EXPECT_TRUE(grid->showDate().isUndefined());
    EXPECT_TRUE(grid->cell("f1")->visible());
    EXPECT_TRUE(grid->weekTitle->visible());
}

// Up to four days are laid out in two columns. The week titles are hidden and the cells move up
// over their band.
TEST_F(GridsTest, ShowDateListsDaysInTwoColumnsThatFitTheGrid)
{
    setGridSize(480, 620);
    const auto grid = makeGrid(Date(2026, 8, 1)); // September: 30 days
    log.clear();
    // The repeated 2 is removed from this very list, which is why its length is checked after the
    // call.
    Value days = list({1, 2, 2, 3});
    grid->setShowDate(days);
    EXPECT_EQ(days.length(), 3) << "duplicates leave the caller's own list";
    // gridShowEnd comes once for each day placed, so three times here.
    EXPECT_EQ(log, QStringList({"gridRefresh", "multiline", "gridShowEnd", "gridShowEnd", "gridShowEnd"}));
    EXPECT_TRUE(grid->isFourDate);
    EXPECT_FALSE(grid->unline());
    EXPECT_FALSE(grid->weekTitle->visible());
    // Three days in two columns need two rows of 295 px.
    const double h = (620.0 - 30) / 2;
    struct
    {
        QString name;
        // A top of -30 cancels the inner container's offset of 30, so the first row starts at the
        // grid's upper edge.
        double x, y;
    } placed[] = {{"d1", 0, -30}, {"d2", 240, -30}, {"d3", 0, -30 + h}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.name.toStdString());
        const auto c = grid->cell(p.name);
        EXPECT_TRUE(c->visible());
        EXPECT_EQ(c->x(), p.x);
        EXPECT_DOUBLE_EQ(c->y(), p.y);
        EXPECT_EQ(c->width(), 240) << "two columns end at the grid's right edge";
        EXPECT_DOUBLE_EQ(c->height(), h);
    }
    EXPECT_FALSE(grid->cell("d4")->visible());
    EXPECT_EQ(grid->getGrid(2026, 7, 31), nullptr) << "leading cells are hidden";
    EXPECT_EQ(grid->getGrid(2026, 8, 3), grid->cell("d3"));

    log.clear();
    grid->setShowDate(list({1, 2, 3}));
    // This is a new list object with the same days, so lists are compared by content.
    EXPECT_TRUE(log.isEmpty()) << "the same list again";
    // Values that name no day leave the present subset alone and send nothing.
    for (const Value& ignored : {Value::array(), list({}), Value(QString())}) {
        grid->setShowDate(ignored);
        Value blank = Value::array();
        blank.push(Value(QString()));
        grid->setShowDate(blank);
    }
    EXPECT_TRUE(log.isEmpty());

    // September has no 31st: that entry takes no place and sends no event, and the other three are
    // laid out as usual.
    grid->setShowDate(list({28, 29, 30, 31}));
    EXPECT_EQ(grid->cell("d28")->y(), -30);
    EXPECT_EQ(grid->cell("d29")->x(), 240);
    EXPECT_DOUBLE_EQ(grid->cell("d30")->y(), -30 + h);
    EXPECT_EQ(grid->cell("d30")->x(), 0);
    EXPECT_EQ(log.count("gridShowEnd"), 3);
}

TEST_F(GridsTest, ShowDateOfFiveToSevenDaysIsOneRowAndMoreWrapEverySeven)
{
    const auto grid = makeGrid(Date(2026, 8, 1));
    grid->setShowDate(list({3, 4, 5, 6, 7}));
    EXPECT_TRUE(grid->unline());
    EXPECT_FALSE(grid->isFourDate);
    // A single row starts 25 px in, and its columns are the width divided by the number of days,
    // 480 / 5 = 96 apart.
    EXPECT_EQ(grid->cell("d3")->x(), 25);
    EXPECT_EQ(grid->cell("d4")->x(), 25 + 96);
    EXPECT_DOUBLE_EQ(grid->cell("d3")->height(), 590 + 25);

    // Nine days go back to columns of 68 px and take two rows of 295 px, so the 8th starts the
    // second row at -30 + 295 = 265.
    grid->setShowDate(list({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(grid->unline());
    EXPECT_EQ(grid->cell("d7")->x(), 6 * 68);
    EXPECT_EQ(grid->cell("d8")->x(), 0);
    EXPECT_DOUBLE_EQ(grid->cell("d8")->y(), -30 + 590.0 / 2);
}

} // namespace
