/*
 * Defines the event that reports a transition's progress, with a start and an end type for
 * showing, hiding and removing.
 */
#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace phone {

// A step of a screen's transition, sent on the screen itself.
class EffectEvent : public platform::Event
{
public:
    // EffectFrame sends the start types before any movement; the end types follow from its slide
    // or its effect.
    static inline const QString EFFECT_SHOW = QStringLiteral("effectShow");
    static inline const QString EFFECT_SHOW_END = QStringLiteral("effectShowEnd");
    static inline const QString EFFECT_HIDE = QStringLiteral("effectHide");
    static inline const QString EFFECT_HIDE_END = QStringLiteral("effectHideEnd");
    static inline const QString EFFECT_REMOVE = QStringLiteral("effectRemove");
    static inline const QString EFFECT_REMOVE_END = QStringLiteral("effectRemoveEnd");

    explicit EffectEvent(QString type);

    std::unique_ptr<platform::Event> clone() const override;
};

} // namespace phone
