/*
 * Drives sliding frames with hand-advanced time and compares position, visibility, parent and
 * logged events at the start and end of a slide. `frame` builds and watches a frame, and `shown`
 * also attaches it and lets the entry finish. Since taken() empties the log, each comparison
 * covers only what happened since the one before, while reading `log` directly leaves its entries
 * for the next taken().
 */
#include "phone/effect/EffectFrame.h"

#include "phone/effect/EffectZoom.h"
#include "phone/screen/ScreenFixture.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

using phone::EffectFrame;

namespace {

class EffectFrameTest : public ScreenFixture
{
protected:
    // A frame of 480 x 800 (or wider) watched as "F", not yet on the stage.
    std::shared_ptr<EffectFrame> frame(double width = 480, std::shared_ptr<phone::IEffect> effect = {})
    {
        // The drawn rectangle gives the frame its width, which slides measure against, and the
        // start event fires inside addChild, so filling and watching both come before the frame is
        // attached.
        auto made = platform::make<EffectFrame>(QString(), std::move(effect));
        fill(*made, width, 800);
        watch(*made, QStringLiteral("F"));
        return made;
    }

    // On the stage and slid in.
    std::shared_ptr<EffectFrame> shown(double width = 480)
    {
        auto made = frame(width);
        layer->addChild(made);
        advance(500);
        // Drops the two entry events, so the caller's log starts empty.
        taken();
        return made;
    }
};

TEST_F(EffectFrameTest, ReachingTheStageSlidesInFromTheRight)
{
    const auto f = frame();
    layer->addChild(f);
    EXPECT_EQ(taken(), QStringList{"F:effectShow"});
    EXPECT_EQ(f->currentState(), "effectShow");
    EXPECT_EQ(f->x(), 480);
    advance(250);
    // Halfway, only the bounds are checked, which leaves the easing curve free to change.
    EXPECT_GT(f->x(), 0);
    EXPECT_LT(f->x(), 480);
    EXPECT_TRUE(log.isEmpty());
    advance(250);
    EXPECT_EQ(f->x(), 0);
    EXPECT_EQ(taken(), QStringList{"F:effectShowEnd"});
}

TEST_F(EffectFrameTest, HideAndRemoveSlideOutByTheWiderOfFrameAndScreen)
{
    struct Case
    {
        const char* what;
        double width;
        bool remove;
        bool isBack;
        double endX;
        QStringList steps;
    };
    const QStringList hide = {"F:effectHide", "F:effectHideEnd"};
    const QStringList remove = {"F:effectRemove", "F:effectRemoveEnd"};
    // The distance is the larger of frame width and the screen's 480, going right for back and
    // left for forward. A width of 300 going back ends at +480; 600 going forward ends at -600.
    const std::vector<Case> cases = {
        {"hide forward", 480, false, false, -480, hide},
        {"hide back", 480, false, true, 480, hide},
        {"a narrow frame still goes by the screen", 300, false, true, 480, hide},
        {"a wide frame goes by its own width", 600, false, false, -600, hide},
        {"remove forward", 480, true, false, -480, remove},
        {"remove back", 600, true, true, 600, remove},
    };
    for (const Case& c : cases) {
        const auto f = shown(c.width);
        if (c.remove)
            f->removeMe(c.isBack);
        else
            f->startHide(c.isBack);
        // Read without emptying, so that the taken() after the slide still sees the first step
        // along with the end.
        EXPECT_EQ(log, QStringList{c.steps.front()}) << c.what;
        EXPECT_TRUE(f->visible()) << c.what;
        advance(500);
        EXPECT_EQ(taken(), c.steps) << c.what;
        EXPECT_EQ(f->x(), c.endX) << c.what;
        // `remove` doubles as the expected visibility: a removed frame loses its parent but stays
        // visible, a hidden one the reverse.
        EXPECT_EQ(f->visible(), c.remove) << c.what << ": a hidden frame turns invisible";
        EXPECT_EQ(f->parent() == layer.get(), !c.remove) << c.what << ": a removed frame is detached";
        // Hidden frames are still attached and would pile up across the cases.
        layer->removeChildren();
    }
}

TEST_F(EffectFrameTest, ComingBackEntersFromItsOwnWidthOnTheLeft)
{
    const auto f = shown(600);
    f->startHide(false);
    advance(500);
    taken();
    f->startShow(true);
    EXPECT_EQ(f->x(), -600);
    EXPECT_TRUE(f->visible());
    advance(500);
    EXPECT_EQ(f->x(), 0);
    EXPECT_EQ(taken(), QStringList({"F:effectShow", "F:effectShowEnd"}));
}

TEST_F(EffectFrameTest, ANewSlideTakesOverAndTheOldEndNeverComes)
{
    const auto f = shown();
    f->startHide(false);
    advance(200);
    // The hide is 200 into its 500 here. Had its end still come, effectHideEnd would be logged and
    // the frame would finish invisible.
    f->startShow(true);
    advance(500);
    EXPECT_EQ(taken(), QStringList({"F:effectHide", "F:effectShow", "F:effectShowEnd"}));
    EXPECT_EQ(f->x(), 0);
    EXPECT_TRUE(f->visible());

    f->startShow(false);
    advance(100);
    // The same takeover in the other direction: the removal interrupts a show and still runs to
    // its own end, detaching the frame.
    f->removeMe(true);
    advance(500);
    EXPECT_EQ(taken(), QStringList({"F:effectShow", "F:effectRemove", "F:effectRemoveEnd"}));
    EXPECT_EQ(f->parent(), nullptr);
}

TEST_F(EffectFrameTest, ARemovalThatFindsNoParentIsOnlyTraced)
{
    platform::TraceCapture traces;
    const auto f = shown();
    f->setName(QStringLiteral("page"));
    f->removeMe(false);
    // Detached by hand in mid-slide. At the end there is no parent to leave, so effectRemoveEnd is
    // not sent and a trace with the frame's name and class takes its place.
    layer->removeChild(*f);
    advance(500);
    EXPECT_EQ(taken(), QStringList{"F:effectRemove"});
    EXPECT_EQ(traces.lines(),
              QStringList{"对象'page'在动画结束后未找到父级对象做自我移除 所属类：phone::EffectFrame"});
}

TEST_F(EffectFrameTest, TheEffectIsTheHistorysMakersOrTheOneGivenUnlessItIsAFrame)
{
    // Instant: the whole show happens inside the addition.
    const auto zoomed = frame(480, std::make_shared<phone::EffectZoom>());
    layer->addChild(zoomed);
    EXPECT_EQ(taken(), QStringList({"F:effectShow", "F:effectShowEnd"}));
    EXPECT_EQ(zoomed->x(), 0);
    zoomed->startHide();
    EXPECT_EQ(taken(), QStringList({"F:effectHide", "F:effectHideEnd"}));
    EXPECT_FALSE(zoomed->visible());
    zoomed->removeMe();
    EXPECT_EQ(taken(), QStringList({"F:effectRemove", "F:effectRemoveEnd"}));
    EXPECT_EQ(zoomed->parent(), nullptr);

    const auto framed = frame(480, platform::make<EffectFrame>());
    layer->addChild(framed);
    EXPECT_EQ(framed->x(), 480) << "a frame given as the effect is ignored: it slides";
    advance(500);
    taken();

    const auto given = platform::make<EffectFrame>();
    int made = 0;
    history().effectFrame = [&made] {
        ++made;
        return std::make_shared<phone::EffectZoom>();
    };
    const auto ofMaker = frame(480, given);
    // Already 1 before the frame reaches the stage: the maker is asked during construction.
    EXPECT_EQ(made, 1);
    layer->addChild(ofMaker);
    // Both events inside addChild show the zoom at work; a slide would have logged effectShow
    // alone by now.
    EXPECT_EQ(taken(), QStringList({"F:effectShow", "F:effectShowEnd"}));
    // The frame names itself here, even with a zoom doing the transition.
    EXPECT_EQ(ofMaker->effectFrame(), ofMaker);
}

} // namespace
