/*
 * Pairs an effect's notice with a value of any type, so that whoever sets up an effect can get its
 * own data back in the listener.
 */
#pragma once

#include "platform/core/Event.h"

#include <any>
#include <memory>

namespace ui {

// An effect's start, stop, pause, resume or step, with the parameters the effect holds for it.
class JbEffectEvent : public platform::Event
{
public:
    static inline const QString EFFECT_START = QStringLiteral("effect_start");
    static inline const QString EFFECT_STOP = QStringLiteral("effect_stop");
    static inline const QString EFFECT_PAUSE = QStringLiteral("effect_pause");
    static inline const QString EFFECT_RESUME = QStringLiteral("effect_resume");
    static inline const QString EFFECT_STEP = QStringLiteral("effect_step");

    explicit JbEffectEvent(QString type, std::any additionalParams = {},
                           platform::Bubbles bubbles = platform::Bubbles::No,
                           platform::Cancelable cancelable = platform::Cancelable::No);
    std::unique_ptr<platform::Event> clone() const override;

    // Empty if none were given. A reader has to name the exact stored type: any_cast on a pointer
    // to this gives null for any other.
    const std::any& eventParams() const { return m_eventParams; }
    void setEventParams(std::any value) { m_eventParams = std::move(value); }

private:
    // Held by value, so it can still be read after the effect that sent the event has been let go.
    std::any m_eventParams;
};

} // namespace ui
