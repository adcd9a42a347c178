/*
 * Checks what effects share before a concrete one adds its own work: starting, pausing, stopping
 * and the event that reports these. The effect tests build a bare JbAbstractEffect without a
 * target; an EffectLog turns its events into lines where their order or absence matters.
 */
#include "ui/effects/JbAbstractEffect.h"

#include "EffectLog.h"
#include "platform/core/Error.h"

#include <gtest/gtest.h>

using ui::JbAbstractEffect;
using ui::JbEffectEvent;

namespace {

const QString kAbstract = QStringLiteral("实例化了抽象类或者没有实现抽象类方法");

TEST(JbAbstractEffectTest, ABareEffectRaisesItsErrorOnStartAndRestore)
{
    const auto effect = std::make_shared<JbAbstractEffect>(nullptr);
    EffectLog log;
    log.watch(*effect, QStringLiteral("bare"));
    try {
        effect->start();
        FAIL() << "started";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), kAbstract);
    }
    // The error leaves start() halfway: the running flag is already set, but effect_start has not
    // been sent.
    EXPECT_TRUE(effect->running()) << "set before initialize";
    EXPECT_TRUE(log.lines.isEmpty()) << "no effect_start";
    try {
        effect->restore();
        FAIL() << "restored";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), kAbstract);
    }
}

TEST(JbAbstractEffectTest, PausingSendsOnlyChanges)
{
    const auto effect = std::make_shared<JbAbstractEffect>(nullptr);
    EffectLog log;
    log.watch(*effect, QStringLiteral("e"));
    // A new effect is not paused, so this first call and the second setPaused(true) change nothing
    // and send nothing: four calls give two lines.
    effect->setPaused(false);
    effect->setPaused(true);
    effect->setPaused(true);
    effect->setPaused(false);
    EXPECT_EQ(log.lines, (QStringList{"e.pause", "e.resume"}));
    EXPECT_FALSE(effect->running());
}

TEST(JbAbstractEffectTest, AStopKeepsTheEffectUntilItsListenersRan)
{
    auto effect = std::make_shared<JbAbstractEffect>(nullptr);
    std::weak_ptr<JbAbstractEffect> watch = effect;
    bool heardAfterDrop = false;
    auto connection = effect->on(JbEffectEvent::EFFECT_STOP, [&](platform::Event&) { effect.reset(); });
    auto second = effect->on(JbEffectEvent::EFFECT_STOP, [&](platform::Event&) { heardAfterDrop = true; });
    // The first listener drops the test's own pointer while stop() is still sending. The temporary
    // from lock() owns the effect until this statement ends, so the second listener still runs;
    // afterwards no owner may be left.
    watch.lock()->stop();
    EXPECT_TRUE(heardAfterDrop);
    EXPECT_TRUE(watch.expired());
}

TEST(JbEffectEventTest, ACopyKeepsItsParametersAndFlags)
{
    const JbEffectEvent event(JbEffectEvent::EFFECT_STEP, QStringLiteral("p"), platform::Bubbles::Yes,
                              platform::Cancelable::Yes);
    const auto copy = event.clone();
    const auto* same = dynamic_cast<const JbEffectEvent*>(copy.get());
    ASSERT_TRUE(same);
    EXPECT_EQ(same->type(), QStringLiteral("effect_step"));
    EXPECT_EQ(std::any_cast<QString>(same->eventParams()), QStringLiteral("p"));
    EXPECT_TRUE(same->bubbles());
    EXPECT_TRUE(same->cancelable());
}

} // namespace
