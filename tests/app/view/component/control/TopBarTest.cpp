/*
 * Drives the home screen's top bar through real taps on a headless stage and checks what the menu
 * does to the grid, the list page, the title and the stored mode. The fixture builds the whole
 * app, keeps pointers to the home screen, grid mediator and bar, and can rebuild all of it over
 * the same storage. Most tests go through choose(), which opens the menu with its button and then
 * taps an entry by name. The menu does not exist until that first opening, so entry() depends on
 * it.
 */
#include "app/view/component/control/TopBar.h"

#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/GridMediator.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/control/MenuList.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/component/part/LocalFileList.h"
#include "app/view/component/part/listMode/ListModeWin.h"
#include "app/view/component/sort/SortManage.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/user/UserData.h"
#include "app/view/component/win/AboutWin.h"
#include "app/view/component/win/GuestBook.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/events/LocalFileEvent.h"
#include "calendar/calendar/CalendarSetup.h"
#include "calendar/calendar/Grids.h"
#include "calendar/events/EventDispatch.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/NoteFileStartFixture.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Trace.h"
#include "platform/core/Trackable.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "support/FakeWebViews.h"
#include "support/TipTrace.h"
#include "webBridge/media/PontivelDisk.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vector>

using app::GlobalFile;
using app::GlobalSet;
using app::MenuList;
using app::TopBar;
using platform::Date;

namespace {

// The app as it starts, on its home screen with the grid mediator's month and the top bar; its state
// record lives in the test's storage folder, so a restart finds what the last run chose.
class TopBarTest : public NoteFileStartTest
{
protected:
    // The clock is set before the app is built because later checks depend on it: the day list
    // {14} and the month starting at Date(2026, 9, 1) both follow from this date.
    void SetUp() override
    {
        calendartest::setNow(Date(2026, 9, 14, 10, 30));
        webBridge::PontivelDisk::setPlatformForTests(webBridge::PontivelDisk::Platform::Desktop);
        ASSERT_NO_FATAL_FAILURE(build());
    }
    void TearDown() override { drop(); }

    // Shared by SetUp and restart(). A failed ASSERT leaves just the function it stands in, so
    // callers wrap this one in ASSERT_NO_FATAL_FAILURE to stop as well instead of using null
    // pointers.
    void build()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        leaveIntro();
        // The home screen the start built, with the grid mediator's month and the top bar.
        home = GlobalFile::getInstance().homePage();
        ASSERT_TRUE(home);
        grid = std::dynamic_pointer_cast<app::GridMediator>(
            app::ApplicationFacade::getInstance().retrieveMediator(app::GridMediator::NAME));
        ASSERT_TRUE(grid);
        bar = homePart<TopBar>();
        ASSERT_TRUE(bar);
        // The menu's lower entries lie over the drawer's strip, which stays on top; the drawer has
        // its own tests.
        home->fileBrow->setVisible(false);
        advance(300);
    }
    // Lets go of the test's shared pointers so that they don't keep the old screen alive while a
    // new process is set up.
    void drop()
    {
        bar.reset();
        grid.reset();
        home.reset();
    }
    // A new process over the same documents and storage.
    void restart()
    {
        drop();
        newProcess();
        ASSERT_NO_FATAL_FAILURE(build());
    }

    std::shared_ptr<platform::DisplayObject> entry(const QString& name) const
    {
        // Needs a menu that has been opened once, since menu() is null before that.
        return bar->menu()->btns()->getChildByName(name);
    }
    void tapAt(const QPointF& at)
    {
        // The wait after the tap gives the screen time to react, so callers can check the result
        // straight away.
        tap(at.x(), at.y());
        advance(800);
    }
    // The bar's own skin: the child holding the menu button.
    std::shared_ptr<platform::Container> barSkin() const
    {
        // The skin is found by its content because its index changes: in list mode the list page
        // takes index 0 below it. Null if no child holds the button.
        for (const auto& child : bar->children()) {
            const auto container = std::dynamic_pointer_cast<platform::Container>(child);
            if (container && container->getChildByName(QStringLiteral("menuBtn")))
                return container;
        }
        return nullptr;
    }
    void openMenu()
    {
        ASSERT_TRUE(barSkin());
        // Bounds are taken in stage coordinates, the same ones tap() uses, so the position stays
        // right wherever the bar lies.
        tapAt(barSkin()->getChildByName(QStringLiteral("menuBtn"))->getBounds(&stage()).center());
        ASSERT_TRUE(bar->menu() && bar->menu()->visible());
    }
    void choose(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(openMenu());
        // The entry is looked up after openMenu(), as the menu may have been made by that very
        // tap.
        tapAt(entry(name)->getBounds(&stage()).center());
    }
    std::shared_ptr<platform::TextField> title() const
    {
        return std::dynamic_pointer_cast<platform::TextField>(
            barSkin()->getChildByName(QStringLiteral("title")));
    }
    // The first object of the kind on the stage that shows, searched depth firs
    template <class T> std::shared_ptr<T> shown() { return shownIn<T>(stage()); }
    // A hidden child is skipped with its whole subtree, so an object inside a closed window is not
    // found even if its own visible flag is set. A child is tested before its descendants, and the
    // result is null when nothing matches.
    template <class T> static std::shared_ptr<T> shownIn(const platform::Container& from)
    {
        for (const auto& child : from.children()) {
            if (!child->visible())
                continue;
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
            if (const auto container = std::dynamic_pointer_cast<platform::Container>(child)) {
                if (auto found = shownIn<T>(*container))
                    return found;
            }
        }
        return nullptr;
    }
    static QList<int> days(const platform::Value& list)
    {
        QList<int> out;
        for (int i = 0; i < list.length(); ++i)
            out.append(list.at(i).toInt32());
        return out;
    }
    // True needs both parts, so a false result proves no more than that one of them is hidden. The
    // list case therefore checks the two separately.
    bool gridShows() const { return grid->grids()->visible() && grid->noteShow()->visible(); }

    // Declared before the pointers below, so it is destroyed after them and outlives the screen
    // objects they hold.
    FakeWebViews m_webViews;
    std::shared_ptr<app::StageComponent> home;
    std::shared_ptr<app::GridMediator> grid;
    std::shared_ptr<TopBar> bar;
};

TEST_F(TopBarTest, AFirstStartShowsTheNewFileAndChoosesNoMode)
{
    const auto file = GlobalFile::getInstance().currentFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(title()->text(), file->fileName() + file->fileSort());
    // The line above would also hold for a wrong file name, so the literal pins the name a first
    // start gives.
    EXPECT_EQ(title()->text(), QStringLiteral("新建日程.qxf"));
    EXPECT_EQ(GlobalSet::getInstance().modeID, QString()) << "the replay ran with the empty stored mode";
    EXPECT_TRUE(grid->grids()->showDate().isUndefined()) << "the whole month stays";
    EXPECT_TRUE(gridShows());
    EXPECT_FALSE(bar->menu()) << "made at the first tap of the menu button";
    ASSERT_TRUE(bar->localFileList());
    EXPECT_EQ(bar->localFileList()->parent(), bar.get());
    EXPECT_TRUE(headless().screenshot(QStringLiteral("topbar.png")));
}

TEST_F(TopBarTest, TheChosenModeIsStoredAndComesBackAfterARestart)
{
    struct Case
    {
        const char* mode;
        // Run twice in each pass, before and after the restart. The lambdas capture the fixture
        // and not its pointers, so the second run looks at the newly built bar and grid.
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"four",
         [this] {
             // Days 1 to 4, although the clock stands on the 14th.
             EXPECT_EQ(days(grid->grids()->showDate()), QList<int>({1, 2, 3, 4}));
             EXPECT_TRUE(gridShows());
             EXPECT_FALSE(bar->listMode());
         }},
        {"list",
         [this] {
             ASSERT_TRUE(bar->listMode()) << "made by the replay";
             EXPECT_EQ(bar->getChildIndex(*bar->listMode()), 0) << "below the bar's skin";
             EXPECT_FALSE(bar->listMode()->detached());
             EXPECT_TRUE(GlobalSet::getInstance().listModeWin.has_value());
             EXPECT_FALSE(grid->grids()->visible());
             EXPECT_FALSE(grid->noteShow()->visible());
         }},
        {"month",
         [this] {
             EXPECT_TRUE(grid->grids()->showDate().isUndefined());
             EXPECT_EQ(grid->grids()->selectDate(), Date(2026, 9, 1));
             EXPECT_TRUE(gridShows());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString mode = QString::fromLatin1(c.mode);
        ASSERT_NO_FATAL_FAILURE(choose(mode));
        EXPECT_FALSE(bar->menu()->visible());
        EXPECT_EQ(GlobalSet::getInstance().modeID, mode);
        EXPECT_EQ(GlobalFile::getInstance().cacheFile().currentMode(), mode);
        // The dimming belongs to the menu object the choice was made in. After the restart below,
        // the menu is made anew and all three modes are at full alpha, though the mode itself was
        // replayed.
        EXPECT_DOUBLE_EQ(entry(mode)->alpha(), MenuList::kModeDim);
        c.check();

        ASSERT_NO_FATAL_FAILURE(restart());
        EXPECT_EQ(GlobalSet::getInstance().modeID, mode) << "replayed from the stored record";
        c.check();
        ASSERT_NO_FATAL_FAILURE(openMenu());
        for (const char* name : {"month", "four", "list"})
            EXPECT_DOUBLE_EQ(entry(QString::fromLatin1(name))->alpha(), 1)
                << "a new menu dims none: " << name;
        // A tap 20 px in from the left and bottom edges closes the menu, so the next pass starts
        // with it hidden.
        tapAt(QPointF(20, stage().stageHeight() - 20));
    }
}

TEST_F(TopBarTest, LeavingListModeDetachesItAndComingBackReattachesTheSameOne)
{
    ASSERT_NO_FATAL_FAILURE(choose("list"));
    // Kept so that the page can still be asked whether it is detached after the mode has changed,
    // and compared with the one that comes back.
    const auto list = bar->listMode();
    ASSERT_TRUE(list);
    ASSERT_NO_FATAL_FAILURE(choose("four"));
    EXPECT_TRUE(list->detached());
    EXPECT_TRUE(gridShows());
    EXPECT_DOUBLE_EQ(entry("four")->alpha(), MenuList::kModeDim);
    EXPECT_DOUBLE_EQ(entry("list")->alpha(), 1);
    ASSERT_NO_FATAL_FAILURE(choose("list"));
    EXPECT_EQ(bar->listMode(), list);
    EXPECT_FALSE(list->detached());
    EXPECT_FALSE(gridShows());

    // Called directly, without the menu. It narrows the grid to the clock's day, 14, and must take
    // the list page away just as a menu choice does.
    bar->callTabSel(TopBar::DATE_DATE);
    EXPECT_EQ(days(grid->grids()->showDate()), QList<int>({14}));
    EXPECT_TRUE(list->detached());
}

// The list page would lie above the menu: it is frozen while the menu shows and shown again after.
TEST_F(TopBarTest, InListModeTheMenuFreezesTheListPageWhileItShows)
{
    ASSERT_NO_FATAL_FAILURE(choose("list"));
    platform::Trackable owner;
    QStringList calls;
    // Set after choosing list mode, because entering that mode installs a hook of its own, which
    // would replace this one. The recorded words show both which callbacks ran and in what order.
    GlobalSet::getInstance().listModeWin = GlobalSet::ListModeHook{
        platform::Callback<void(GlobalSet::IsLock)>(
            &owner,
            [&calls](GlobalSet::IsLock lock) {
                calls.append(lock == GlobalSet::IsLock::Yes ? "freeze lock" : "freeze");
            }),
        platform::Callback<void()>(&owner, [&calls] { calls.append("openLock"); }),
        platform::Callback<void(bool)>(
            &owner, [&calls](bool visible) { calls.append(visible ? "shown" : "hidden"); }),
    };
    ASSERT_NO_FATAL_FAILURE(openMenu());
    // Comparing the whole list also proves that the freeze came once, without the lock, and that
    // nothing was shown again yet.
    EXPECT_EQ(calls, QStringList({"freeze"}));
    tapAt(QPointF(20, stage().stageHeight() - 20));
    EXPECT_FALSE(bar->menu()->visible());
    EXPECT_EQ(calls, QStringList({"freeze", "shown"}));
    // The callbacks refer to locals of this test, so the global hook is cleared before those go
    // out of scope.
    GlobalSet::getInstance().listModeWin.reset();
}

TEST_F(TopBarTest, EachMenuEntryReachesItsScreen)
{
    struct Case
    {
        const char* entry;
        std::function<bool()> reached;
    };
    const std::vector<Case> cases{
        {"passWord",
         [this] {
             const auto win = shown<app::PassWordSet>();
             return win && win->stage();
         }},
        {"sortManage", [this] { return bool(shown<app::SortManage>()); }},
        {"userInto", [this] { return bool(shown<app::UserBox>()); }},
        {"message", [this] { return bool(shown<app::GuestBook>()); }},
        {"about", [this] { return bool(shown<app::AboutWin>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_NO_FATAL_FAILURE(choose(QString::fromLatin1(c.entry)));
        EXPECT_TRUE(c.reached());
        // Starting over removes the screen just opened, so the next entry is tapped on a plain
        // home screen and can't be satisfied by an earlier window.
        ASSERT_NO_FATAL_FAILURE(restart());
    }
}

TEST_F(TopBarTest, TheAccountEntriesFollowTheUser)
{
    app::User& user = app::User::getInstance();
    auto data = std::make_shared<app::UserData>();
    data->usernum = QStringLiteral("10086");
    user.setUserData(data);
    // The tip is read from the trace output, so the capture has to be running before the tap that
    // causes it.
    platform::TraceCapture traces;
    ASSERT_NO_FATAL_FAILURE(choose("userInto"));
    EXPECT_FALSE(shown<app::UserBox>()) << "no login while a user is in";
    EXPECT_TRUE(tipsIn(traces).contains(QStringLiteral("请先退出当前用户：10086")));

    ASSERT_NO_FATAL_FAILURE(choose("userOut"));
    EXPECT_FALSE(user.isInto());
}

TEST_F(TopBarTest, PasswordWithNoOpenFileDoesNothing)
{
    // Cleared after the build, since starting the app opens a new file.
    GlobalFile::getInstance().setCurrentFile(nullptr);
    ASSERT_NO_FATAL_FAILURE(choose("passWord"));
    EXPECT_FALSE(shown<app::PassWordSet>());
}

TEST_F(TopBarTest, ExitQuitsTheApp)
{
    ASSERT_NO_FATAL_FAILURE(openMenu());
    QTimer guard;
    guard.setSingleShot(true);
    // If the tap doesn't quit, exec() would run on without end. After five seconds this ends it
    // with 99, which the check below tells apart from a normal exit with 0.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    const QPointF at = entry("exit")->getBounds(&stage()).center();
    // The tap is queued so that it happens inside exec(); a quit requested before the event loop
    // runs has no effect on it.
    platform::callSoon([this, at] { tap(at.x(), at.y()); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// Only a release on an entry acts: a look-alike name elsewhere under the pointer, or the box's own
// margin, hides the menu and runs nothing.
TEST_F(TopBarTest, AReleaseOutsideTheEntriesOnlyHidesTheMenu)
{
    const auto decoy = platform::make<platform::Container>();
    decoy->setName(QStringLiteral("about"));
    // The filled rectangle gives the decoy an area to aim at. It starts 150 px above the bottom
    // edge and is 100 px high, so its centre is at x 70, 100 px above that edge.
    decoy->graphics().beginFill(0xD0B892);
    decoy->graphics().drawRect(0, 0, 100, 100);
    decoy->graphics().endFill();
    decoy->setX(20);
    decoy->setY(stage().stageHeight() - 150);
    home->addChild(decoy);

    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_TRUE(headless().screenshot(QStringLiteral("topbar-menu.png")));
    tapAt(decoy->getBounds(&stage()).center());
    EXPECT_FALSE(bar->menu()->visible());
    EXPECT_FALSE(shown<app::AboutWin>()) << "a tap on an object merely named like an entry";

    ASSERT_NO_FATAL_FAILURE(openMenu());
    const QRectF box = bar->menu()->getBounds(&stage());
    // Four pixels in from the left and six up from the bottom is still inside the menu's box but
    // beside its entries.
    tapAt(QPointF(box.left() + 4, box.bottom() - 6));
    EXPECT_FALSE(bar->menu()->visible());
    EXPECT_FALSE(shown<app::AboutWin>());
    EXPECT_EQ(GlobalSet::getInstance().modeID, QString());
}

TEST_F(TopBarTest, TheMenuButtonWhileTheMenuShowsKeepsItOpen)
{
    ASSERT_NO_FATAL_FAILURE(openMenu());
    const auto menu = bar->menu();
    // The helper taps the menu button a second time and itself asserts that the menu is visible
    // afterwards, so a button that toggled would fail here.
    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_EQ(bar->menu(), menu) << "made once";
    EXPECT_TRUE(menu->visible());
    const QRectF box = menu->getBounds(&stage());
    EXPECT_NEAR(box.right(), stage().stageWidth() - 5, 1) << "ends 5 px from the right edge";
}

TEST_F(TopBarTest, FileEventsRefreshTheTitleOnlyWithAnOpenFile)
{
    GlobalFile& files = GlobalFile::getInstance();
    files.newFile(QStringLiteral("工作"));
    advance(100);
    EXPECT_EQ(title()->text(), QStringLiteral("工作.qxf"));
    files.setCurrentFile(nullptr);
    // Sent by hand while no file is open, so the bar hears the event but has no name to show and
    // must leave the last title in place.
    calendar::EventDispatch::getInstance().dispatchEvent(
        app::LocalFileEvent(app::LocalFileEvent::CHANGE_FILE));
    EXPECT_EQ(title()->text(), QStringLiteral("工作.qxf"));
}

// The home screen keeps its file drawer above the bar; on a squat screen its strip lies under the
// menu's lowest entry, which must still take the tap.
TEST_F(TopBarTest, TheLowestEntryActsOverTheDrawersStrip)
{
    // build() hides the drawer for the other tests; here it has to be in the way.
    home->fileBrow->setVisible(true);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    const QRectF exitBox = entry("exit")->getBounds(&stage());
    const auto& drawer = home->fileBrow;
    // Shifts the drawer by the distance between the two top edges. With the entry's top at 600 and
    // the drawer's at 700, y changes by -100 and the tops meet.
    drawer->setY(drawer->y() + exitBox.top() - drawer->getBounds(&stage()).top());
    // Without this overlap the tap would reach the entry anyway and the test would prove nothing.
    ASSERT_TRUE(drawer->getBounds(&stage()).contains(exitBox.center()));
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    const QPointF at = exitBox.center();
    // Queued for the event loop and guarded by the timer for the same reasons as in
    // ExitQuitsTheApp.
    platform::callSoon([this, at] { tap(at.x(), at.y()); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the tap quits, not the drawer";
}

} // namespace
