#pragma once

#include "platform/core/Event.h"

#include <QtCore/qnamespace.h>
#include <memory>

namespace platform {

// A key press or release, sent to the focused object (or the stage), bubbling and cancelable: a
// listener cancels the key's default action (the back key's) with preventDefault().
class KeyboardEvent : public Event
{
public:
    static inline const QString KEY_DOWN = QStringLiteral("keyDown");
    static inline const QString KEY_UP = QStringLiteral("keyUp");

    // keyCode: a Keyboard value; charCode: the character's UTF-16 unit, 0 for none.
    KeyboardEvent(QString type, quint32 keyCode, quint32 charCode = 0, Qt::KeyboardModifiers modifiers = {});
    std::unique_ptr<Event> clone() const override;

    quint32 keyCode() const { return m_keyCode; }
    quint32 charCode() const { return m_charCode; }
    bool ctrlKey() const { return m_modifiers.testFlag(Qt::ControlModifier); }
    bool shiftKey() const { return m_modifiers.testFlag(Qt::ShiftModifier); }
    bool altKey() const { return m_modifiers.testFlag(Qt::AltModifier); }

private:
    quint32 m_keyCode;
    quint32 m_charCode;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace platform
