/*
 * Exercises a tree of display objects: child order, events on adding and removing, links to the
 * stage, and object lifetime. Listeners write "name:event" entries to a log, and they are mostly
 * registered after the setup so that only the step under test is recorded. Several tests then
 * check both the log and the resulting parent, index or stage. The last one builds a tree full of
 * cross references and requires the live object count to return to where it began.
 */
#include "DisplayFixture.h"
#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"

using namespace platform;
using displaytest::DisplayFixture;
using displaytest::Log;

namespace {

class ContainerTest : public DisplayFixture
{
};

// A container that counts frames, to listen on other objects.
class Ticker : public Container
{
public:
    // Counts each call, whatever the event, so one method can be registered for several event
    // types and targets.
    void onFrame(Event&) { ++ticks; }
    int ticks = 0;
};

TEST_F(ContainerTest, GetChildByNameFindsTheFirstDirectChildByIndex)
{
    auto parent = make<Container>();
    auto first = parent->addChild(rect(QStringLiteral("twin"), 0, 0, 1, 1));
    auto second = parent->addChild(rect(QStringLiteral("twin"), 0, 0, 1, 1));
    // A third child with a child of its own, to show that the search does not go down into nested
    // containers.
    auto nested = parent->addChild(make<Container>());
    nested->addChild(rect(QStringLiteral("deep"), 0, 0, 1, 1));

    EXPECT_EQ(parent->getChildByName(QStringLiteral("twin")), first);
    // Both children share a name, so moving the second to the front must change the answer. The
    // match depends on present order, not on order of adding.
    parent->setChildIndex(*second, 0);
    EXPECT_EQ(parent->getChildByName(QStringLiteral("twin")), second);
    EXPECT_EQ(parent->getChildByName(QStringLiteral("deep")), nullptr) << "only direct children";
}

TEST_F(ContainerTest, AddingAPresentChildMovesItOnTopWithoutNewEvents)
{
    auto parent = make<Container>();
    stage->addChild(parent);
    auto a = parent->addChild(rect(QStringLiteral("a"), 0, 0, 1, 1));
    auto b = parent->addChild(rect(QStringLiteral("b"), 0, 0, 1, 1));
    Log log;
    // Registered after the first addition, so an entry in this log could only come from the moves
    // below.
    listen(*a, {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}, log);

    // Adding a present child again moves it from index 0 to 1, which shifts b down to 0. It is a
    // reorder, not a removal followed by an addition.
    parent->addChild(a);

    EXPECT_EQ(parent->getChildIndex(*a), 1);
    EXPECT_EQ(parent->getChildIndex(*b), 0);
    EXPECT_TRUE(log.empty());

    parent->addChildAt(a, 0);
    EXPECT_EQ(parent->getChildAt(0), a);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContainerTest, ReparentingLeavesTheOldParentFirst)
{
    auto from = make<Container>();
    auto to = make<Container>();
    auto child = from->addChild(rect(QStringLiteral("child"), 0, 0, 1, 1));
    Log log;
    listen(*child, {Event::ADDED, Event::REMOVED}, log);

    to->addChild(child);

    // The removal is reported before the addition, and the child ends up in one parent only.
    EXPECT_EQ(log, (Log{"child:removed", "child:added"}));
    EXPECT_EQ(from->numChildren(), 0);
    EXPECT_EQ(child->parent(), to.get());
}

TEST_F(ContainerTest, StageEventsReachTheWholeSubtreeParentsFirst)
{
    auto outer = make<Container>();
    outer->setName(QStringLiteral("outer"));
    auto inner = outer->addChild(make<Container>());
    inner->setName(QStringLiteral("inner"));
    auto leaf = inner->addChild(rect(QStringLiteral("leaf"), 0, 0, 1, 1));
    Log log;
    // The three pointers have different types, so casts to the base class give the list one
    // element type.
    for (DisplayObject* object :
         {static_cast<DisplayObject*>(outer.get()), static_cast<DisplayObject*>(inner.get()),
          static_cast<DisplayObject*>(leaf.get())})
        listen(*object, {Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}, log);
    // Still attached while removedFromStage runs.
    leaf->on(Event::REMOVED_FROM_STAGE, [&](Event&) {
        // Added after the logging listener on the same object, so its entry follows the leaf's
        // own. It checks both ends of the chain: the leaf still finds the stage, and the outer
        // container still has it as parent.
        log.push_back(leaf->stage() == stage.get() && outer->parent() == stage.get() ? "attached"
                                                                                     : "detached");
    });

    stage->addChild(outer);
    EXPECT_EQ(log, (Log{"outer:addedToStage", "inner:addedToStage", "leaf:addedToStage"}));
    EXPECT_EQ(leaf->stage(), stage.get());

    log.clear();
    stage->removeChild(*outer);
    EXPECT_EQ(log,
              (Log{"outer:removedFromStage", "inner:removedFromStage", "leaf:removedFromStage", "attached"}));
    // The links are cleared only after the events have run, and for the whole subtree, not just
    // for the removed container.
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(inner->stage(), nullptr);
}

TEST_F(ContainerTest, AnObjectLeavingTheStageStopsHearingIt)
{
    auto outer = stage->addChild(make<Container>());
    auto leaving = outer->addChild(make<Ticker>());
    auto staying = stage->addChild(make<Ticker>());
    int lambdaHeard = 0;
    const auto lambda = stage->on(Event::RESIZE, [&](Event&) { ++lambdaHeard; });
    // Both tickers register in the same way, so the only difference between them is that one
    // leaves the stage.
    for (Ticker* ticker : {leaving.get(), staying.get()}) {
        stage->addEventListener(Event::RESIZE, ticker, &Ticker::onFrame);
        stage->addEventListener(Event::MOUSE_UP, ticker, &Ticker::onFrame);
    }

    stage->removeChild(*outer);
    stage->setSize(320, 480);
    // The press makes the release a complete click. Each remaining ticker then hears one resize
    // and one release, which gives the 2 below.
    stage->pointerDown(QPointF(1, 1));
    stage->pointerUp(QPointF(1, 1));
    EXPECT_EQ(leaving->ticks, 0) << "it left with its parent";
    EXPECT_EQ(staying->ticks, 2);
    EXPECT_EQ(lambdaHeard, 1) << "a listener without an owner stays";

    // Returning to the stage does not restore the dropped listeners. An object that needs them has
    // to register again.
    stage->addChild(outer);
    stage->setSize(480, 800);
    EXPECT_EQ(leaving->ticks, 0) << "coming back does not bring them back";
}

TEST_F(ContainerTest, OffStageAdditionsSendNoStageEvents)
{
    auto parent = make<Container>();
    auto child = make<Container>();
    Log log;
    // The container has no name set here, so the label for its log entries is passed in.
    listen(*child, {Event::ADDED, Event::ADDED_TO_STAGE}, log, "child");

    parent->addChild(child);

    EXPECT_EQ(log, (Log{"child:added"}));
    EXPECT_EQ(child->stage(), nullptr);
}

TEST_F(ContainerTest, AddedBubblesToTheParent)
{
    auto parent = make<Container>();
    parent->setName(QStringLiteral("parent"));
    Log log;
    listen(*parent, {Event::ADDED, Event::REMOVED}, log);

    // The listeners sit on the parent although the events start at the child, so an entry shows
    // that the event bubbled up.
    auto child = parent->addChild(rect(QStringLiteral("child"), 0, 0, 1, 1));
    parent->removeChild(*child);

    EXPECT_EQ(log, (Log{"parent:added", "parent:removed"}));
}

TEST_F(ContainerTest, InvalidOperationsThrow)
{
    auto parent = make<Container>();
    auto child = parent->addChild(make<Container>());
    auto stranger = rect(QStringLiteral("stranger"), 0, 0, 1, 1);

    EXPECT_THROW(child->addChild(parent), Error) << "a cycle";
    EXPECT_THROW(parent->addChild(parent), Error);
    // With one child, valid insert positions are 0 and 1, so 2 fails. Reading allows only index 0,
    // so 1 fails on the next line.
    EXPECT_THROW(parent->addChildAt(stranger, 2), Error);
    EXPECT_THROW(parent->getChildAt(1), Error);
    EXPECT_THROW(parent->removeChild(*stranger), Error);
    EXPECT_THROW(parent->getChildIndex(*stranger), Error);
    EXPECT_THROW(child->addChild(std::shared_ptr<DisplayObject>(stage)), Error);
    // The failed calls must leave the tree as it was, with the one child still in place.
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST_F(ContainerTest, ReorderingAndRemovingRanges)
{
    auto parent = make<Container>();
    std::vector<std::shared_ptr<Shape>> shapes;
    for (const char* name : {"a", "b", "c", "d", "e"})
        shapes.push_back(parent->addChild(rect(QString::fromLatin1(name), 0, 0, 1, 1)));
    const auto names = [&] {
        std::string out;
        for (const auto& child : parent->children())
            out += child->name().toStdString();
        return out;
    };

    // The index is the place after the move: a goes from 0 to 4, and the others close up to "bcde"
    // before it.
    parent->setChildIndex(*shapes[0], 4);
    EXPECT_EQ(names(), "bcdea");
    parent->setChildIndex(*shapes[0], 1);
    EXPECT_EQ(names(), "bacde");
    // shapes keeps the order of creation, so these are b and e. They trade places and the children
    // between them stay put.
    parent->swapChildren(*shapes[1], *shapes[4]);
    EXPECT_EQ(names(), "eacdb");
    // Both ends are included: indexes 1 to 3 of "eacdb" take out a, c and d.
    parent->removeChildren(1, 3);
    EXPECT_EQ(names(), "eb");
    EXPECT_EQ(shapes[2]->parent(), nullptr);
    parent->removeChildren();
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST_F(ContainerTest, ContainsSelfAndDescendantsOnly)
{
    auto parent = make<Container>();
    auto child = parent->addChild(make<Container>());
    auto grandchild = child->addChild(rect(QStringLiteral("g"), 0, 0, 1, 1));

    EXPECT_TRUE(parent->contains(*parent));
    EXPECT_TRUE(parent->contains(*grandchild));
    // Containment runs downwards only, so a child does not contain its parent.
    EXPECT_FALSE(child->contains(*parent));
}

TEST_F(ContainerTest, RootIsTheStagesChildOnStageAndTheTopOffIt)
{
    auto top = make<Container>();
    auto leaf = top->addChild(make<Container>())->addChild(rect(QStringLiteral("leaf"), 0, 0, 1, 1));
    // Off the stage the root is the topmost ancestor. On the stage it stops one level below the
    // stage, so it is the same object both times.
    EXPECT_EQ(leaf->root(), top.get());
    stage->addChild(top);
    EXPECT_EQ(leaf->root(), top.get());
    EXPECT_EQ(stage->root(), stage.get());
}

TEST_F(ContainerTest, EveryObjectHasAName)
{
    auto a = make<Shape>();
    auto b = make<Shape>();
    EXPECT_TRUE(a->name().startsWith(QStringLiteral("instance")));
    EXPECT_NE(a->name(), b->name());
}

// Parent links, stage links, masks, button states, frames and listeners on each other must not hold one
// another alive.
TEST_F(ContainerTest, ATreeDropsToNoLiveObjects)
{
    // Objects that the fixture has already made count too, so the test compares with this number
    // instead of zero.
    const int before = DisplayObject::liveCount();
    {
        auto parent = stage->addChild(make<Container>());
        auto masked = parent->addChild(box(QStringLiteral("masked"), 0, 0, 10, 10));
        auto mask = parent->addChild(rect(QStringLiteral("mask"), 0, 0, 5, 5));
        masked->setMask(mask);
        auto button = parent->addChild(make<StateButton>());
        auto up = rect(QStringLiteral("up"), 0, 0, 5, 5);
        button->setUpState(up);
        // One shape serves as two states of the button, so the button refers to it twice.
        button->setHitTestState(up);
        auto clip = parent->addChild(make<FrameClip>());
        clip->addFrame({rect(QStringLiteral("f1"), 0, 0, 1, 1)});
        clip->addFrame({rect(QStringLiteral("f2"), 0, 0, 1, 1)});
        clip->play();
        auto ticker = parent->addChild(make<Ticker>());
        // The parent listens on behalf of its child, and the ticker on behalf of itself. If a
        // listener kept its owner alive, each of these would form a cycle.
        parent->addEventListener(Event::ENTER_FRAME, ticker.get(), &Ticker::onFrame);
        ticker->addEventListener(Event::ENTER_FRAME, ticker.get(), &Ticker::onFrame);
        // Focus and the pointer position may leave the stage referring to objects in the tree, so
        // both are set before the tree is dropped.
        stage->setFocus(button.get());
        stage->pointerMove(QPointF(2, 2));
        stage->frame();
        // A single frame gives two ticks, one through each registration.
        EXPECT_EQ(ticker->ticks, 2);
        EXPECT_GT(DisplayObject::liveCount(), before);
        stage->removeChild(*parent);
    }
    // Checked after the block, because the local pointers in it keep the objects alive even after
    // the removal from the stage.
    EXPECT_EQ(DisplayObject::liveCount(), before);
}

} // namespace
