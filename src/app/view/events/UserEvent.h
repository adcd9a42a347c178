#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace app {

// Account events; they go out on the account singleton's own dispatcher, never on the bus.
class UserEvent : public platform::Event
{
public:
    // Logged in.
    static inline const QString INTO = QStringLiteral("into");
    // Logged out.
    static inline const QString EXIT = QStringLiteral("exit");
    // The profile was saved.
    static inline const QString CHANGE = QStringLiteral("change");

    explicit UserEvent(QString type, platform::Bubbles bubbles = platform::Bubbles::No,
                       platform::Cancelable cancelable = platform::Cancelable::No);

    std::unique_ptr<platform::Event> clone() const override;
    // "[UserEvent type="into" bubbles=false cancelable=false eventPhase=2]"
    QString toString() const;
};

} // namespace app
