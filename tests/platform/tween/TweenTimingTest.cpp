/*
 * Checks when tweens step, read their start values, end and let go of their targets. A test makes
 * a target, starts a tween with Tween::to, whose duration and delay are in seconds, then moves the
 * clock by hand with Clock::advance, which takes milliseconds, and compares recorded samples,
 * counts and final values. An advance runs the steps due inside it one by one, so callbacks see
 * the times in between. The callbacks use locals of the test by reference; their tweens have ended
 * or been killed by the time it returns.
 */
#include "TweenFixture.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"

#include <optional>
#include <string>

using namespace platform;
using namespace tweentest;

namespace {

class TweenTimingTest : public TweenFixture
{
};

struct EaseCase
{
    std::string name;
    // Empty leaves TweenOptions::ease untouched, so the case measures the default and not a curve
    // the test has named.
    std::optional<QEasingCurve::Type> given;
    QEasingCurve::Type expected;
};

// Every step shows the curve's value at the step's own time; the last one the end value exactly.
TEST_F(TweenTimingTest, StepsFollowTheEasingCurve)
{
    const std::vector<EaseCase> cases = {
        {"default is exponential ease-out", std::nullopt, QEasingCurve::OutExpo},
        {"quadratic ease-out", QEasingCurve::OutQuad, QEasingCurve::OutQuad},
        {"linear", QEasingCurve::Linear, QEasingCurve::Linear},
        {"sine ease-in-out", QEasingCurve::InOutSine, QEasingCurve::InOutSine},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = shape();
        target->setX(20);
        // The clock runs on from case to case, so the second case begins at 1000 ms and sample
        // times must be taken relative to this.
        const double begin = elapsed();
        std::vector<Sample> samples;
        TweenOptions options{.onUpdate = [&] { samples.push_back({elapsed() - begin, target->x()}); }};
        if (c.given)
            options.ease = *c.given;
        Tween::to(target, 1, {{"x", 120}}, options);
        Clock::advance(1000);

        const QEasingCurve curve(c.expected);
        // One second gives 60 frames plus the step at the start. A wrong count has to stop the
        // test, because the code below reads front(), back(), end() - 1 and index 30, which need a
        // filled list.
        ASSERT_EQ(samples.size(), 61u) << "one step at the start and one per frame";
        EXPECT_NEAR(samples.front().time, 0, 1e-5);
        // Takes all but the last sample, which is compared exactly further down and not within a
        // tolerance. For the linear curve the sample at 500 ms must be 20 + 100 * 0.5 = 70.
        for (const Sample& sample : std::vector<Sample>(samples.begin(), samples.end() - 1))
            EXPECT_NEAR(sample.value, 20 + 100 * curve.valueForProgress(sample.time / 1000), 1e-6)
                << "at " << sample.time << " ms";
        EXPECT_NEAR(samples.back().time, 1000, 1e-5);
        EXPECT_EQ(samples.back().value, 120);
        if (c.expected == QEasingCurve::Linear) {
            EXPECT_NEAR(samples[30].time, 500, 1e-5);
            EXPECT_NEAR(samples[30].value, 70, 1e-5) << "halfway";
        }
    }
}

TEST_F(TweenTimingTest, CompletesOnceAtTheEndWithTheEndValuesSet)
{
    auto target = shape();
    // 0.7 + (0.1 - 0.7) is not 0.1 in doubles: the end is set, not computed.
    target->setX(0.7);
    int updates = 0;
    std::vector<Sample> completions;
    double alphaAtCompletion = -1;
    // Half a second is 30 frames, and with the step at the start onUpdate runs 31 times. The
    // completion callback copies both properties, to show that neither is short of its end value
    // when it runs.
    const Tween tween = Tween::to(target, 0.5, {{"x", 0.1}, {"alpha", 0.25}},
                                  {.onUpdate = [&] { ++updates; },
                                   .onComplete =
                                       [&] {
                                           completions.push_back({elapsed(), target->x()});
                                           alphaAtCompletion = target->alpha();
                                       }});
    Clock::advance(499);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(tween.running());

    // Goes far past the end, to 2499 ms. The completion must still carry the time 500, and the
    // surplus must bring no second completion and no further update.
    Clock::advance(2000);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0].time, 500, 1e-5);
    EXPECT_EQ(completions[0].value, 0.1);
    EXPECT_EQ(alphaAtCompletion, 0.25);
    EXPECT_EQ(updates, 31);
    EXPECT_FALSE(tween.running());
    EXPECT_FALSE(Tween::isTweening(target.get()));
}

// The start value is read when the delay is over, so a change during the delay is where it starts.
TEST_F(TweenTimingTest, DelayWaitsAndReadsTheStartValueAfterIt)
{
    auto meter = std::make_shared<Meter>();
    std::vector<Sample> samples;
    bool completed = false;
    Tween::to(meter, 1, {{progress(), 10}},
              {.delay = 0.5,
               .ease = QEasingCurve::Linear,
               .onUpdate =
                   [&] {
                       samples.push_back({elapsed(), meter->progress()});
                   },
               .onComplete = [&] { completed = true; }});
    Clock::advance(499);
    EXPECT_EQ(meter->writes, 0);
    EXPECT_TRUE(samples.empty());
    EXPECT_TRUE(Tween::isTweening(meter.get()));

    meter->setProgress(4);
    Clock::advance(1);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_NEAR(samples[0].time, 500, 1e-5);
    EXPECT_EQ(samples[0].value, 4);

    // The delay comes on top of the duration, so the end lies at 1500 ms and this stops at 1499.
    // The value runs from 4 to 10, for example 4 + 6 * 500 / 1000 = 7 at 1000 ms.
    Clock::advance(999);
    EXPECT_FALSE(completed);
    for (const Sample& sample : samples)
        EXPECT_NEAR(sample.value, 4 + 6 * (sample.time - 500) / 1000, 1e-6) << "at " << sample.time << " ms";
    Clock::advance(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(meter->progress(), 10);
}

// Even a zero duration ends on a step of the driver, never inside to().
TEST_F(TweenTimingTest, ZeroDurationEndsAtTheNextStep)
{
    auto target = shape();
    int completions = 0;
    Tween::to(target, 0, {{"x", 5}}, {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(target->x(), 0);
    EXPECT_EQ(completions, 0);

    Clock::advance(0);
    EXPECT_EQ(target->x(), 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, DriverIsScheduledOnlyWhileATweenRunsOrWaits)
{
    auto meter = std::make_shared<Meter>();
    EXPECT_FALSE(Tween::active());

    Tween::to(meter, 0.1, {{progress(), 1}});
    EXPECT_TRUE(Tween::active());
    Clock::advance(100);
    EXPECT_FALSE(Tween::active()) << "after the end";
    // Counted after the end, so that a write made by a driver still running in the next second
    // would show.
    const int writes = meter->writes;
    Clock::advance(1000);
    EXPECT_EQ(meter->writes, writes);

    Tween::to(meter, 1, {{progress(), 0}}, {.delay = 1});
    EXPECT_TRUE(Tween::active()) << "waiting out a delay";
    Tween::killTweensOf(meter.get());
    EXPECT_FALSE(Tween::active()) << "after a kill";

    Tween::to(meter, 1, {{progress(), 0}});
    Clock::advance(100);
    // Takes the property over from the tween started 100 ms before, which would otherwise have 900
    // ms left. The driver must be idle once this one ends, so the older tween has to be gone and
    // not just paused.
    Tween::to(meter, 0.1, {{progress(), 3}});
    Clock::advance(100);
    EXPECT_FALSE(Tween::active()) << "after the tween that took over ended";
    EXPECT_EQ(meter->progress(), 3);
}

// Completions run while the target is still held; after that nothing keeps it.
TEST_F(TweenTimingTest, HoldsItsTargetUntilItEndsOrIsKilled)
{
    std::weak_ptr<Shape> finishing;
    bool aliveAtCompletion = false;
    {
        auto target = shape();
        finishing = target;
        Tween::to(target, 1, {{"x", 10}}, {.onComplete = [&] { aliveAtCompletion = !finishing.expired(); }});
    }
    std::weak_ptr<Shape> killedByHandle;
    Tween handle;
    {
        auto target = shape();
        killedByHandle = target;
        handle = Tween::to(target, 1, {{"y", 10}});
    }
    std::weak_ptr<Shape> killedByTarget;
    // Serves as the key for killTweensOf once the shared pointer is gone. It stays valid up to
    // that call because the tween still holds the object.
    DisplayObject* raw = nullptr;
    {
        auto target = shape();
        killedByTarget = target;
        raw = target.get();
        Tween::to(target, 1, {{"alpha", 0}}, {.delay = 0.5});
    }

    Clock::advance(500);
    EXPECT_FALSE(finishing.expired());
    EXPECT_FALSE(killedByHandle.expired());
    EXPECT_FALSE(killedByTarget.expired());
    handle.kill();
    EXPECT_TRUE(killedByHandle.expired());
    Tween::killTweensOf(raw);
    EXPECT_TRUE(killedByTarget.expired());

    Clock::advance(500);
    EXPECT_TRUE(aliveAtCompletion);
    EXPECT_TRUE(finishing.expired());
}

TEST_F(TweenTimingTest, CompletionMayStartTheNextTweenOfTheSameProperty)
{
    auto target = shape();
    std::vector<double> ends;
    bool tweeningInCompletion = false;
    Tween::to(target, 0.5, {{"x", 100}}, {.onComplete = [&] {
                  ends.push_back(elapsed());
                  // Starts inside the callback at 500 ms and so ends at 1000. Clearing away the
                  // finished tween must not take this one with it, although both have the same
                  // target and property.
                  Tween::to(target, 0.5, {{"x", 0}}, {.onComplete = [&] { ends.push_back(elapsed()); }});
                  tweeningInCompletion = Tween::isTweening(target.get());
              }});
    Clock::advance(500);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(tweeningInCompletion);
    EXPECT_EQ(target->x(), 100);

    Clock::advance(500);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[1], 1000, 1e-5);
    EXPECT_EQ(target->x(), 0);
}

// A tween killed by an earlier tween's callback in the same step is not stepped any more; one that kills
// itself never completes.
TEST_F(TweenTimingTest, CallbacksMayKillTweensDuringAStep)
{
    auto target = shape();
    auto victim = std::make_shared<Meter>();
    bool targetCompleted = false;
    bool victimCompleted = false;
    // Declared ahead of the assignment because the lambda captures it by reference and calls
    // kill() on it later, once to() has returned the handle.
    Tween self;
    self = Tween::to(target, 1, {{"x", 100}},
                     {.onUpdate =
                          [&] {
                              // Runs in the first step before the victim, which was started later,
                              // gets its turn; that is why its writes stay at 0.
                              Tween::killTweensOf(victim.get());
                              if (elapsed() >= 250)
                                  self.kill();
                          },
                      .onComplete = [&] { targetCompleted = true; }});
    Tween::to(victim, 1, {{progress(), 1}}, {.onComplete = [&] { victimCompleted = true; }});

    Clock::advance(300);
    const double stoppedAt = target->x();
    EXPECT_GT(stoppedAt, 0);
    Clock::advance(1000);
    EXPECT_EQ(target->x(), stoppedAt);
    EXPECT_EQ(victim->writes, 0);
    EXPECT_FALSE(targetCompleted);
    EXPECT_FALSE(victimCompleted);
}

// A thrown Error is traced; the tweens stepped after it in the same step, and later steps, go on.
TEST_F(TweenTimingTest, ErrorsInCallbacksAreTracedAndTheServiceGoesOn)
{
    auto failing = shape();
    auto stumbling = shape();
    auto later = shape();
    int completions = 0;
    bool thrown = false;
    TraceCapture trace;
    Tween::to(failing, 0.2, {{"x", 1}}, {.onComplete = [&] {
                  ++completions;
                  throw Error(QStringLiteral("completion failed"));
              }});
    Tween::to(stumbling, 0.2, {{"x", 2}},
              {.onUpdate =
                   [&] {
                       if (!thrown) {
                           thrown = true;
                           throw Error(QStringLiteral("update failed"));
                       }
                   },
               .onComplete = [&] { ++completions; }});
    Tween::to(later, 0.4, {{"x", 3}}, {.onComplete = [&] { ++completions; }});
    Clock::advance(400);

    // The 3 includes the completion that throws, as it counts before throwing, and that of the
    // tween whose update threw. The update error comes in the first step and the completion error
    // at 200 ms, hence the order of the trace lines.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(failing->x(), 1);
    EXPECT_EQ(stumbling->x(), 2);
    EXPECT_EQ(later->x(), 3);
    EXPECT_EQ(trace.lines(), QStringList({QStringLiteral("Error: update failed"),
                                          QStringLiteral("Error: completion failed")}));
}

} // namespace
