/*
 * Plays a user's session on the home screen with touches and keys, then reads the grid, the bottom
 * bar and the app's singletons to see what came of it. The fixture's constructor starts the app
 * with the first-run intro on top, so each test calls passIntro() before it does anything else.
 * That helper uses fatal assertions, which only return from the helper itself, hence the
 * ASSERT_NO_FATAL_FAILURE around each call. advance() moves the app's time on after a touch; the
 * back-key test also enters the Qt event loop, where a quit can be observed.
 */
#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/BottomMediator.h"
#include "app/view/GridMediator.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/BottomBar.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/help/FirstView.h"
#include "calendar/calendar/Grids.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/WholeAppFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using platform::Date;

// The whole app as the driver starts it, driven by touches and keys as a user would.
class HomeFlowTest : public WholeAppFixture
{
protected:
    // The fixed tap points in this fixture and its tests, such as (360, 740), hold for this screen
    // size only. A fatal failure recorded during construction makes GoogleTest skip the test body.
    HomeFlowTest() { start({480, 800}); }

    // The intro taken off by its own start button, after swiping through its pages.
    void passIntro()
    {
        const auto view = intro();
        ASSERT_TRUE(view);
        // PICTURES caps the swipes, so an intro that never gives up its pager ends in the
        // start-button assertion below, not in an endless loop.
        for (int i = 0; i < app::FirstView::PICTURES && view->pager(); ++i)
            swipe({400, 400}, {80, 400});
        const auto page = std::dynamic_pointer_cast<platform::Container>(
            view->pages()->getChildByName(QStringLiteral("startPage")));
        const auto start = page ? page->getChildByName(app::FirstView::START_BTN) : nullptr;
        ASSERT_TRUE(start) << "the start page is reached by the swipes";
        tapCentre(*start);
        m_headless->advance(1000);
        // The start leads to the new-file screen; its cancel button (bottom right) goes back home.
        EXPECT_TRUE(m_headless->screenshot(QStringLiteral("home-flow-new-file.png")));
        m_headless->tap(360, 740);
        m_headless->advance(1000);
    }
    static QString textOf(const platform::Container& parent, const QString& name)
    {
        // A missing name and a part that is no text field both end as null here, and "(none)" then
        // shows up in the failed comparison.
        const auto field = std::dynamic_pointer_cast<platform::TextField>(find(parent, name));
        return field ? field->text() : QStringLiteral("(none)");
    }
    // The back key pressed inside the app's event loop, which a quit ends with 0.
    bool backQuits()
    {
        // Any value but 0 would do, as 0 is what a quit returns.
        static constexpr int NoQuit = 7;
        // Context object of both timers. When a quit ends the loop first, the second timer may
        // still be pending; it dies with this object and cannot end a later exec().
        QObject scope;
        // Fires once exec() is running, since an exit requested without a running loop has no
        // effect. The inner timer is queued after the key press and ends the loop with 7 if no
        // quit did.
        QTimer::singleShot(0, &scope, [&] {
            m_headless->backKey();
            QTimer::singleShot(0, &scope, [] { QCoreApplication::exit(NoQuit); });
        });
        return QCoreApplication::exec() == 0;
    }
};

TEST_F(HomeFlowTest, TheFirstRunIntroIsSwipedThroughAndItsStartLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(passIntro());
    EXPECT_FALSE(intro()) << "the start button takes the intro off the stage";
    EXPECT_TRUE(app::GlobalFile::getInstance().homePage());
}

TEST_F(HomeFlowTest, MonthsPageBySwipesAndArrowsAndTodayComesBack)
{
    ASSERT_NO_FATAL_FAILURE(passIntro());
    const auto g = grid();
    const auto b = bottom();
    ASSERT_TRUE(g && g->grids() && b && b->prevBtn() && b->nextBtn());
    const QRectF area = g->grids()->getBounds(nullptr);
    // Swipes run along the grid's middle height and start and end 20 pixels inside its edges.
    const double y = area.center().y();
    struct Step
    {
        const char* what;
        Date month;
    };
    // Each step starts from the month the one before it left, so the order matters. From month 9
    // the run goes 10, 9, 8, 9, 10, 9, 8, and "today" brings back 9.
    const std::vector<std::pair<Step, std::function<void()>>> steps{
        {{"swipe left", Date(2026, 10, 1)}, [&] { swipe({area.right() - 20, y}, {area.left() + 20, y}); }},
        {{"swipe right", Date(2026, 9, 1)}, [&] { swipe({area.left() + 20, y}, {area.right() - 20, y}); }},
        {{"swipe right again", Date(2026, 8, 1)}, [&] { swipe({area.left() + 20, y}, {area.right() - 20, y}); }},
        {{"next arrow", Date(2026, 9, 1)}, [&] { tapCentre(*b->nextBtn()); }},
        {{"next arrow again", Date(2026, 10, 1)}, [&] { tapCentre(*b->nextBtn()); }},
        {{"prev arrow", Date(2026, 9, 1)}, [&] { tapCentre(*b->prevBtn()); }},
        {{"prev arrow again", Date(2026, 8, 1)}, [&] { tapCentre(*b->prevBtn()); }},
        {{"today", Date(2026, 9, 1)}, [&] { tapCentre(*find(*b, QStringLiteral("today"))); }},
        {{"prev arrows into the last year", Date(2025, 11, 1)},
         [&] {
             // Ten months back from 9 is -1, which wraps to 11 of the year before.
             for (int i = 0; i < 10; ++i)
                 tapCentre(*b->prevBtn());
         }},
        {{"today from the last year", Date(2026, 9, 1)}, [&] { tapCentre(*find(*b, QStringLiteral("today"))); }},
    };
    for (const auto& [step, act] : steps) {
        SCOPED_TRACE(step.what);
        act();
        // The grid's date is compared whole, so it must stand on the first of the month; for the
        // bar only year and month count.
        EXPECT_EQ(g->grids()->selectDate(), step.month);
        EXPECT_EQ(b->thenDate().fullYear(), step.month.fullYear());
        EXPECT_EQ(b->thenDate().month(), step.month.month());
        EXPECT_EQ(textOf(*b, QStringLiteral("_yearTxt")), QString::number(step.month.fullYear()));
        // The label reads one more than month() returns.
        EXPECT_EQ(textOf(*b, QStringLiteral("_monthTxt")), QString::number(step.month.month() + 1));
    }
}

TEST_F(HomeFlowTest, TheFourDayViewStepsByFourDaysWithTheArrows)
{
    ASSERT_NO_FATAL_FAILURE(passIntro());
    const auto top = [] {
        for (const auto& child : app::GlobalFile::getInstance().homePage()->children())
            if (auto part = std::dynamic_pointer_cast<app::TopBar>(child))
                return part;
        // Spelled out because both returns of the lambda must deduce the same type, which a bare
        // nullptr would not.
        return std::shared_ptr<app::TopBar>();
    }();
    const auto g = grid();
    const auto b = bottom();
    ASSERT_TRUE(top && g && g->grids() && b && b->nextBtn());
    // The menu opens from the top bar's button at its right end.
    m_headless->tap(428, 50);
    m_headless->advance(1000);
    const auto four = find(m_headless->stage(), app::TopBar::FOUR_DATE);
    ASSERT_TRUE(four) << "the menu lists the four-day view";
    tapCentre(*four);
    // The same constant names the menu entry and the mode it sets.
    ASSERT_EQ(app::GlobalSet::getInstance().modeID, app::TopBar::FOUR_DATE);
    // Reads the grid afresh on each call. With nothing shown it stays at -1, and the first check
    // then fails, as it expects -1 + 4 = 3.
    auto firstShown = [&] {
        const auto& shown = g->grids()->showDate();
        return shown.isArray() && shown.length() > 0 ? shown.at(0).toInt32() : -1;
    };
    const int start = firstShown();
    tapCentre(*b->nextBtn());
    EXPECT_EQ(firstShown(), start + 4);
    tapCentre(*b->nextBtn());
    EXPECT_EQ(firstShown(), start + 8);
    tapCentre(*b->prevBtn());
    EXPECT_EQ(firstShown(), start + 4);
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("home-four-days.png")));
}

TEST_F(HomeFlowTest, TheBackKeyTwiceWithinThreeSecondsQuits)
{
    ASSERT_NO_FATAL_FAILURE(passIntro());
    EXPECT_FALSE(backQuits()) << "the first press only warns";
    // The presses are 2000 ms apart on the app's clock, inside the three seconds.
    m_headless->advance(2000);
    EXPECT_TRUE(backQuits());
}

} // namespace
