#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace ui {

// What a toolkit button tells of itself, sent on the button. Only a phase change carries phases.
class VlButtonEvent : public platform::Event
{
public:
    static inline const QString BUTTON_PRESS = QStringLiteral("buttonPress");
    static inline const QString BUTTON_RELEASE = QStringLiteral("buttonRelease");
    // Before the release, when the pointer goes up over the button it went down on.
    static inline const QString BUTTON_CLICK = QStringLiteral("buttonClick");
    // After the press that came soon enough after the one before.
    static inline const QString BUTTON_DOUBLE_CLICK = QStringLiteral("buttonDoubleClick");
    static inline const QString BUTTON_PHASE_CHANGE = QStringLiteral("buttonPhaseChange");

    explicit VlButtonEvent(QString type, QString oldPhase = {}, QString currentPhase = {},
                           platform::Bubbles bubbles = platform::Bubbles::No,
                           platform::Cancelable cancelable = platform::Cancelable::No);

    std::unique_ptr<platform::Event> clone() const override;

    const QString& oldPhase() const { return m_oldPhase; }
    const QString& currentPhase() const { return m_currentPhase; }

private:
    QString m_oldPhase;
    QString m_currentPhase;
};

} // namespace ui
