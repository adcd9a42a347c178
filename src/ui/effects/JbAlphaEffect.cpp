/*
 * Drives one tween through the effect's own pair of accessors, which pass each value on to the
 * target. A start goes through the base, which calls initialize() here to put the first alpha in
 * place, and the tween is made only after that. The tween's completion calls stop(), and the base
 * then sends the stop event. The target is looked up again at each step, so it may go away in the
 * middle of a fade.
 */
#include "ui/effects/JbAlphaEffect.h"

#include "platform/display/DisplayObject.h"

namespace ui {

JbAlphaEffect::JbAlphaEffect(double alphaFrom, double alphaTo, double runTime,
                             const std::shared_ptr<platform::DisplayObject>& target,
                             std::any startEventParams, std::any updateEventParams, std::any stopEventParams)
    : JbAbstractEffect(target, runTime, std::move(startEventParams), std::move(updateEventParams),
                       std::move(stopEventParams)),
      m_alphaFrom(alphaFrom), m_alphaTo(alphaTo)
{
}

void JbAlphaEffect::initialize()
{
    if (const auto shown = target()) {
        // Read before it is overwritten; in the other order restore() would give back alphaFrom.
        m_alphaBefore = shown->alpha();
        shown->setAlpha(m_alphaFrom);
    }
}

void JbAlphaEffect::start()
{
    // A start during a run drops the fade in progress, so its completion cannot cut the new run
    // short.
    m_fade.kill();
    JbAbstractEffect::start();
    if (!target())
        return;
    const auto self = std::static_pointer_cast<JbAlphaEffect>(shared_from_this());
    // Weak, because the effect holds the tween and the tween holds this callback: a strong pointer
    // here would close a circle of ownership.
    const std::weak_ptr<JbAlphaEffect> done = self;
    m_fade = platform::Tween::to(self, runTime(),
                                 {{{&JbAlphaEffect::fadeAlpha, &JbAlphaEffect::setFadeAlpha}, m_alphaTo}},
                                 {.onComplete = [done] {
                                     if (const auto effect = done.lock())
                                         effect->stop();
                                 }});
}

double JbAlphaEffect::fadeAlpha() const
{
    const auto shown = target();
    // Without a target the tween still needs a number to begin from.
    return shown ? shown->alpha() : m_alphaFrom;
}

void JbAlphaEffect::setFadeAlpha(double value)
{
    if (const auto shown = target())
        shown->setAlpha(value);
}

void JbAlphaEffect::stop()
{
    // Before the base sends the stop event: a listener that starts the effect again would
    // otherwise have its new fade killed here.
    m_fade.kill();
    JbAbstractEffect::stop();
}

void JbAlphaEffect::restore()
{
    if (const auto shown = target())
        shown->setAlpha(m_alphaBefore);
}

std::shared_ptr<JbAbstractEffect> JbAlphaEffect::clone() const
{
    return std::make_shared<JbAlphaEffect>(m_alphaFrom, m_alphaTo, runTime(), target(), startEventParams(),
                                           updateEventParams(), stopEventParams());
}

} // namespace ui
