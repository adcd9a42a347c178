/*
 * Checks what one stage frame delivers and when the stage asks for another. The tests call frame()
 * by hand and read the deliveries from a log or a counter: RENDER follows an invalidate(), while
 * ENTER_FRAME goes to its subscribers on every frame. The function given to setFrameRequest counts
 * the requests, and needsFrame() tells whether work is still waiting. The clip tests add a
 * four-frame FrameClip to the same fixture and check how frames choose its children and how
 * playing advances it.
 */
#include "DisplayFixture.h"
#include "platform/core/Error.h"
#include "platform/display/FrameClip.h"

using namespace platform;
using displaytest::DisplayFixture;
using displaytest::Log;

namespace {

// A listener owner that can go away before the objects it listens to.
class Listener : public Trackable
{
public:
    Listener(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void onEvent(Event& event) { m_log.push_back(m_name + ':' + event.type().toStdString()); }

private:
    // Held by reference, so the log has to outlive the listener; the tests declare it first.
    Log& m_log;
    std::string m_name;
};

class FrameTest : public DisplayFixture
{
public:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        stage->setFrameRequest([this] { ++requests; });
    }

    int requests = 0;
};

TEST_F(FrameTest, RenderGoesOutOncePerInvalidateByPriorityThenSubscription)
{
    struct Subscriber
    {
        const char* name;
        int priority;
    };
    // Equal priorities and a negative one are mixed on purpose: ties must keep the order of
    // subscription, and -1 must come after the default 0.
    const std::vector<Subscriber> subscribers = {{"a", 0}, {"b", 5}, {"c", 0}, {"d", -1}, {"e", 5}};
    Log log;
    std::vector<std::shared_ptr<Shape>> shapes;
    for (const Subscriber& s : subscribers) {
        auto shape = stage->addChild(make<Shape>());
        shape->on(
            Event::RENDER, [&log, name = std::string(s.name)](Event&) { log.push_back(name); }, s.priority);
        shapes.push_back(shape);
    }
    // The stage subscribes last, but its priority of 1 puts it between the fives and the zeros.
    // Neither subscription time nor place in the tree outranks priority.
    stage->on(
        Event::RENDER, [&log](Event&) { log.push_back("stage"); }, 1);

    stage->frame();
    EXPECT_TRUE(log.empty()) << "nothing invalidated";

    stage->invalidate();
    stage->invalidate();
    // The counter is not reset in this test, so 1 covers everything since SetUp, including the
    // added shapes and both invalidates.
    EXPECT_EQ(requests, 1);
    stage->frame();
    EXPECT_EQ(log, (Log{"b", "e", "stage", "a", "c", "d"}));

    log.clear();
    stage->frame();
    EXPECT_TRUE(log.empty()) << "one delivery per invalidate";
}

TEST_F(FrameTest, RenderSubscriptionsAreWeak)
{
    Log log;
    auto kept = stage->addChild(make<Shape>());
    auto dropped = stage->addChild(make<Shape>());
    auto offStage = make<Shape>();
    {
        // The listener dies at the end of this block while the shape it subscribed to lives on, so
        // the delivery below must not reach it.
        Listener gone(log, "gone");
        kept->addEventListener(Event::RENDER, &gone, &Listener::onEvent);
    }
    Listener staying(log, "staying");
    kept->addEventListener(Event::RENDER, &staying, &Listener::onEvent);
    dropped->addEventListener(Event::RENDER, &staying, &Listener::onEvent);
    offStage->addEventListener(Event::RENDER, &staying, &Listener::onEvent);
    stage->removeChild(*dropped);
    // This releases the last reference, so here the subscribed object goes and its listener stays,
    // the reverse of the case above.
    dropped.reset();

    stage->invalidate();
    stage->frame();

    EXPECT_EQ(log, (Log{"staying:render"})) << "once: the object that went, the owner that went and the "
                                               "object off the stage are skipped";
}

TEST_F(FrameTest, ListenersAddedDuringADeliveryWaitForTheNext)
{
    Log log;
    auto late = stage->addChild(make<Shape>());
    auto first = stage->addChild(make<Shape>());
    first->on(Event::RENDER, [&](Event&) {
        log.push_back("first");
        // The log has one entry only during the first delivery, so the late listener is added once
        // and the extra invalidate is made once.
        if (log.size() == 1) {
            late->on(Event::RENDER, [&](Event&) { log.push_back("late"); });
            stage->invalidate();
        }
    });

    stage->invalidate();
    stage->frame();
    EXPECT_EQ(log, (Log{"first"}));
    stage->frame();
    EXPECT_EQ(log, (Log{"first", "first", "late"})) << "an invalidate during delivery is for the next frame";
}

TEST_F(FrameTest, EnterFrameReachesEverySubscriberOnTheStageOrOff)
{
    // Each returns the subscriber; `keep` holds what else must stay alive.
    using Place =
        std::function<std::shared_ptr<DisplayObject>(Stage&, std::shared_ptr<DisplayObject> & keep)>;
    struct Case
    {
        const char* name;
        Place place;
    };
    const std::vector<Case> cases = {
        {"on the stage",
         [](Stage& s, auto&) { return std::shared_ptr<DisplayObject>(s.addChild(make<Shape>())); }},
        {"never added", [](Stage&, auto&) { return std::shared_ptr<DisplayObject>(make<Shape>()); }},
        {"in a container off the stage",
         [](Stage&, std::shared_ptr<DisplayObject>& keep) {
             auto parent = make<Container>();
             // The child does not keep its parent alive. Without this reference the container
             // would be gone on return, and the case would no longer test an object inside one.
             keep = parent;
             return std::shared_ptr<DisplayObject>(parent->addChild(make<Shape>()));
         }},
        {"removed from the stage",
         [](Stage& s, auto&) {
             auto shape = s.addChild(make<Shape>());
             s.removeChild(*shape);
             return std::shared_ptr<DisplayObject>(shape);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frames = 0;
        std::shared_ptr<DisplayObject> keep;
        auto object = c.place(*stage, keep);
        // The lambda refers to locals of this loop pass, so the connection is cut before they go
        // out of scope.
        Connection connection = object->on(Event::ENTER_FRAME, [&](Event& e) {
            ++frames;
            EXPECT_EQ(e.target(), object.get());
        });
        stage->frame();
        stage->frame();
        EXPECT_EQ(frames, 2);
        connection.disconnect();
        stage->frame();
        EXPECT_EQ(frames, 2);
        // The first case leaves its shape on the stage; emptying it gives the next case a fresh
        // start.
        stage->removeChildren();
    }
}

TEST_F(FrameTest, AGoneSubscriberIsNeverCalled)
{
    int calls = 0;
    auto shape = make<Shape>();
    shape->on(Event::ENTER_FRAME, [&](Event&) { ++calls; });
    // The shape was never on the stage, so this was its only owner. No connection is cut by hand:
    // the subscription has to end with the object.
    shape.reset();
    stage->frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(FrameTest, TheStageAsksForFramesOnlyWhileSomethingNeedsThem)
{
    // The frame and the clearing use up what SetUp left pending, so each needsFrame() below has a
    // single cause.
    stage->frame();
    stage->clearDirtyTree();
    EXPECT_FALSE(stage->needsFrame());

    requests = 0;
    auto ticker = make<Shape>();
    // The ticker is not on the stage; the subscription alone must make the stage ask for frames,
    // and cutting it must end the need.
    Connection connection = ticker->on(Event::ENTER_FRAME, [](Event&) {});
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(stage->needsFrame());
    connection.disconnect();
    EXPECT_FALSE(stage->needsFrame());

    stage->invalidate();
    EXPECT_TRUE(stage->needsFrame());
    stage->frame();
    EXPECT_FALSE(stage->needsFrame());
}

TEST_F(FrameTest, ResizeChangesTheStageSize)
{
    int resizes = 0;
    stage->on(Event::RESIZE, [&](Event&) { ++resizes; });
    stage->setSize(1080, 1920);
    // The size is already 1080 x 1920, so the second call sends no event.
    stage->setSize(1080, 1920);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage->stageWidth(), 1080);
    EXPECT_EQ(stage->stageHeight(), 1920);
}

// A clip whose frames share objects: a is on frames 1 and 2, c on 3 and 4. Steps between frames
// therefore cover children that stay as well as children that are swapped. Frames count from 1,
// and only 2 and 4 carry labels.
class FrameClipTest : public FrameTest
{
public:
    void SetUp() override
    {
        FrameTest::SetUp();
        clip = stage->addChild(make<FrameClip>());
        a = rect(QStringLiteral("a"), 0, 0, 1, 1);
        b = rect(QStringLiteral("b"), 0, 0, 1, 1);
        c = rect(QStringLiteral("c"), 0, 0, 1, 1);
        clip->addFrame({a});
        clip->addFrame({a, b}, QStringLiteral("two"));
        clip->addFrame({c});
        clip->addFrame({c}, QStringLiteral("four"));
    }

    void TearDown() override
    {
        // The clip and the shapes must be released before the base compares the live object count.
        clip.reset();
        a.reset();
        b.reset();
        c.reset();
        FrameTest::TearDown();
    }

    // Joins the children's names in child order, so a test checks both which objects are shown and
    // how they are stacked.
    std::string shown() const
    {
        std::string names;
        for (const auto& child : clip->children())
            names += child->name().toStdString();
        return names;
    }

    std::shared_ptr<FrameClip> clip;
    std::shared_ptr<Shape> a, b, c;
};

TEST_F(FrameClipTest, FramesShowTheirObjectsAndLabels)
{
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 4);
    EXPECT_EQ(shown(), "a");
    EXPECT_EQ(clip->currentLabel(), "");

    Log log;
    // Listening starts with frame 1 already shown, so the log holds only what the later steps do
    // to a.
    listen(*a, {Event::ADDED, Event::REMOVED}, log);
    clip->gotoAndStop(QStringLiteral("two"));
    EXPECT_EQ(shown(), "ab");
    EXPECT_TRUE(log.empty()) << "an object on both frames stays";

    clip->nextFrame();
    EXPECT_EQ(shown(), "c");
    EXPECT_EQ(clip->currentLabel(), "two") << "the nearest label before";
    EXPECT_EQ(log, (Log{"a:removed"}));
    EXPECT_EQ(a->parent(), nullptr);

    // Going past the end lands on the last frame. nextFrame() there and prevFrame() on frame 1
    // stay put and do not wrap; only playing loops.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(clip->currentLabel(), "four");
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndStop(1);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);

    EXPECT_EQ(clip->currentLabels(),
              (std::vector<FrameLabel>{{QStringLiteral("two"), 2}, {QStringLiteral("four"), 4}}));
    EXPECT_THROW(clip->gotoAndStop(QStringLiteral("missing")), Error);
}

TEST_F(FrameClipTest, PlaysOneFramePerStageFrameAndLoops)
{
    std::vector<int> seen;
    stage->on(Event::ENTER_FRAME, [&](Event&) { seen.push_back(clip->currentFrame()); });
    EXPECT_FALSE(clip->isPlaying());
    stage->frame();

    requests = 0;
    clip->play();
    EXPECT_GE(requests, 1);
    EXPECT_TRUE(stage->needsFrame());
    for (int i = 0; i < 4; ++i)
        stage->frame();
    // The first 1 comes from the frame before play(). After that, the stage's listener sees each
    // number before the clip moves on: 1, 2, 3, 4, and the fourth step wraps back to 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 3, 4}));
    EXPECT_EQ(clip->currentFrame(), 1) << "looped";

    clip->stop();
    stage->frame();
    EXPECT_EQ(clip->currentFrame(), 1);

    clip->gotoAndPlay(QStringLiteral("two"));
    // The label stands for frame 2, and one stage frame moves the clip on to 3.
    stage->frame();
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(FrameClipTest, ChildrenAddedByCodeStayAboveTheFrames)
{
    // Added while frame 1 is shown. Later frames must put their objects below it, so it stays last
    // in the child order.
    auto extra = clip->addChild(rect(QStringLiteral("x"), 0, 0, 1, 1));
    clip->gotoAndStop(2);
    EXPECT_EQ(shown(), "abx");
    clip->gotoAndStop(3);
    EXPECT_EQ(shown(), "cx");
}

TEST_F(FrameClipTest, PlaysOffTheStageToo)
{
    // The test's own pointer keeps the clip alive. Off the stage it must still advance with stage
    // frames, as other ENTER_FRAME subscribers do.
    stage->removeChild(*clip);
    clip->play();
    stage->frame();
    EXPECT_EQ(clip->currentFrame(), 2);
}

} // namespace
