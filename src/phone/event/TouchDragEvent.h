#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace phone {

// The drag gestures of a TouchDragControl, and the rest of a scroller after a release. It carries
// nothing: listeners read the drag vector and the speed from the control or its owner.
class TouchDragEvent : public platform::Event
{
public:
    static inline const QString TOUCH_BEGIN = QStringLiteral("touchBegin");
    static inline const QString TOUCH_MOVE = QStringLiteral("touchMove");
    static inline const QString TOUCH_END = QStringLiteral("touchEnd");
    static inline const QString TOUCH_REVISE_END = QStringLiteral("touchReviseEnd");

    explicit TouchDragEvent(QString type);

    std::unique_ptr<platform::Event> clone() const override;
};

} // namespace phone
