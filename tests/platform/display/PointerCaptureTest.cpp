/*
 * Checks pointer capture: an owner on the stage hears a press's moves and its release, wherever
 * they happen. A test presses on the stage, calls capturePointer with an owner and a handler, and
 * keeps the returned token. Moves and the release then go to the handler, until the release, the
 * token's end or the owner leaving the stage ends the capture. What is heard goes into a shared
 * log, whose exact order is compared at the end. The clock is virtual throughout, so times are
 * exact.
 */
#include "DisplayFixture.h"
#include "platform/core/Clock.h"

#include <functional>

using namespace platform;
using displaytest::DisplayFixture;
using displaytest::Log;

namespace {

// The cast to int drops fractions, so use whole coordinates in expected entries.
std::string at(const QPointF& point)
{
    return std::to_string(int(point.x())) + ',' + std::to_string(int(point.y()));
}

// Logs what a capture hears, as "tag:move x,y" and "tag:lift x,y".
PointerHandler logging(Log& log, const std::string& tag)
{
    // The tag is copied into the handler, but the log is held by reference and must outlive the
    // capture.
    const auto logAs = [&log, tag](const char* what) {
        return [&log, entry = tag + ':' + what + ' '](const PointerTrack& track) {
            log.push_back(entry + at(track.position));
        };
    };
    return {.moved = logAs("move"), .lifted = logAs("lift")};
}

// stage > panel (0,0 200x200) > owner (0,0 100x100); other (300,300 100x100)
class PointerCaptureTest : public DisplayFixture
{
public:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        // Remembered so that TearDown goes back to the real clock just when that was the one in
        // use before.
        m_clockWasVirtual = Clock::isVirtual();
        Clock::useVirtual();
        panel = stage->addChild(box(QStringLiteral("panel"), 0, 0, 200, 200));
        owner = panel->addChild(box(QStringLiteral("owner"), 0, 0, 100, 100));
        other = stage->addChild(box(QStringLiteral("other"), 300, 300, 100, 100));
    }

    void TearDown() override
    {
        // The fixture's own references go before the base class takes down the rest.
        panel.reset();
        owner.reset();
        other.reset();
        if (!m_clockWasVirtual)
            Clock::useReal();
        DisplayFixture::TearDown();
    }

    // A press on the owner, captured as the owner's own press listener would.
    PointerCapture pressAndCapture(const std::string& tag = "owner")
    {
        // The press has to come first, since a capture without a press under way is inert. The
        // caller must keep the returned token, because dropping it ends the capture.
        stage->pointerDown(QPointF(50, 50));
        return stage->capturePointer(*owner, logging(log, tag));
    }

    std::shared_ptr<Container> panel;
    std::shared_ptr<Container> owner;
    std::shared_ptr<Container> other;
    // SetUp and TearDown leave the log alone, so entries last through a test that calls them
    // itself.
    Log log;

private:
    bool m_clockWasVirtual = false;
};

TEST_F(PointerCaptureTest, HearsMovesAndTheReleaseWhereverTheyHappen)
{
    // The objects under the pointer keep their events from the stage.
    const auto stopMove = other->on(Event::MOUSE_MOVE, [](Event& e) { e.stopPropagation(); });
    const auto stopUp = other->on(Event::MOUSE_UP, [](Event& e) { e.stopPropagation(); });
    const auto stageUp = stage->on(Event::MOUSE_UP, [&](Event&) { log.push_back("stage:mouseUp"); });
    const auto click = owner->on(Event::CLICK, [&](Event&) { log.push_back("owner:click"); });
    const PointerCapture capture = pressAndCapture();
    EXPECT_TRUE(capture.active());

    // These moves land on other, outside the stage's positive range and back on the owner. The
    // owner hears the three of them alike, though other stops its event.
    stage->pointerMove(QPointF(350, 350));
    stage->pointerMove(QPointF(-20, 900));
    stage->pointerMove(QPointF(60, 60));
    stage->pointerUp(QPointF(60, 60));

    EXPECT_EQ(log, (Log{"owner:move 350,350", "owner:move -20,900", "owner:move 60,60", "stage:mouseUp",
                        "owner:lift 60,60", "owner:click"}))
        << "heard after the objects under the pointer, before the click";
    EXPECT_FALSE(capture.active()) << "the lift ends it";

    log.clear();
    // This press is on other, whose mouseUp listener stops the event. That keeps the stage's own
    // entry out of the log too, so the log can be expected empty.
    stage->pointerDown(QPointF(350, 350));
    stage->pointerMove(QPointF(360, 360));
    stage->pointerUp(QPointF(360, 360));
    EXPECT_TRUE(log.empty()) << "the next press is not the owner's";
}

TEST_F(PointerCaptureTest, EndsSilentlyWhenTheOwnerLeavesTheStage)
{
    struct Case
    {
        const char* name;
        std::function<void(PointerCaptureTest&)> leave;
        bool inItsOwnMoveHandler = false;
    };
    const auto removed = [](PointerCaptureTest& t) { t.panel->removeChild(*t.owner); };
    const std::vector<Case> cases = {
        {"removed", removed},
        {"its parent removed", [](auto& t) { t.stage->removeChild(*t.panel); }},
        {"moved to a parent off the stage", [](auto& t) { make<Container>()->addChild(t.owner); }},
        {"removed and added again",
         [](auto& t) {
             // Being back on the stage does not revive the capture: leaving it once was enough.
             t.panel->removeChild(*t.owner);
             t.panel->addChild(t.owner);
         }},
        {"removed by its own move handler", removed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the case a fresh stage and objects. The framework has already run SetUp and will
        // run TearDown at the end, so calling them in this order keeps the pairs balanced.
        TearDown();
        SetUp();
        stage->pointerDown(QPointF(50, 50));
        PointerHandler handler = logging(log, "owner");
        if (c.inItsOwnMoveHandler) {
            // The old handler is copied into logMove before the assignment replaces it, so the
            // move is logged first and the owner leaves while its handler is still running.
            handler.moved = [&, logMove = handler.moved](const PointerTrack& track) {
                logMove(track);
                c.leave(*this);
            };
        }
        const PointerCapture capture = stage->capturePointer(*owner, std::move(handler));
        if (c.inItsOwnMoveHandler)
            stage->pointerMove(QPointF(40, 40));
        else
            c.leave(*this);

        EXPECT_FALSE(capture.active());
        stage->pointerMove(QPointF(30, 30));
        stage->pointerUp(QPointF(30, 30));
        // Neither the later move nor the release may add an entry, not even a lift. The log
        // carries over between cases, so the one case that logs has to stay last.
        EXPECT_EQ(log, c.inItsOwnMoveHandler ? Log{"owner:move 40,40"} : Log{});
    }
}

TEST_F(PointerCaptureTest, SeveralOwnersShareOnePressEachUntilItEnds)
{
    stage->pointerDown(QPointF(50, 50));
    PointerCapture inner = stage->capturePointer(*owner, logging(log, "owner"));
    const PointerCapture outer = stage->capturePointer(*panel, logging(log, "panel"));
    stage->pointerMove(QPointF(60, 60));
    // Ends the owner's share alone. The panel goes on hearing the same press.
    inner.release();
    EXPECT_FALSE(inner.active());
    EXPECT_TRUE(outer.active());
    stage->pointerMove(QPointF(70, 70));
    {
        // Goes out of scope before the next pointer event, so nothing tagged "other" appears in
        // the log.
        const PointerCapture dropped = stage->capturePointer(*other, logging(log, "other"));
    }
    // Taking a new capture into a token ends the one it held.
    PointerCapture reused = stage->capturePointer(*owner, logging(log, "first"));
    reused = stage->capturePointer(*owner, logging(log, "second"));
    stage->pointerUp(QPointF(80, 80));

    // Those still active at the release are called in the order they captured: the panel, then the
    // second capture taken into reused.
    EXPECT_EQ(log, (Log{"owner:move 60,60", "panel:move 60,60", "panel:move 70,70", "panel:lift 80,80",
                        "second:lift 80,80"}));
}

// A helper that is not a display object, as a gesture controller is: it holds the capture and is what
// the handler calls.
class Follower : public Trackable
{
public:
    Follower(Stage& stage, DisplayObject& target, Log& log) : m_log(log)
    {
        // The handlers hold this, so the object must stay at one address. Its token is a member
        // and ends the capture when the follower is destroyed, before the handlers could reach a
        // dead object.
        m_capture = stage.capturePointer(target, {.moved = [this](const PointerTrack&) { heard("move"); },
                                                  .lifted = [this](const PointerTrack&) { heard("lift"); }});
    }

private:
    void heard(const std::string& what) { m_log.push_back("follower:" + what); }

    Log& m_log;
    // Declared after m_log and so destroyed before it.
    PointerCapture m_capture;
};

TEST_F(PointerCaptureTest, NothingRunsForAnOwnerOrHolderThatIsGone)
{
    stage->pointerDown(QPointF(50, 50));
    auto follower = std::make_unique<Follower>(*stage, *owner, log);
    // The first capture drops the other owner while the second awaits its turn.
    auto doomed = stage->addChild(box(QStringLiteral("doomed"), 0, 0, 10, 10));
    // Sets no lifted handler, so the release adds no entry for the panel. By the second move
    // doomed is null, which the check in the handler allows for.
    const PointerCapture first = stage->capturePointer(*panel, {.moved = [&](const PointerTrack&) {
        log.push_back("panel:move");
        if (doomed) {
            stage->removeChild(*doomed);
            doomed.reset();
        }
    }});
    // Taken after the panel's capture, so on the first move the panel's handler runs and removes
    // this owner before its turn comes.
    const PointerCapture second = stage->capturePointer(*doomed, logging(log, "doomed"));
    stage->pointerMove(QPointF(60, 60));
    follower.reset();
    stage->pointerMove(QPointF(70, 70));
    stage->pointerUp(QPointF(70, 70));

    EXPECT_EQ(log, (Log{"follower:move", "panel:move", "panel:move"}));
    EXPECT_FALSE(second.active());
}

TEST_F(PointerCaptureTest, ATokenOutlivingItsStageIsInert)
{
    stage->pointerDown(QPointF(50, 50));
    PointerCapture capture = stage->capturePointer(*owner, logging(log, "owner"));
    panel.reset();
    owner.reset();
    other.reset();
    stage.reset();
    EXPECT_FALSE(capture.active());
    // Must simply do nothing: the stage that the token belonged to no longer exists.
    capture.release();
}

TEST_F(PointerCaptureTest, OnlyAPressUnderWayOnTheStageIsCaptured)
{
    const PointerCapture withoutPress = stage->capturePointer(*owner, logging(log, "early"));
    EXPECT_FALSE(withoutPress.active());
    // Never added to the stage, so it cannot capture even during a press.
    auto offStage = box(QStringLiteral("offStage"), 0, 0, 10, 10);
    stage->pointerDown(QPointF(50, 50));
    const PointerCapture stranger = stage->capturePointer(*offStage, logging(log, "stranger"));
    EXPECT_FALSE(stranger.active());
    stage->pointerUp(QPointF(50, 50));
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerCaptureTest, TheTrackKeepsPressPositionMoveTimeAndFrameDelta)
{
    std::vector<PointerTrack> heard;
    // Copies the track, so heard keeps a snapshot per call, whereas the reference taken from the
    // stage below follows the press as it goes on.
    const auto keep = [&](const PointerTrack& track) { heard.push_back(track); };
    const double pressedAt = Clock::now();
    stage->pointerDown(QPointF(10, 10));
    const PointerCapture capture = stage->capturePointer(*owner, {.moved = keep, .lifted = keep});
    const PointerTrack& track = stage->pointerTrack();
    EXPECT_EQ(track.lastMoveTime, pressedAt);
    EXPECT_EQ(track.frameDelta(), QPointF(0, 0)) << "the press starts the frame's motion";

    Clock::advance(30);
    stage->pointerMove(QPointF(15, 20));
    Clock::advance(5);
    stage->pointerMove(QPointF(16, 22));
    // Measured from the press at (10, 10) to (16, 22), not just from the last move.
    EXPECT_EQ(track.frameDelta(), QPointF(6, 12)) << "both moves of this frame";
    // Starts a new frame from the current position, so the next move counts from (16, 22): to (19,
    // 26) it is (3, 4).
    stage->frame();
    EXPECT_EQ(track.frameDelta(), QPointF(0, 0));
    Clock::advance(20);
    stage->pointerMove(QPointF(19, 26));
    EXPECT_EQ(track.frameDelta(), QPointF(3, 4));
    Clock::advance(50);
    stage->pointerUp(QPointF(40, 40));

    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].position, QPointF(15, 20));
    EXPECT_EQ(heard[0].lastMoveTime, pressedAt + 30);
    const PointerTrack& lift = heard[3];
    EXPECT_EQ(lift.pressPosition, QPointF(10, 10));
    EXPECT_EQ(lift.position, QPointF(40, 40));
    // The moves came 30, 35 and 55 after the press. The release 50 later changes the position but
    // not the move time, so a handler can tell how long the pointer rested.
    EXPECT_EQ(lift.lastMoveTime, pressedAt + 55) << "a release is not a move";
    EXPECT_EQ(Clock::now() - lift.lastMoveTime, 50);
}

} // namespace
