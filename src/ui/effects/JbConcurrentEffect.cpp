/*
 * Starts a list of effects together and lets one of them, the anchor, decide when the whole group
 * is over. The constructor picks the anchor and hands the target to the members; start() listens
 * to the anchor before starting the members, and the anchor's stop event leads back into stop().
 * The group's own run time stays 0, since its length comes from the members.
 */
#include "ui/effects/JbConcurrentEffect.h"

#include "platform/core/Error.h"
#include "ui/effects/JbEffectEvent.h"

namespace ui {

JbConcurrentEffect::JbConcurrentEffect(Effects arrEffects,
                                       const std::shared_ptr<platform::DisplayObject>& target,
                                       std::any startEventParams, std::any updateEventParams,
                                       std::any stopEventParams)
    : JbAbstractEffect(target, 0, std::move(startEventParams), std::move(updateEventParams),
                       std::move(stopEventParams)),
      m_arrEffects(std::move(arrEffects))
{
    findLongestRuntimeEffect();
    // Members lose whatever target they were made with, even when the group's is null. The base
    // constructor has stored the target already, but it knows nothing of the members.
    JbConcurrentEffect::setTarget(target);
}

JbConcurrentEffect::~JbConcurrentEffect() = default;

void JbConcurrentEffect::findLongestRuntimeEffect()
{
    m_anchorEffect = nullptr;
    for (const auto& effect : m_arrEffects) {
        // Strictly greater, so that a tie keeps the one found first: of run times 0.3, 0.8 and 0.8
        // the second member is chosen.
        if (!m_anchorEffect || effect->runTime() > m_anchorEffect->runTime())
            m_anchorEffect = effect;
    }
}

void JbConcurrentEffect::setTarget(const std::shared_ptr<platform::DisplayObject>& value)
{
    JbAbstractEffect::setTarget(value);
    for (const auto& effect : m_arrEffects)
        effect->setTarget(value);
}

void JbConcurrentEffect::initialize()
{
    // Called from the base's start(), so the error comes before start() uses the anchor.
    if (m_arrEffects.empty() || !m_anchorEffect)
        throw platform::Error(
            QStringLiteral("There are no valid effects registered under concurrent effects"));
}

void JbConcurrentEffect::start()
{
    JbAbstractEffect::start();
    // Ahead of the loop, so that an anchor which stops within its own start is still heard.
    m_anchorEffect->addEventListener(JbEffectEvent::EFFECT_STOP, this, &JbConcurrentEffect::onAnchorStop);
    for (const auto& effect : m_arrEffects)
        effect->start();
}

void JbConcurrentEffect::onAnchorStop(platform::Event&)
{
    stop();
}

void JbConcurrentEffect::stop()
{
    // A stop listener may let go of the last outside pointer to the group; this one lasts until
    // the function returns. Locking the weak pointer gives null, not an exception, for a group no
    // shared pointer owns.
    const auto alive = weak_from_this().lock();
    // Before the members stop, so that the anchor's stop does not stop the group twice.
    if (m_anchorEffect)
        m_anchorEffect->removeEventListener(JbEffectEvent::EFFECT_STOP, this,
                                            &JbConcurrentEffect::onAnchorStop);
    for (const auto& effect : m_arrEffects) {
        // The anchor that brought the group here has usually stopped already and must not send its
        // stop event a second time.
        if (effect->running())
            effect->stop();
    }
    JbAbstractEffect::stop();
}

std::shared_ptr<JbAbstractEffect> JbConcurrentEffect::clone() const
{
    return std::make_shared<JbConcurrentEffect>(m_arrEffects, target(), startEventParams(),
                                                updateEventParams(), stopEventParams());
}

} // namespace ui
