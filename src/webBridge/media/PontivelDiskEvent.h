#pragma once

#include "platform/core/Event.h"

#include <QString>
#include <memory>

namespace webBridge {

// The start and the end of the page folder's preparation.
class PontivelDiskEvent : public platform::Event
{
public:
    static inline const QString START_DISK_PARSING = QStringLiteral("START_DISK_PARSING");
    static inline const QString END_DISK_PARSING = QStringLiteral("END_DISK_PARSING");

    explicit PontivelDiskEvent(QString type);
    std::unique_ptr<Event> clone() const override;
};

} // namespace webBridge
