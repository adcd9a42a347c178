/*
 * Declares an event that carries one flag beside its type, and the type strings for it.
 */
#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace app {

// The end of a cloud sync.
class CheckUpdateEvent : public platform::Event
{
public:
    static inline const QString CHECK_COMPLETE = QStringLiteral("checkComplete");
    static inline const QString ERROR = QStringLiteral("error");
    static inline const QString START = QStringLiteral("start");
    static inline const QString LOAD_COMPLETE = QStringLiteral("loadComplete");

    explicit CheckUpdateEvent(QString type, bool senSever = true);

    // Goes through the copy constructor, so the flag travels with the type.
    std::unique_ptr<platform::Event> clone() const override;

    bool senSever;
};

} // namespace app
