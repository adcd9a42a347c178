/*
 * Checks what becomes of running tweens when a newer one claims their property or when they are
 * killed. A property of a target belongs to one tween at a time: the newer tween takes it on being
 * made, the older goes on with what it has left, and one left with nothing is dropped without its
 * completion. Completion counts, running() and the target's values after more time has passed tell
 * dropped tweens from finished ones.
 */
#include "TweenFixture.h"

#include <string>

using namespace platform;
using namespace tweentest;

namespace {

class TweenTakeoverTest : public TweenFixture
{
};

// The newer tween moves x from where it was taken over; the older one keeps alpha and still completes.
TEST_F(TweenTakeoverTest, TakingOverOnePropertyKeepsTheOthersRunning)
{
    auto target = shape();
    std::vector<double> olderEnds;
    std::vector<Sample> alphas;
    Tween::to(target, 1, {{"x", 100}, {"alpha", 0}},
              {.ease = QEasingCurve::Linear,
               .onUpdate =
                   [&] {
                       alphas.push_back({elapsed(), target->alpha()});
                   },
               .onComplete = [&] { olderEnds.push_back(elapsed()); }});
    Clock::advance(500);
    // Half of a linear second has passed, so x is near 50. The newer tween has to start from this
    // value, not from 0 or 100.
    const double takenAt = target->x();
    std::vector<Sample> xs;
    Tween::to(target, 1, {{"x", -50}}, {.onUpdate = [&] { xs.push_back({elapsed(), target->x()}); }});

    // Runs to 1500, past the older tween's end at 1000, which losing x must not shift.
    Clock::advance(1000);
    ASSERT_EQ(olderEnds.size(), 1u);
    EXPECT_NEAR(olderEnds[0], 1000, 1e-5);
    EXPECT_EQ(target->alpha(), 0);
    for (const Sample& sample : alphas)
        EXPECT_NEAR(sample.value, 1 - sample.time / 1000, 1e-6) << "at " << sample.time << " ms";

    Clock::advance(500);
    // The newer tween names no ease, so its samples must follow the default curve from takenAt to
    // -50, starting at 500.
    const QEasingCurve expo(QEasingCurve::OutExpo);
    ASSERT_GT(xs.size(), 1u);
    // The last sample is checked separately below: its step may come a hair early and still has to
    // give exactly -50.
    for (const Sample& sample : std::vector<Sample>(xs.begin(), xs.end() - 1))
        EXPECT_NEAR(sample.value,
                    takenAt + (-50 - takenAt) * expo.valueForProgress((sample.time - 500) / 1000), 1e-6)
            << "at " << sample.time << " ms";
    EXPECT_NEAR(xs.back().time, 1500, 1e-5);
    EXPECT_EQ(xs.back().value, -50);
}

// Delays in seconds; in every case both tweens move x of the same target.
struct DropCase
{
    std::string name;
    double olderDelay;
    double newerDelay;
};

// Takeover happens when the newer tween is made, whichever of the two waits out a delay.
TEST_F(TweenTakeoverTest, TweenLeftWithNoPropertyIsDroppedWithItsCompletion)
{
    const std::vector<DropCase> cases = {
        {"older tween running", 0, 0},
        {"older tween still in its delay", 1, 0},
        {"newer tween in its delay", 0, 1},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = shape();
        int olderCompletions = 0;
        int newerCompletions = 0;
        const Tween older = Tween::to(target, 1, {{"x", 100}},
                                      {.delay = c.olderDelay, .onComplete = [&] { ++olderCompletions; }});
        Clock::advance(200);
        // Still 0 in the case where the older tween waits out its delay, and on its way to 100 in
        // the others.
        const double takenAt = target->x();
        const Tween newer = Tween::to(target, 0.5, {{"x", -40}},
                                      {.delay = c.newerDelay, .onComplete = [&] { ++newerCompletions; }});
        EXPECT_FALSE(older.running());
        EXPECT_TRUE(newer.running());

        Clock::advance(c.newerDelay * 1000 - 1);
        EXPECT_EQ(target->x(), takenAt) << "nothing moves x before the newer tween starts";
        // Long enough for the older tween to have finished even after its delay, so a count of 0
        // means that it was dropped and is not merely late.
        Clock::advance(3000);
        EXPECT_EQ(olderCompletions, 0);
        EXPECT_EQ(newerCompletions, 1);
        EXPECT_EQ(target->x(), -40);
    }
}

// A property named "y" and one made from y's member functions are the same property.
TEST_F(TweenTakeoverTest, TweenIsDroppedWhenItsLastPropertyIsTaken)
{
    auto target = shape();
    bool olderCompleted = false;
    const Tween older =
        Tween::to(target, 1, {{"x", 100}, {"y", 100}}, {.onComplete = [&] { olderCompleted = true; }});
    Clock::advance(100);
    // Takes x alone, so the older tween lives on with y until the next takeover.
    Tween::to(target, 1, {{"x", 10}});
    EXPECT_TRUE(older.running());
    Clock::advance(100);
    Tween::to(target, 1, {{{&DisplayObject::y, &DisplayObject::setY}, 20}});
    EXPECT_FALSE(older.running());

    // Brings the clock to 1200, where the last tween ends. The older one would have completed at
    // 1000 had it not been dropped.
    Clock::advance(1000);
    EXPECT_FALSE(olderCompleted);
    EXPECT_EQ(target->x(), 10);
    EXPECT_EQ(target->y(), 20);
}

// Other objects keep their tweens; the same object is found through any of its pointer types.
TEST_F(TweenTakeoverTest, TakeoverStaysWithinTheTarget)
{
    auto target = shape();
    auto other = shape();
    int otherCompletions = 0;
    const Tween older = Tween::to(target, 1, {{"x", 100}});
    Tween::to(other, 1, {{"x", 100}}, {.onComplete = [&] { ++otherCompletions; }});
    Clock::advance(100);

    const std::shared_ptr<DisplayObject> asBase = target;
    Tween::to(asBase, 0.5, {{"x", 0}});
    EXPECT_FALSE(older.running());
    Clock::advance(1000);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(target->x(), 0);
}

// Tweens of the target stop where they are, running or waiting; no completion runs; other targets go on.
TEST_F(TweenTakeoverTest, KillTweensOfStopsAllTweensOfTheTarget)
{
    auto target = shape();
    auto other = shape();
    int completions = 0;
    Tween::to(target, 1, {{"x", 100}}, {.onComplete = [&] { ++completions; }});
    // At 300 this one is still in its delay, so alpha has not moved from 1 when the kill comes.
    Tween::to(target, 1, {{"alpha", 0}}, {.delay = 0.5, .onComplete = [&] { ++completions; }});
    Tween::to(other, 1, {{"x", 100}}, {.onComplete = [&] { ++completions; }});
    Clock::advance(300);
    const double stoppedAt = target->x();

    // The pointer is to the base class while the tweens were made from a Shape pointer; the match
    // has to be on the object.
    Tween::killTweensOf(static_cast<const DisplayObject*>(target.get()));
    EXPECT_FALSE(Tween::isTweening(target.get()));
    EXPECT_TRUE(Tween::isTweening(other.get()));
    Clock::advance(2000);
    EXPECT_EQ(target->x(), stoppedAt);
    EXPECT_EQ(target->alpha(), 1);
    // The one completion is that of the other target's tween.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other->x(), 100);
}

TEST_F(TweenTakeoverTest, HandleKillStopsOnlyItsTween)
{
    auto target = shape();
    bool xCompleted = false;
    bool yCompleted = false;
    Tween xTween = Tween::to(target, 1, {{"x", 100}}, {.onComplete = [&] { xCompleted = true; }});
    // The handle returned here is not kept, and letting it go does not stop the tween.
    Tween::to(target, 1, {{"y", 100}}, {.onComplete = [&] { yCompleted = true; }});
    Clock::advance(300);
    const double stoppedAt = target->x();

    // Leaves x where it stands, without a jump to 100 and without the completion, while the y
    // tween of the same target goes on to its end.
    xTween.kill();
    EXPECT_FALSE(xTween.running());
    EXPECT_TRUE(Tween::isTweening(target.get()));
    Clock::advance(1000);
    EXPECT_EQ(target->x(), stoppedAt);
    EXPECT_FALSE(xCompleted);
    EXPECT_TRUE(yCompleted);
    EXPECT_EQ(target->y(), 100);
}

} // namespace
