/*
 * Exercises the history with fake screens that only record what they are told, so its decisions
 * are tested apart from slides. Screens log entries such as `C.removeActive`, the history logs
 * bare `change`, `goBack` or `goHome`, and both share one list, which makes their relative order
 * testable. stack() gives a test a known start, after which it makes a call and compares the log
 * and the titles left. The last tests attach a navigation bar and the back key, which lead to the
 * same steps.
 */
#include "phone/screen/ScreenManage.h"

#include "phone/interfaces/IScreen.h"
#include "phone/screen/NavigationScrBarBase.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using phone::IScreen;
using phone::ScreenManage;
using platform::Event;

namespace {

// An entry that writes what the history tells it to a shared log; its caption is its name.
class FakeScreen : public IScreen
{
public:
    // Keeps a reference to the log, which therefore has to outlive the screen.
    FakeScreen(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}

    void intoActive() override { m_log.append(m_name + ".intoActive"); }
    void hideActive() override { m_log.append(m_name + ".hideActive"); }
    void renewActive() override { m_log.append(m_name + ".renewActive"); }
    bool removeActive(bool nowRemove) override
    {
        m_log.append(m_name + (nowRemove ? ".removeActive(now)" : ".removeActive"));
        // Runs in the middle of the history's step, after the request is logged and before the
        // answer is given, so a test can change the stack at that moment.
        if (whileRemoved)
            whileRemoved();
        return answer;
    }
    const platform::Callback<void()>& callRemove() const override { return m_callRemove; }
    void setCallRemove(platform::Callback<void()> value) override { m_callRemove = std::move(value); }
    bool useBackHide() const override { return false; }
    void setUseBackHide(bool) override {}
    bool holdPage() const override { return m_holdPage; }
    void setHoldPage(bool value) override { m_holdPage = value; }
    bool forceOut() const override { return m_forceOut; }
    void setForceOut(bool value) override { m_forceOut = value; }
    QString caption() const override { return m_name; }
    void setCaption(const QString& value) override { m_name = value; }

    // What removeActive returns. False is a refusal, and the history then leaves the screen where
    // it is.
    bool answer = true;
    std::function<void()> whileRemoved;

private:
    QString m_name;
    QStringList& m_log;
    platform::Callback<void()> m_callRemove;
    bool m_holdPage = false;
    bool m_forceOut = false;
};

// The constructor already provides an empty history with listeners, so a test may begin without
// stack() when it needs the empty state or its own pushes.
class ScreenManageTest : public HeadlessStageFixture
{
protected:
    ScreenManageTest() { freshHistory(); }
    ~ScreenManageTest() override { resetApp(); }

    // The app started anew, its history heard.
    void freshHistory()
    {
        // Cleared first so that, however often stack() comes through here, one connection for each
        // type remains and no event is logged twice.
        m_heard.clear();
        resetApp();
        for (const QString& type : {Event::CHANGE, ScreenManage::GO_BACK, ScreenManage::GO_HOME})
            m_heard.emplace_back(history().on(type, [this](Event& e) { log.append(e.type()); }));
    }

    static ScreenManage& history() { return ScreenManage::getInstance(); }

    std::shared_ptr<FakeScreen> screen(const QString& name)
    {
        // Stored before it is handed out: the history does not own its entries, and a screen
        // passed straight to pushCache would otherwise be gone after the call.
        m_screens.push_back(std::make_shared<FakeScreen>(name, log));
        return m_screens.back();
    }

    // A new history of the home screen "H" and pages on it; the log starts empty.
    void stack(const QStringList& pages)
    {
        // Resets the history before the screens of the previous stack are destroyed.
        freshHistory();
        m_screens.clear();
        // The home screen has to go first, with the home flag, since an empty history ignores an
        // ordinary push.
        history().pushCache(screen(QStringLiteral("H")), true);
        for (const QString& name : pages)
            history().pushCache(screen(name));
        // Each push above logged a change, and a hideActive for the screen beneath.
        log.clear();
    }

    FakeScreen& named(const QString& name)
    {
        // Looks among the screens this fixture made, whether or not they are still in the history.
        // It returns a reference, so a missing name throws.
        for (const auto& s : m_screens) {
            if (s->caption() == name)
                return *s;
        }
        throw std::logic_error("no such screen");
    }

    // Declared before the screens and connections, hence destroyed after them; both write to it.
    QStringList log;

private:
    std::vector<std::shared_ptr<FakeScreen>> m_screens;
    std::vector<platform::ScopedConnection> m_heard;
};

TEST_F(ScreenManageTest, PushesHideTheScreenBeneathUnlessTheNewOneHoldsThePage)
{
    history().pushCache(screen(QStringLiteral("P")));
    EXPECT_TRUE(log.isEmpty()) << "an empty history takes only a home push";
    EXPECT_EQ(history().currentPage(), nullptr);

    history().pushCache(screen(QStringLiteral("H")), true);
    history().pushCache(screen(QStringLiteral("A")));
    const auto window = screen(QStringLiteral("W"));
    window->setHoldPage(true);
    history().pushCache(window, true);
    // One change for each push: H alone, then A hiding H, then W. A gets no hideActive because W
    // holds the page.
    EXPECT_EQ(log, QStringList({"change", "H.hideActive", "change", "change"}));
    EXPECT_EQ(history().titleList(), QStringList({"H", "A", "W"}));
    EXPECT_EQ(history().currentPage().get(), window.get());

    // A screen already here moves to the top; the one beneath it as it now stands hides.
    log.clear();
    // Pushing the current screen again adds no second entry, but still reports a change.
    history().pushCache(history().currentPage());
    EXPECT_EQ(log, QStringList({"change"})) << "it holds the page";
    log.clear();
    auto& a = named(QStringLiteral("A"));
    // Index 1 of H, A, W is A. Moving it up gives H, W, A, so W is now beneath and is the one told
    // to hide.
    history().pushCache(std::shared_ptr<IScreen>(history().cacheList()[1].lock()));
    EXPECT_EQ(log, QStringList({"W.hideActive", "change"}));
    EXPECT_EQ(history().titleList(), QStringList({"H", "W", "A"}));
    log.clear();
    history().pushCache(history().currentPage());
    // The order is unchanged, yet W is told to hide a second time: the history does not remember
    // that it already was.
    EXPECT_EQ(log, QStringList({"W.hideActive", "change"}));
    EXPECT_EQ(a.caption(), "A");
}

TEST_F(ScreenManageTest, BackRemoveTakesOffTheScreensItCounts)
{
    struct Case
    {
        const char* what;
        // Called only after stack() has rebuilt the screens, so `named` inside it finds those of
        // the current case.
        std::function<void()> back;
        QStringList log;
        QStringList left;
    };
    // The top screen is asked plainly and the others counted are told to go now; then the one
    // uncovered is renewed. From H, A, B, C a count of 2 asks C, sends B off and renews A. 2.9
    // truncates to 2, 0.5 to 0, which does nothing, and 50 stops at H.
    const std::vector<Case> cases = {
        {"one screen",
         [] { history().backRemove(); },
         {"C.removeActive", "B.renewActive", "change"},
         {"H", "A", "B"}},
        {"a count of two",
         [] { history().backRemove(2); },
         {"C.removeActive", "B.removeActive(now)", "A.renewActive", "change"},
         {"H", "A"}},
        {"a count truncated",
         [] { history().backRemove(2.9); },
         {"C.removeActive", "B.removeActive(now)", "A.renewActive", "change"},
         {"H", "A"}},
        {"a count larger than the history ends at home",
         [] { history().backRemove(50); },
         {"C.removeActive", "B.removeActive(now)", "A.removeActive(now)", "H.renewActive", "change"},
         {"H"}},
        {"back until a screen is on top",
         [this] { history().backRemove(named(QStringLiteral("A"))); },
         {"C.removeActive", "B.removeActive(now)", "A.renewActive", "change"},
         {"H", "A"}},
        {"the current screen itself", [this] { history().backRemove(named("C")); }, {}, {"H", "A", "B", "C"}},
        {"a screen not in the history",
         [this] { history().backRemove(*screen(QStringLiteral("X"))); },
         {},
         {"H", "A", "B", "C"}},
        {"a count below one", [] { history().backRemove(0.5); }, {}, {"H", "A", "B", "C"}},
        {"a current screen that refuses",
         [this] {
             // The current screen is asked before the rest, so its refusal ends the step with B
             // untouched and no change reported.
             named(QStringLiteral("C")).answer = false;
             history().backRemove(2);
         },
         {"C.removeActive"},
         {"H", "A", "B", "C"}},
    };
    for (const Case& c : cases) {
        stack({"A", "B", "C"});
        c.back();
        EXPECT_EQ(log, c.log) << c.what;
        EXPECT_EQ(history().titleList(), c.left) << c.what;
    }
}

TEST_F(ScreenManageTest, TheHomeScreenNeverLeaves)
{
    stack({});
    history().backRemove();
    history().backRemove(3);
    history().toHome();
    // Not even goBack or goHome is logged: those belong to a frozen or absent current screen, not
    // to a lone home screen.
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_EQ(history().titleList(), QStringList{"H"});
}

TEST_F(ScreenManageTest, HomeTakesOffEveryScreenNearestFirstAndAsksTheCurrentOneLast)
{
    stack({"A", "B", "C"});
    history().toHome();
    // Unlike backRemove, which asks the current screen first, going home clears the screens
    // beneath before it.
    EXPECT_EQ(log, QStringList({"B.removeActive(now)", "A.removeActive(now)", "C.removeActive",
                                "H.renewActive", "change"}));
    EXPECT_EQ(history().titleList(), QStringList{"H"});

    stack({"A", "B"});
    named(QStringLiteral("B")).answer = false;
    history().toHome();
    // A is already out when B refuses. H is not renewed, since B still covers it, and no change is
    // reported although the stack has become shorter.
    EXPECT_EQ(log, QStringList({"A.removeActive(now)", "B.removeActive"}));
    EXPECT_EQ(history().titleList(), QStringList({"H", "B"})) << "left on top of the home screen";
}

TEST_F(ScreenManageTest, AFrozenCurrentScreenOnlyReports)
{
    // Before any push, the unset `freeze` and the missing current screen compare as equal, so both
    // calls take the frozen path and only report.
    history().backRemove();
    history().toHome();
    EXPECT_EQ(log, QStringList({"goBack", "goHome"})) << "no screen is frozen and none is current";

    stack({"A", "B"});
    history().freeze = history().currentPage();
    history().backRemove();
    history().toHome();
    EXPECT_EQ(log, QStringList({"goBack", "goHome"}));
    EXPECT_EQ(history().titleList(), QStringList({"H", "A", "B"}));

    // Frozen beneath the top, it does not stop the step.
    log.clear();
    // Index 1 is A, while B is current. Only a match with the current screen blocks a step, and A
    // can still be renewed.
    history().freeze = history().cacheList()[1];
    history().backRemove();
    EXPECT_EQ(log, QStringList({"B.removeActive", "A.renewActive", "change"}));
}

TEST_F(ScreenManageTest, APushOverForcedOutScreensStepsBackOverThemFirst)
{
    stack({"A", "F1", "F2"});
    // Flagged once the stack is built; an ordinary push over a screen already forced out would
    // step back over it.
    named(QStringLiteral("F1")).setForceOut(true);
    named(QStringLiteral("F2")).setForceOut(true);
    const auto forced = screen(QStringLiteral("F3"));
    forced->setForceOut(true);
    history().pushCache(forced);
    EXPECT_EQ(log, QStringList({"F2.hideActive", "change"})) << "a forced-out push stacks";

    log.clear();
    history().pushCache(screen(QStringLiteral("B")));
    // B is not forced out, so the history first steps back past F3, F2 and F1 to A, then pushes.
    // That makes two changes, and A is renewed only to be hidden again by B.
    EXPECT_EQ(log, QStringList({"F3.removeActive", "F2.removeActive(now)", "F1.removeActive(now)",
                                "A.renewActive", "change", "A.hideActive", "change"}));
    EXPECT_EQ(history().titleList(), QStringList({"H", "A", "B"}));
}

// What the leaving screen runs may open another screen before the step ends: the step still takes
// off the screen it asked, and the new one stays on top.
TEST_F(ScreenManageTest, AStepBackTakesOffTheScreenItAskedEvenWhenAnotherWasPushed)
{
    stack({"A", "W"});
    auto& leaving = named(QStringLiteral("W"));
    const auto opened = screen(QStringLiteral("N"));
    // Holding the page keeps W from being told to hide during the nested push.
    opened->setHoldPage(true);
    leaving.whileRemoved = [&] { history().pushCache(opened); };
    history().backRemove();
    // The first change is the nested push of N. W is then taken out from beneath it, and N, now on
    // top, receives the renewal that A would otherwise have had.
    EXPECT_EQ(log, QStringList({"W.removeActive", "change", "N.renewActive", "change"}));
    EXPECT_EQ(history().titleList(), QStringList({"H", "A", "N"}));
}

TEST_F(ScreenManageTest, RemoveCacheTakesAScreenOutWhereItStands)
{
    stack({"A", "B"});
    // A is covered by B, so it goes immediately and no screen has to be renewed.
    EXPECT_TRUE(history().removeCache(named(QStringLiteral("A"))));
    EXPECT_EQ(log, QStringList({"A.removeActive(now)", "change"})) << "the top is left alone";
    EXPECT_EQ(history().titleList(), QStringList({"H", "B"}));

    log.clear();
    // For the current screen the call becomes an ordinary step back, with a plain removeActive and
    // a renewal of the one below.
    EXPECT_TRUE(history().removeCache(named(QStringLiteral("B"))));
    EXPECT_EQ(log, QStringList({"B.removeActive", "H.renewActive", "change"}))
        << "the current one steps back";

    log.clear();
    EXPECT_FALSE(history().removeCache(*screen(QStringLiteral("X"))));
    // True means the screen was found, not that it left: H stays, and nothing is logged.
    EXPECT_TRUE(history().removeCache(named(QStringLiteral("H"))));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(history().titleList(), QStringList{"H"});
}

TEST_F(ScreenManageTest, AScreenThatIsGoneHasLeftTheHistory)
{
    history().pushCache(screen(QStringLiteral("H")), true);
    // Made without screen(), whose list would keep it alive past the reset below.
    auto page = std::make_shared<FakeScreen>(QStringLiteral("P"), log);
    std::weak_ptr<FakeScreen> watch = page;
    history().pushCache(page);
    page.reset();
    EXPECT_TRUE(watch.expired()) << "the history keeps no screen alive";
    EXPECT_EQ(history().titleList(), QStringList{"H"});
    log.clear();
    // The lapsed entry does not count as a screen, so only H is left and the step does nothing.
    history().backRemove();
    EXPECT_TRUE(log.isEmpty());
}

// A bar with a back and a home button of 40 x 40 at (0, 0) and (100, 0).
class TestBar : public phone::NavigationScrBarBase
{
public:
    // Null until init() has created the buttons, and likewise for the back button.
    std::shared_ptr<platform::DisplayObject> homeBtn() const override { return m_home; }
    std::shared_ptr<platform::DisplayObject> backBtn() const override { return m_back; }
    QString homeName() const override { return m_homeName; }
    void setHomeName(const QString& value) override { m_homeName = value; }

protected:
    void init() override
    {
        NavigationScrBarBase::init();
        for (auto* button : {&m_back, &m_home}) {
            *button = platform::make<platform::Container>();
            (*button)->graphics().beginFill(0x417A6B);
            (*button)->graphics().drawRect(0, 0, 40, 40);
            // The drawn square gives a button the area a tap can hit.
            addChild(*button);
        }
        // The back button spans 0 to 40 and the home button 100 to 140, so taps at x 20 and 120
        // each reach just one.
        m_home->setX(100);
    }

private:
    std::shared_ptr<platform::Container> m_back;
    std::shared_ptr<platform::Container> m_home;
    QString m_homeName;
};

TEST_F(ScreenManageTest, ABarFollowsTheHistoryAndDrivesIt)
{
    stack({});
    const auto bar = platform::make<TestBar>();
    history().setBarFace(bar);
    // Attaching the bar already adjusts it to the stack: with only the home screen there is
    // nowhere to go back to.
    EXPECT_FALSE(bar->visible());
    stage().addChild(bar);

    history().pushCache(screen(QStringLiteral("A")));
    history().pushCache(screen(QStringLiteral("B")));
    EXPECT_TRUE(bar->visible());
    log.clear();
    history().setHomeName(QStringLiteral("首页"));
    EXPECT_EQ(bar->homeName(), "首页");

    // Hits the back button, which does what backRemove() does for one screen.
    tap(20, 20);
    EXPECT_EQ(log, QStringList({"B.removeActive", "A.renewActive", "change"}));
    EXPECT_TRUE(bar->visible());
    log.clear();
    // The key takes the same single step as the button, and this one empties the stack down to H,
    // which hides the bar.
    headless().backKey();
    EXPECT_EQ(log, QStringList({"A.removeActive", "H.renewActive", "change"}));
    EXPECT_FALSE(bar->visible()) << "only the home screen is left";

    history().pushCache(screen(QStringLiteral("C")));
    history().pushCache(screen(QStringLiteral("D")));
    log.clear();
    // Hits the home button. C goes first and the current D is asked last, the order of toHome().
    tap(120, 20);
    EXPECT_EQ(log, QStringList({"C.removeActive(now)", "D.removeActive", "H.renewActive", "change"}));

    // A home push hides it; without homeHideBar it is left as it is.
    history().pushCache(screen(QStringLiteral("E")));
    history().pushCache(screen(QStringLiteral("W")), true);
    // The home flag decides here, not the depth: the bar hides although H and E lie beneath W.
    EXPECT_FALSE(bar->visible());
    history().homeHideBar = false;
    // An ordinary push like those of A and B, which made the bar visible; with homeHideBar off it
    // stays hidden.
    history().pushCache(screen(QStringLiteral("F")));
    EXPECT_FALSE(bar->visible());
}

TEST_F(ScreenManageTest, TheBackKeyNeedsAStage)
{
    platform::TraceCapture traces;
    stack({"A"});
    // With no stage to be found, the request fails with a trace and no exception.
    history().setKeyEnabled(true);
    EXPECT_EQ(traces.lines(), QStringList{"键盘事件设置失败"}) << "no bar and no screen on a stage";

    const auto bar = platform::make<TestBar>();
    stage().addChild(bar);
    history().setBarFace(bar);
    // Turned off explicitly, so the step seen after turning it on again can only come from that
    // call.
    history().setKeyEnabled(false);
    headless().backKey();
    EXPECT_TRUE(log.isEmpty());
    history().setKeyEnabled(true);
    headless().backKey();
    EXPECT_EQ(log, QStringList({"A.removeActive", "H.renewActive", "change"}));
}

} // namespace
