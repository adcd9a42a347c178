/*
 * Runs real pages through the shared history and checks that the two agree on who slides which
 * way, in what order events come and which pages stay attached. A navigation call logs its
 * starting events at once; the end events of the slides need advance(500). An empty history
 * accepts only a home page, so tests call home() first, except where that rule or a lacking layer
 * is the subject. page() builds and watches a page, and home() shows a whole stack and discards
 * its log.
 */
#include "phone/screen/ScreenCanvas.h"

#include "phone/screen/ScreenFixture.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

using phone::ScreenCanvas;

namespace {

// Opens the protected navigation to the tests.
class Page : public ScreenCanvas
{
public:
    using ScreenCanvas::backScreen;
    using ScreenCanvas::homeScreen;
    using ScreenCanvas::ScreenCanvas;
};

class ScreenCanvasTest : public ScreenFixture
{
protected:
    // A full-screen page watched under its name, not yet shown.
    std::shared_ptr<Page> page(const QString& name, bool isHome = false)
    {
        // The third argument makes it a home page. Watching comes before addToStage, whose first
        // events would otherwise be missed.
        auto made = platform::make<Page>(QString(), nullptr, isHome);
        fill(*made, 480, 800);
        made->setName(name);
        watch(*made, name);
        return made;
    }

    // The home screen "H" and the pages on it, all slid in; the log starts empty.
    std::shared_ptr<Page> home(const QStringList& pages = {})
    {
        auto h = page(QStringLiteral("H"), true);
        h->addToStage();
        // The pages are added with no time between them, so their slides overlap and the one
        // advance(500) below finishes them all.
        for (const QString& name : pages) {
            m_pages.push_back(page(name));
            m_pages.back()->addToStage();
        }
        advance(500);
        taken();
        return h;
    }

    // Counts from the first page above the home screen: after home({"A", "B", "C"}), index 2 is C,
    // the current one.
    std::shared_ptr<Page> shownPage(int index) const { return m_pages.at(index); }

private:
    // The history holds screens weakly and the layer lets go of removed ones, so this ownership
    // lets a test still inspect a page after it has left.
    std::vector<std::shared_ptr<Page>> m_pages;
};

TEST_F(ScreenCanvasTest, APagePushedOverAPageHidesItAndBackReversesBoth)
{
    const auto h = home();
    const auto p = page(QStringLiteral("P"));
    p->addToStage();
    // All of this happens inside addToStage: the new page starts its show, then the home screen is
    // told to hide and starts sliding, and the history reports last.
    EXPECT_EQ(taken(), QStringList({"P:effectShow", "H:hideActive", "H:effectHide", "history:change"}));
    EXPECT_EQ(p->x(), 480);
    advance(500);
    EXPECT_EQ(taken(), QStringList({"P:effectShowEnd", "H:effectHideEnd"}));
    EXPECT_EQ(p->x(), 0);
    EXPECT_EQ(h->x(), -480);
    EXPECT_FALSE(h->visible());
    EXPECT_EQ(h->parent(), layer.get()) << "a hidden page stays attached";

    p->backScreen();
    // The leaving page is dealt with before the one beneath is renewed, and again the history's
    // change closes the step.
    EXPECT_EQ(taken(), QStringList({"P:removeActive", "P:effectRemove", "H:renewActive", "H:effectShow",
                                    "history:change"}));
    EXPECT_EQ(h->x(), -480) << "it comes back from the left";
    EXPECT_TRUE(h->visible());
    advance(500);
    EXPECT_EQ(taken(), QStringList({"P:effectRemoveEnd", "H:effectShowEnd"}));
    EXPECT_EQ(p->x(), 480);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(h->x(), 0);
    EXPECT_EQ(history().currentPage().get(), static_cast<phone::IScreen*>(h.get()));
}

TEST_F(ScreenCanvasTest, ABackHidePageHidesToTheRightAndComesBackWithIntoActive)
{
    const auto h = home();
    const auto p = page(QStringLiteral("P"));
    // With this set, a back step takes the page out of the history but ends in a hide instead of a
    // removal, so it stays attached, invisible and ready to return.
    p->setUseBackHide(true);
    int removals = 0;
    const platform::Trackable owner;
    p->setCallRemove({&owner, [&removals] { ++removals; }});
    p->addToStage();
    advance(500);
    taken();

    p->backScreen();
    advance(500);
    EXPECT_EQ(taken(), QStringList({"P:removeActive", "P:effectHide", "H:renewActive", "H:effectShow",
                                    "history:change", "P:effectHideEnd", "H:effectShowEnd"}));
    EXPECT_EQ(p->x(), 480);
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(p->parent(), layer.get());
    EXPECT_EQ(removals, 0) << "a hidden page is not removed";

    // Pushes the page onto the history again, which hides the home screen first; the page's own
    // show starts only after the history's change. With addToStage the show comes first.
    p->intoActive();
    EXPECT_EQ(taken(), QStringList({"P:intoActive", "H:hideActive", "H:effectHide", "history:change",
                                    "P:effectShow"}));
    advance(500);
    EXPECT_EQ(taken(), QStringList({"H:effectHideEnd", "P:effectShowEnd"}));
    EXPECT_EQ(p->x(), 0);
    EXPECT_TRUE(p->visible());
}

TEST_F(ScreenCanvasTest, GoingBackDuringASlideTakesItOver)
{
    const auto h = home();
    const auto p = page(QStringLiteral("P"));
    p->addToStage();
    // At 200 of 500 the page is still coming in and the home screen still going out, so the back
    // step has to turn both slides round.
    advance(200);
    taken();
    p->backScreen();
    advance(500);
    EXPECT_EQ(taken(), QStringList({"P:removeActive", "P:effectRemove", "H:renewActive", "H:effectShow",
                                    "history:change", "P:effectRemoveEnd", "H:effectShowEnd"}))
        << "neither the page's show nor the home screen's hide ends";
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(h->x(), 0);
    EXPECT_TRUE(h->visible());
}

TEST_F(ScreenCanvasTest, GoingHomeRemovesThePagesBeneathAtOnce)
{
    const auto h = home({"A", "B", "C"});
    shownPage(1)->setUseBackHide(true);
    QStringList order;
    const platform::Trackable owner;
    shownPage(0)->setCallRemove(
        {&owner, [&] { order.append(shownPage(0)->parent() ? "attached" : "detached"); }});
    shownPage(2)->homeScreen();
    // Pages beneath the top go first, nearest first, then the current page, then the home screen
    // returns. A logs effectRemoveEnd without effectRemove because it is detached with no slide.
    EXPECT_EQ(taken(), QStringList({"B:removeActive", "B:effectHide", "A:removeActive", "A:effectRemoveEnd",
                                    "C:removeActive", "C:effectRemove", "H:renewActive", "H:effectShow",
                                    "history:change"}))
        << "A goes at once with only its end; B, with back-hide, slides out to the right";
    EXPECT_EQ(order, QStringList{"attached"}) << "callRemove runs before the page is detached";
    EXPECT_EQ(shownPage(0)->parent(), nullptr);
    advance(500);
    EXPECT_EQ(taken(), QStringList({"B:effectHideEnd", "C:effectRemoveEnd", "H:effectShowEnd"}));
    // Back-hide holds for a trip home too: B leaves the history but keeps its parent and rests at
    // 480, while the current page C slides out and is detached.
    EXPECT_EQ(shownPage(1)->parent(), layer.get());
    EXPECT_EQ(shownPage(1)->x(), 480);
    EXPECT_EQ(shownPage(2)->parent(), nullptr);
    // Pages get a name here but no caption, so the remaining home screen is listed under the
    // default title.
    EXPECT_EQ(history().titleList(), QStringList{"无标题"});
}

TEST_F(ScreenCanvasTest, RenewingAShownPageDoesNothing)
{
    const auto h = home({"A"});
    // A is on top and in its shown state, so there is nothing to bring back.
    shownPage(0)->renewActive();
    EXPECT_TRUE(log.isEmpty());
    // The home screen was hidden by A, so the same call does slide it in. No history:change
    // follows: renewing alone does not alter the stack.
    h->renewActive();
    advance(500);
    EXPECT_EQ(taken(), QStringList({"H:renewActive", "H:effectShow", "H:effectShowEnd"}));
}

TEST_F(ScreenCanvasTest, AStaticPageSendsItsEventsWithoutMoving)
{
    const auto h = home();
    h->setStaticPage(true);
    const auto p = page(QStringLiteral("P"));
    p->addToStage();
    advance(500);
    // The home screen still hears hideActive, but effectHide is absent and it keeps its place at
    // 0.
    EXPECT_EQ(taken(), QStringList({"P:effectShow", "H:hideActive", "history:change", "P:effectShowEnd"}));
    EXPECT_EQ(h->x(), 0);
    EXPECT_TRUE(h->visible());

    p->backScreen();
    advance(500);
    EXPECT_EQ(taken(),
              QStringList({"P:removeActive", "P:effectRemove", "history:change", "P:effectRemoveEnd"}))
        << "a static page never left its shown state";
}

TEST_F(ScreenCanvasTest, APageShownBeforeTheHomeScreenIsNotInTheHistory)
{
    const auto p = page(QStringLiteral("P"));
    // The answer depends on the history, not on the page: it turns true below once a home screen
    // exists, with nothing done to `p`.
    EXPECT_FALSE(p->isInstallScreen());
    p->addToStage();
    advance(500);
    EXPECT_EQ(taken(), QStringList({"P:effectShow", "P:effectShowEnd"}));
    EXPECT_EQ(history().currentPage(), nullptr);
    QStringList reports;
    // The fixture does not log goBack, so it is heard here. Declared after `reports`, the
    // connection ends before the list it writes to.
    const platform::ScopedConnection heard =
        history().on(phone::ScreenManage::GO_BACK, [&](platform::Event& e) { reports.append(e.type()); });
    p->backScreen();
    EXPECT_EQ(reports, QStringList{"goBack"});
    // With no current page the back step only reports; `p` gets no event and does not slide.
    EXPECT_TRUE(log.isEmpty());

    const auto h = home();
    EXPECT_TRUE(p->isInstallScreen());
}

// The layer moves a child it has to the top without a new arrival: the page neither shows nor pushes
// itself again, and the hook that addToStage arms is not left waiting for a later arrival.
TEST_F(ScreenCanvasTest, AddingAPageThatIsOnTheStageOnlyMovesItToTheTop)
{
    const auto h = home({"A"});
    const auto a = shownPage(0);
    h->addToStage();
    EXPECT_TRUE(log.isEmpty());
    // Index 1 of two children is the top, above A. The history still has its two entries, so no
    // second push took place.
    EXPECT_EQ(layer->getChildIndex(*h), 1);
    EXPECT_EQ(history().titleList().size(), 2);

    // Taken off and put back by hand, it does not show itself: only addToStage arms the hook.
    layer->removeChild(*h);
    layer->addChild(h);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    a->backScreen();
    advance(500);
    taken();
    // The back step detached A, so this is a true arrival again: the hook is armed anew and the
    // page both shows and pushes itself.
    a->addToStage();
    EXPECT_EQ(taken(), QStringList({"A:effectShow", "H:hideActive", "H:effectHide", "history:change"}));
    advance(500);
}

TEST_F(ScreenCanvasTest, AddingToTheStageNeedsTheScreenLayer)
{
    // Undoes the layer set by the fixture, leaving the page no place to go, which addToStage
    // answers with an exception.
    phone::PhoneInfo::getInstance().setCurrentStage(nullptr);
    const auto p = page(QStringLiteral("P"));
    EXPECT_THROW(p->addToStage(), platform::Error);
}

} // namespace
