#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace phone {

// A window starts to show, or has gone; sent on the screen history, where list mode hears it.
class PhWinEvent : public platform::Event
{
public:
    static inline const QString WIN_SHOW = QStringLiteral("win_show");
    static inline const QString WIN_HIDE = QStringLiteral("win_hide");

    explicit PhWinEvent(QString type);

    std::unique_ptr<platform::Event> clone() const override;
};

} // namespace phone
