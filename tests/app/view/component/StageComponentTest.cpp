/*
 * Drives the home screen through its start, its child order, the back key, an alert and the
 * loading indicator, on a headless stage with a simulated clock. A test marks the folders as used
 * before when it wants no intro, builds the home, moves time on with advance and then reads the
 * display tree, the history and the traced tips. Tests that need several starts call restart
 * between them, which keeps the folders and servers but renews the app's state. Back presses go
 * through a real event loop, because quitting shows only in how that loop ends.
 */
#include "app/view/component/StageComponent.h"

#include "_public/_device/DeviceApp.h"
#include "_public/_net/ShippedSkins.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/LoadedTip.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/help/FirstView.h"
#include "app/view/component/help/StartImg.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhWindow.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Make.h"
#include "platform/display/FrameClip.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/text/TextField.h"
#include "support/TipTrace.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using app::GlobalFile;
using app::StageComponent;

namespace {

// The home screen as the app builds it, in folders of the test's own, with the servers on loopback.
class StageComponentTest : protected PageFolders, public ScreenFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_skins.load());
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        // The servers member pointed the app at loopback while the fixture was being constructed,
        // so these are already the loopback bases; restart puts them back.
        m_bases = app::NetPath::builtIn();
    }
    void TearDown() override
    {
        // Tips and slides let go of what they move.
        advance(5000);
        // The screens go while the servers member still exists. Left to the destructors, home
        // would outlive it, since home is declared first and so destroyed last.
        stage().removeChildren();
        home.reset();
        platform::Folders::setInstallFolder({});
    }

    // A new process over the same folders, servers and skins.
    void restart()
    {
        // The old home has to be off the stage and released before the reset, so that it does not
        // live on into the new app state.
        stage().removeChildren();
        home.reset();
        resetApp();
        app::NetPath::setBuiltIn(m_bases);
        m_skins.use();
        // Screen size and current stage are set again after the reset, before a new home is made.
        // The layer was taken off with the other children above, so it is added back before it
        // becomes the current stage.
        phone::PhoneInfo& screen = phone::PhoneInfo::getInstance();
        screen.scrWidth = unsigned(stage().stageWidth());
        screen.scrHeight = unsigned(stage().stageHeight());
        stage().addChild(layer);
        screen.setCurrentStage(layer);
    }

    // Stores an upgrade record holding just an empty root element. Its presence is enough for the
    // next start to count as a later run, without the intro.
    static void markRunBefore()
    {
        pugi::xml_document upFile;
        GlobalFile::getInstance().cacheFile().setUpFile(upFile.append_child("xml"));
    }

    // The watch is set before the home goes on the stage, because the end of its first show is
    // announced during addToStage and would otherwise be missed.
    void startHome()
    {
        home = platform::make<StageComponent>();
        fill(*home, stage().stageWidth(), stage().stageHeight(), 0xF7F5F0);
        watch(*home, QStringLiteral("home"));
        home->addToStage();
    }

    struct Press
    {
        bool quit = false;
        bool prevented = false;
    };

    // The back key pressed inside the app's event loop, which the quit ends.
    Press pressBack()
    {
        // Any code other than 0 will do: a normal quit ends exec with 0, so 7 means that the loop
        // was ended by the timer below and not by the app.
        static constexpr int NoQuit = 7;
        // Context of both timers. A timer still pending when the loop ends is dropped with it, so
        // it cannot fire into a later press or touch the local result.
        QObject scope;
        Press press;
        QTimer::singleShot(0, &scope, [&] {
            press.prevented = headless().backKey() == platform::DefaultAction::Prevented;
            QTimer::singleShot(0, &scope, [] { QCoreApplication::exit(NoQuit); });
        });
        press.quit = QCoreApplication::exec() == 0;
        return press;
    }

    // Counts from the start of the test, not of a case, so callers compare the number before and
    // after a press.
    int quitTips() const { return int(tipsIn(traces).count(StageComponent::QUIT_TIP)); }

    std::shared_ptr<StageComponent> home;
    LoopbackServers servers;
    platform::TraceCapture traces;

private:
    skintest::ShippedSkins m_skins;
    // The loopback servers' bases.
    app::NetPath::Bases m_bases;
};

TEST_F(StageComponentTest, StartSequenceBuildsTheHomeAndShowsTheIntroOnTheFirstRunOnly)
{
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "a later run");
        restart();
        // The servers outlive the restart; without this, the first run's update check would
        // satisfy the count for the later run.
        servers.server.clearRequests();
        if (!firstRun)
            markRunBefore();
        // The splash whose picture has not even been asked for.
        const auto splash = stage().addChildAt(platform::make<app::StartImg>(), 0);
        GlobalFile::getInstance().setStartImg(splash);

        startHome();
        // No time has been advanced yet, so the event must have come within startHome itself.
        EXPECT_EQ(taken(), QStringList{"home:effectShowEnd"}) << "the first show ends at once, unseen";
        EXPECT_EQ(home->x(), 0);
        EXPECT_EQ(history().currentPage(), home);

        GlobalFile& file = GlobalFile::getInstance();
        EXPECT_EQ(file.homePage(), home);
        EXPECT_EQ(file.version, "v" + pub::DeviceApp::getCurrentAppVersion());
        ASSERT_TRUE(home->fileBrow);
        EXPECT_EQ(home->getChildAt(home->numChildren() - 1), home->fileBrow);
        EXPECT_FALSE(splash->parent());

        const auto tipBar = phone::PhoneUI::tipBar();
        ASSERT_TRUE(tipBar);
        EXPECT_GT(stage().getChildIndex(*tipBar), stage().getChildIndex(*layer)) << "above the screens";
        // The cast gives null when something else is topmost, so one lookup serves both runs: an
        // intro on the first, none on the later one.
        const auto intro =
            std::dynamic_pointer_cast<app::FirstView>(stage().getChildAt(stage().numChildren() - 1));
        EXPECT_EQ(intro != nullptr, firstRun);
        if (intro) {
            EXPECT_GT(stage().getChildIndex(*intro), stage().getChildIndex(*tipBar));
            stage().removeChild(*intro);
        }

        // The note file and the update request are checked only after this, as they need not be
        // there when startHome returns.
        settle();
        ASSERT_TRUE(file.currentFile()) << "the drawer opened a note file";
        int checks = 0;
        for (const auto& request : servers.server.requests())
            checks += request.path.endsWith(QLatin1String("update/upPhone.xml"));
        EXPECT_GE(checks, 1) << "the update check starts from the home screen";
    }
}

TEST_F(StageComponentTest, TheDrawerStaysTopmostWhateverIsAdded)
{
    markRunBefore();
    startHome();
    const auto drawer = home->fileBrow;
    const auto first = home->addChild(platform::make<platform::Container>());
    EXPECT_EQ(home->getChildAt(home->numChildren() - 1), drawer);
    home->addChildAt(platform::make<platform::Container>(), 0);
    EXPECT_EQ(home->getChildAt(home->numChildren() - 1), drawer);
    // Deeper additions are not the home screen's own.
    first->addChild(platform::make<platform::Container>());
    // Adding a child that is already there moves it to the top of the others, yet still under the
    // drawer: with n children the drawer is at n-1 and this one at n-2.
    home->addChild(first);
    EXPECT_EQ(home->getChildAt(home->numChildren() - 1), drawer);
    EXPECT_EQ(home->getChildAt(home->numChildren() - 2), first);
}

// Each script runs on a fresh home screen: "back>tip" a press that shows the quit tip, "back>quit" one
// that quits, "back>none" one that does neither, "back>close" one that closes the window; "+ms" lets
// time pass; "page"/"unpage" opens and leaves a full page; "window" shows a window over the home;
// "drawer" opens the drawer. Every back press has its default cancelled.
TEST_F(StageComponentTest, BackKeyClosesTheWindowThenQuitsOnASecondPressWithinTheTip)
{
    struct Case
    {
        const char* name;
        QStringList script;
    };
    // The tip's time includes its last millisecond: a second press after 3000 quits, after 3001 it
    // only shows the tip again. A full page disarms the home, so the tip is needed anew after
    // "unpage", while a window closed in between leaves it armed and the next press quits.
    const std::vector<Case> cases{
        {"twice in a row", {"back>tip", "+1000", "back>quit"}},
        {"just within the tip", {"back>tip", "+3000", "back>quit"}},
        {"after the tip has gone", {"back>tip", "+3001", "back>tip", "+10", "back>quit"}},
        {"a page shown in between", {"back>tip", "page", "back>none", "unpage", "back>tip", "back>quit"}},
        {"the drawer open", {"drawer", "back>none", "back>none"}},
        {"a window over the home", {"window", "back>close", "back>tip", "back>quit"}},
        {"a window over an armed home", {"back>tip", "window", "back>close", "back>quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        markRunBefore();
        startHome();
        // Held outside the step loop, so that a later step can still check or leave what an
        // earlier one opened.
        std::shared_ptr<phone::ScreenCanvas> page;
        std::shared_ptr<phone::PhWindow> window;
        for (const QString& step : c.script) {
            SCOPED_TRACE(step.toStdString());
            if (step.startsWith('+')) {
                advance(step.mid(1).toDouble());
            } else if (step == "page") {
                page = platform::make<phone::ScreenCanvas>();
                page->addToStage();
                advance(600);
            } else if (step == "unpage") {
                history().backRemove();
                advance(600);
            } else if (step == "window") {
                window = platform::make<phone::PhWindow>();
                window->addToStage();
            } else if (step == "drawer") {
                home->fileBrow->isShow = true;
            } else {
                // The part after the sign, so "back>tip" gives "tip". A step that expects "none"
                // or "close" must neither quit nor add a tip.
                const QString expected = step.section('>', 1);
                const int tipsBefore = quitTips();
                const Press press = pressBack();
                EXPECT_TRUE(press.prevented);
                EXPECT_EQ(press.quit, expected == "quit");
                EXPECT_EQ(quitTips() - tipsBefore, expected == "tip" ? 1 : 0);
                if (expected == "close") {
                    // Closing has to take the window out of the history and off the stage as well.
                    EXPECT_NE(history().currentPage(), window);
                    EXPECT_FALSE(window->stage());
                }
            }
        }
        // Longer than the 3000 ms of the quit tip, so no tip is left running into the next case.
        advance(5000);
        stage().removeChildren();
        page.reset();
        window.reset();
    }
}

TEST_F(StageComponentTest, OtherKeysKeepTheirDefault)
{
    markRunBefore();
    startHome();
    EXPECT_EQ(stage().keyDown(platform::Keyboard::BACKSPACE), platform::DefaultAction::Allowed);
    EXPECT_EQ(quitTips(), 0);
}

TEST_F(StageComponentTest, AlertIsRestyledToTheScreen)
{
    markRunBefore();
    startHome();
    // A phone twice the design's width.
    app::GlobalSet::getInstance().setScale(960);
    platform::Value buttons = platform::Value::array();
    for (const char* id : {"enter", "cancel"}) {
        platform::Value record = platform::Value::object();
        record.set(QStringLiteral("label"), QString::fromLatin1(id));
        record.set(QStringLiteral("id"), QString::fromLatin1(id));
        buttons.push(record);
    }
    const auto alert =
        phone::PhAlert::show(QStringLiteral("删除这条记事？"), QStringLiteral("删除提示"), {}, buttons);
    ASSERT_TRUE(alert->btn);
    // The design is 480 wide, so 960 gives a scale of 2: the button's 160 and the text's 44 stand
    // for 80 and 22 at scale 1.
    EXPECT_EQ(alert->btn->height(), 160);
    EXPECT_EQ(alert->contentText->getTextFormat().size, 44);
    // The window scales its own title; restyling it again here would scale it twice.
    const platform::TextField& title = *alert->titleTxt;
    EXPECT_GT(title.getTextFormat().size.value_or(0), 24);
    EXPECT_EQ(title.getTextFormat().size, title.defaultTextFormat().size);
    alert->close();
}

TEST_F(StageComponentTest, LoadingIndicatorSlidesInFromAboveEachTimeItShows)
{
    markRunBefore();
    startHome();
    const auto tip = stage().addChild(platform::make<app::LoadedTip>());
    tip->hide();
    EXPECT_TRUE(tip->visible()) << "nothing to hide before the first show";
    EXPECT_FALSE(tip->face());

    // Cut to whole pixels: a stage 801 high gives 240.3 and so a resting place of 240.
    const double rest = int(stage().stageHeight() * 0.3);
    // The second show comes without a hide in between and must still start from above,
    // transparent. Its 300 ms and the full slide time after the loop together carry it past its
    // end.
    for (const double shownFor : {0.0, 300.0}) {
        SCOPED_TRACE(shownFor);
        tip->show();
        const auto face = tip->face();
        ASSERT_TRUE(face);
        EXPECT_TRUE(face->isPlaying());
        EXPECT_EQ(face->y(), rest - app::LoadedTip::SLIDE_RISE) << "restarts from above";
        EXPECT_EQ(face->alpha(), 0);
        EXPECT_NEAR(face->x() + face->width() / 2, stage().stageWidth() / 2, 1);
        advance(shownFor);
    }
    advance(app::LoadedTip::SLIDE_TIME * 1000);
    EXPECT_EQ(tip->face()->y(), rest);
    EXPECT_EQ(tip->face()->alpha(), 1);

    // On the home this brings up the quit tip, and 700 ms later the picture is taken with both the
    // tip and the loading indicator on show.
    pressBack();
    advance(700);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("home_screen.png")));

    // Hiding keeps the face and only makes it invisible and stops it, unlike before the first
    // show, when there is no face at all.
    tip->hide();
    EXPECT_FALSE(tip->face()->visible());
    EXPECT_FALSE(tip->face()->isPlaying());
}

} // namespace
