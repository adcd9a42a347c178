#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace phone {

// A page change; nothing sends it.
class ChangeEvent : public platform::Event
{
public:
    static inline const QString CHANGE_PAGE = QStringLiteral("change_page");

    explicit ChangeEvent(QString type);

    std::unique_ptr<platform::Event> clone() const override;
};

} // namespace phone
