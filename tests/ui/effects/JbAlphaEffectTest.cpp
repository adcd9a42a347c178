/*
 * Checks the alpha fade against the headless clock. The fixture puts one shape on the stage; the
 * fading tests start an effect whose run time is given in seconds and move time on with advance(),
 * which counts in milliseconds. The result is read from the shape's alpha, running() and the lines
 * of the EffectLog.
 */
#include "ui/effects/JbAlphaEffect.h"

#include "EffectLog.h"
#include "platform/display/Shape.h"
#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>

using platform::make;
using ui::JbAlphaEffect;

namespace {

class JbAlphaEffectTest : public HeadlessStageFixture
{
protected:
    std::shared_ptr<platform::Shape> shape = stage().addChild(make<platform::Shape>());
    EffectLog log;
};

TEST_F(JbAlphaEffectTest, FadesItsTargetOverItsRunTimeAndThenStops)
{
    // A value that is neither end of the fade, so the check after restore() can tell the saved 0.8
    // from the 0 and 1 of the run.
    shape->setAlpha(0.8);
    const auto effect = std::make_shared<JbAlphaEffect>(0, 1, 0.5, shape, QStringLiteral("begin"), std::any(),
                                                        QStringLiteral("end"));
    log.watch(*effect, QStringLiteral("fade"));
    effect->start();
    EXPECT_EQ(shape->alpha(), 0);
    EXPECT_TRUE(effect->running());
    EXPECT_EQ(log.lines, QStringList{"fade.start:begin"});

    advance(250);
    EXPECT_GT(shape->alpha(), 0);
    EXPECT_LT(shape->alpha(), 1);
    EXPECT_TRUE(effect->running());
    advance(250);
    EXPECT_EQ(shape->alpha(), 1);
    EXPECT_FALSE(effect->running());
    EXPECT_EQ(log.lines, (QStringList{"fade.start:begin", "fade.stop:end"}));

    effect->restore();
    EXPECT_DOUBLE_EQ(shape->alpha(), 0.8) << "the transparency from before the run";
}

TEST_F(JbAlphaEffectTest, AnEarlierRunNeverEndsALaterOne)
{
    const auto other = stage().addChild(make<platform::Shape>());
    const auto effect = std::make_shared<JbAlphaEffect>(0, 1, 0.5, shape);
    log.watch(*effect, QStringLiteral("fade"));
    effect->start();
    // Counted from the first start, that run would have ended at 500 ms. It is stopped at 300, the
    // second starts at 400 and is checked at 700, past the old end; its own end comes at 900.
    advance(300);
    effect->stop();
    const double leftAt = shape->alpha();
    advance(100);
    EXPECT_EQ(shape->alpha(), leftAt) << "a stopped run changes its target no more";
    effect->setTarget(other);
    effect->start();
    advance(300);
    EXPECT_TRUE(effect->running()) << "the first run's end passed without ending this one";
    advance(200);
    EXPECT_FALSE(effect->running());
    EXPECT_EQ(log.lines, (QStringList{"fade.start", "fade.stop", "fade.start", "fade.stop"}));
}

TEST_F(JbAlphaEffectTest, WithoutATargetItRunsUntilStopped)
{
    const auto effect = std::make_shared<JbAlphaEffect>(0, 1, 0.5);
    log.watch(*effect, QStringLiteral("fade"));
    effect->start();
    // Four times the run time passes: with no shape to fade, the run does not end by itself.
    advance(2000);
    EXPECT_TRUE(effect->running());
    effect->stop();
    EXPECT_EQ(log.lines, (QStringList{"fade.start", "fade.stop"}));
}

TEST_F(JbAlphaEffectTest, ACloneFadesTheSameWay)
{
    const auto effect = std::make_shared<JbAlphaEffect>(1, 0.5, 0.3, shape, QStringLiteral("s"));
    // The copy is not started, only its settings are compared; its target is the same shape, not a
    // copy.
    const auto copy = std::dynamic_pointer_cast<JbAlphaEffect>(effect->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->alphaFrom(), 1);
    EXPECT_EQ(copy->alphaTo(), 0.5);
    EXPECT_EQ(copy->runTime(), 0.3);
    EXPECT_EQ(copy->target(), shape);
    EXPECT_EQ(std::any_cast<QString>(copy->startEventParams()), QStringLiteral("s"));
}

} // namespace
