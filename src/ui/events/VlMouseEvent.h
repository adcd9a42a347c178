#pragma once

#include "platform/display/MouseEvent.h"

#include <limits>
#include <memory>

namespace ui {

// The pointer events by which the pop-up manager tells a pop-up that the pointer acted outside it.
// The local position is the one given, kept for every listener; its stage position is the same.
class VlMouseEvent : public platform::MouseEvent
{
public:
    static inline const QString CLICK_OUTSIDE = QStringLiteral("clickOutside");
    static inline const QString DOUBLE_CLICK_OUTSIDE = QStringLiteral("doubleClickOutside");
    static inline const QString MOUSE_DOWN_OUTSIDE = QStringLiteral("mouseDownOutside");
    static inline const QString MOUSE_UP_OUTSIDE = QStringLiteral("mouseUpOutside");
    static inline const QString MOUSE_WHEEL_OUTSIDE = QStringLiteral("mouseWheelOutside");

    explicit VlMouseEvent(QString type, platform::Bubbles bubbles = platform::Bubbles::Yes,
                          platform::Cancelable cancelable = platform::Cancelable::No,
                          double localX = std::numeric_limits<double>::quiet_NaN(),
                          double localY = std::numeric_limits<double>::quiet_NaN(),
                          std::shared_ptr<platform::DisplayObject> relatedObject = nullptr,
                          bool ctrlKey = false, bool altKey = false, bool shiftKey = false,
                          bool buttonDown = false, int delta = 0);
    std::unique_ptr<platform::Event> clone() const override;
};

} // namespace ui
