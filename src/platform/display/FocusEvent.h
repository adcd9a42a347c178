#pragma once

#include "platform/core/Event.h"

#include <memory>

namespace platform {

class DisplayObject;

// Focus moving: "focusOut" to the object losing it, then "focusIn" to the one gaining it; each names the
// other as its related object. Bubbles.
class FocusEvent : public Event
{
public:
    static inline const QString FOCUS_IN = QStringLiteral("focusIn");
    static inline const QString FOCUS_OUT = QStringLiteral("focusOut");

    FocusEvent(QString type, std::shared_ptr<DisplayObject> relatedObject);
    std::unique_ptr<Event> clone() const override;

    DisplayObject* relatedObject() const { return m_related.get(); }

private:
    std::shared_ptr<DisplayObject> m_related;
};

} // namespace platform
