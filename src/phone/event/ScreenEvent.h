#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace phone {

// Sent on a screen when the screen history acts on it.
class ScreenEvent : public platform::Event
{
public:
    static inline const QString HIDE_ACTIVE = QStringLiteral("hideActive");
    static inline const QString INTO_ACTIVE = QStringLiteral("intoActive");
    static inline const QString REMOVE_ACTIVE = QStringLiteral("removeActive");
    static inline const QString RENEW_ACTIVE = QStringLiteral("renewActive");

    explicit ScreenEvent(QString type);

    std::unique_ptr<platform::Event> clone() const override;
};

} // namespace phone
