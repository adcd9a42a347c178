#include "calendar/calendar/Grid.h"

#include "calendar/calendar/CalendarStage.h"
#include "calendar/calendar/Grids.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using calendar::Global;
using calendar::Grid;
using calendar::Grids;
using platform::Date;

namespace {

class GridTest : public CalendarStage
{
protected:
    static void switches(bool feast, bool jieqi, bool lunar)
    {
        Global& global = Global::getInstance();
        global.useFeast = feast;
        global.useJieqi = jieqi;
        global.useLunar = lunar;
    }
};

TEST_F(GridTest, TitleIsTheDayAndOneLabelByPrecedence)
{
    struct
    {
        int y, m, d;
        bool feast, jieqi, lunar;
        QString title;
    } cases[] = {
        // A lunar and a solar festival on one day, one blank apart.
        {2010, 1, 14, true, true, true, "14 春节 情人节 "},
        // A festival beats a solar term; the solar text keeps its own blanks.
        {2026, 5, 21, true, true, true, "21  父亲节"},
        {2026, 5, 21, false, true, true, "21 夏至"},
        {2026, 5, 21, false, false, true, "21 初七"},
        {2026, 11, 22, true, true, true, "22 冬至"},
        {2026, 11, 22, true, false, true, "22 十四"},
        {2027, 0, 1, true, true, true, "01 元旦 "},
        {2026, 4, 10, true, true, true, "10  母亲节"},
        {2026, 9, 5, true, true, true, "05 廿五"},
        // The first day of a lunar month names the month, a leap month as such.
        {2026, 9, 10, true, true, true, "10 九月"},
        {2023, 2, 22, true, true, true, "22 闰二月"},
        {2023, 2, 23, true, true, true, "23 初二"},
        {2026, 9, 7, false, false, false, "07"},
        {2010, 1, 14, false, false, false, "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3 %4%5%6")
                         .arg(c.y)
                         .arg(c.m + 1)
                         .arg(c.d)
                         .arg(c.feast)
                         .arg(c.jieqi)
                         .arg(c.lunar)
                         .toStdString());
        switches(c.feast, c.jieqi, c.lunar);
        const auto grid = platform::make<Grids>(Date(c.y, c.m, 1));
        const auto cell = grid->cell("d" + QString::number(c.d));
        EXPECT_EQ(cell->title(), c.title);
        EXPECT_EQ(cell->titleText->text(), c.title);
    }
}

TEST_F(GridTest, DaysOfOtherMonthsReadMonthDashDayAndAreFaint)
{
    const auto grid = platform::make<Grids>(Date(2027, 0, 1));
    const auto december = grid->cell("f4");
    EXPECT_TRUE(december->title().startsWith("12-31 ")) << december->title().toStdString();
    EXPECT_FALSE(december->active());
    EXPECT_EQ(december->titleText->alpha(), 0.5);
    const auto inMonth = grid->cell("d1");
    EXPECT_TRUE(inMonth->active());
    EXPECT_EQ(inMonth->titleText->alpha(), 1);
    EXPECT_NE(december->titleText->defaultTextFormat().color, inMonth->titleText->defaultTextFormat().color);

    // The day list's big header is inactive for every date.
    const auto header = platform::make<Grid>();
    header->isBig = true;
    header->currentGrid = grid;
    header->setDate(Date(2027, 0, 18));
    EXPECT_FALSE(header->active());
    EXPECT_TRUE(header->title().startsWith("1-18 ")) << header->title().toStdString();
}

// The outline's alpha and the fill alphas of body and title band, in drawing order.
QList<double> alphas(const Grid& cell)
{
    QList<double> found;
    for (const platform::GraphicsCommand& command : cell.graphicsIfAny()->commands()) {
        if (const auto* line = std::get_if<platform::gfx::SetLineStyle>(&command); line && line->style)
            found << line->style->alpha;
        if (const auto* fill = std::get_if<platform::gfx::BeginFill>(&command))
            found << std::get<platform::SolidFill>(fill->fill).alpha;
    }
    return found;
}

TEST_F(GridTest, OtherMonthsDrawFaintFromTheFirstDrawAndNoStyleDrawsNothing)
{
    const auto grid = platform::make<Grids>(Date(2026, 9, 1));
    EXPECT_EQ(alphas(*grid->cell("d20")), QList<double>({1, 1, 1}));
    EXPECT_EQ(alphas(*grid->cell("f1")), QList<double>({0.5, 1, 0.5}))
        << "outline and band halved, body kept";

    // A sheet without the cell classes: no box, band or overlay, the title still shows.
    resetApp();
    setGridSize(480, 620);
    TempFolder install;
    install.write("face/default/bare.css", ".gridTitleText { font-size: 13; color: #333333; }");
    platform::Folders::setInstallFolder(install.path());
    bool loaded = false;
    const platform::ScopedConnection done = calendar::GetCSS::getInstance().on(
        platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
    calendar::GetCSS::getInstance().setCssPath("face/default/bare.css");
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    const auto bare = platform::make<Grids>(Date(2026, 9, 1));
    const auto cell = bare->cell("d20");
    EXPECT_TRUE(cell->style.isEmpty());
    EXPECT_TRUE(cell->graphics().empty());
    EXPECT_TRUE(std::static_pointer_cast<platform::Shape>(cell->getChildAt(0))->graphics().empty());
    EXPECT_EQ(cell->title(), "20 十一");
}

TEST_F(GridTest, TodayStandsOutAndHandsOverAtMidnight)
{
    const auto grid = platform::make<Grids>(Date(2026, 9, 1)); // now is 14 October, 10:30
    stage().addChild(grid);
    EXPECT_TRUE(grid->cell("d14")->today());
    EXPECT_EQ(grid->cell("d14")->style, calendar::GetCSS::getInstance().styleSheet().getStyle("gridToday"));
    EXPECT_FALSE(grid->cell("d15")->today());
    EXPECT_EQ(grid->cell("d15")->style, calendar::GetCSS::getInstance().styleSheet().getStyle("grid"));

    platform::Clock::advance(13.5 * 3600 * 1000 - 1);
    EXPECT_TRUE(grid->cell("d14")->today());
    platform::Clock::advance(1);
    EXPECT_FALSE(grid->cell("d14")->today());
    EXPECT_TRUE(grid->cell("d15")->today());
    platform::Clock::advance(24 * 3600 * 1000);
    EXPECT_TRUE(grid->cell("d16")->today());
    EXPECT_FALSE(grid->cell("d15")->today());

    // A cell outside any grid's midnight looks again whenever it is dated, the same date included.
    const auto loose = platform::make<Grid>();
    loose->currentGrid = grid;
    loose->setDate(Date(2026, 9, 16, 8));
    EXPECT_TRUE(loose->today());
    setNow(Date(2026, 9, 17, 9));
    loose->setDate(Date(2026, 9, 16));
    EXPECT_FALSE(loose->today());
}

TEST_F(GridTest, SelectionOverlayFollowsTheSwitchAndTheBand)
{
    const auto grid = platform::make<Grids>(Date(2026, 9, 1));
    const auto cell = grid->cell("d20");
    const auto overlay = cell->getChildAt(0);
    EXPECT_FALSE(overlay->visible());
    cell->setSelected(true);
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(overlay->getBounds(cell.get()), QRectF(0, 0, 68, 118));
    cell->drawSel(10, 50); // a band never covers the title: from 20, 40 high
    EXPECT_EQ(overlay->getBounds(cell.get()), QRectF(0, 20, 68, 40));
    cell->drawSel(0, 10);
    EXPECT_TRUE(overlay->getBounds(cell.get()).isEmpty());

    // A hidden overlay is drawn when shown: at the size the cell has then, or as the band set meanwhile.
    cell->setSelected(false);
    cell->setSize(50, 90);
    cell->setSelected(true);
    EXPECT_EQ(overlay->getBounds(cell.get()), QRectF(0, 0, 50, 90));
    cell->setSelected(false);
    cell->setWidth(60);
    cell->drawSel(30, 40);
    cell->setSelected(true);
    EXPECT_EQ(overlay->getBounds(cell.get()), QRectF(0, 30, 60, 40));
    // A shown overlay follows the cell's size at once.
    cell->setHeight(80);
    EXPECT_EQ(overlay->getBounds(cell.get()), QRectF(0, 0, 60, 80));
}

} // namespace
