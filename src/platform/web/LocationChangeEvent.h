#pragma once

#include "platform/core/Event.h"

#include <QString>

#include <memory>

namespace platform {

// "locationChanging": sent by a web view before the page goes to another location. Cancelable:
// preventDefault() keeps the page where it is.
class LocationChangeEvent : public Event
{
public:
    static inline const QString LOCATION_CHANGING = QStringLiteral("locationChanging");

    LocationChangeEvent(QString type, QString location);
    std::unique_ptr<Event> clone() const override;

    // The address the page is about to go to, percent-encoded as the page gave it.
    const QString& location() const { return m_location; }

private:
    QString m_location;
};

} // namespace platform
