/*
 * Completes each transition within the call by acting on the frame directly, and does nothing once
 * the frame is gone.
 */
#include "phone/effect/EffectZoom.h"

#include "phone/effect/EffectFrame.h"
#include "phone/event/EffectEvent.h"

namespace phone {

void EffectZoom::startShow(bool)
{
    if (const auto frame = effectFrame()) {
        // Listeners run before the visibility changes, here and in startHide.
        frame->effectState(EffectEvent::EFFECT_SHOW_END);
        frame->setVisible(true);
    }
}

void EffectZoom::startHide(bool)
{
    if (const auto frame = effectFrame()) {
        frame->effectState(EffectEvent::EFFECT_HIDE_END);
        frame->setVisible(false);
    }
}

void EffectZoom::removeMe(bool)
{
    if (const auto frame = effectFrame())
        frame->removeComplete();
}

} // namespace phone
