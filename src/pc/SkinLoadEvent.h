#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace pc {

// Sent on the picture pool when a load of an image skin's picture has ended, well or not.
class SkinLoadEvent : public platform::Event
{
public:
    static inline const QString LOAD_COMPLETE = QStringLiteral("loadComplete");

    SkinLoadEvent(QString type, QString id);

    std::unique_ptr<platform::Event> clone() const override;

    // The image name.
    const QString id;
};

} // namespace pc
