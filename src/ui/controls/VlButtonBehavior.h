#pragma once

#include <QString>

namespace ui {

// How a toolkit button follows the pointer: like a mouse, with an over phase, clicks and double
// clicks, or like a finger, down while it rests on the button and a press event only.
class VlButtonBehavior
{
public:
    VlButtonBehavior() = delete;

    static inline const QString PC = QStringLiteral("pc");
    static inline const QString PHONE = QStringLiteral("phone");
};

} // namespace ui
