/*
 * Makes key events that bubble and can be cancelled whatever their type, and clones them with
 * their codes and modifiers.
 */
#include "platform/display/KeyboardEvent.h"

namespace platform {

KeyboardEvent::KeyboardEvent(QString type, quint32 keyCode, quint32 charCode, Qt::KeyboardModifiers modifiers)
    : Event(std::move(type), Bubbles::Yes, Cancelable::Yes), m_keyCode(keyCode), m_charCode(charCode),
      m_modifiers(modifiers)
{
}

std::unique_ptr<Event> KeyboardEvent::clone() const
{
    return std::make_unique<KeyboardEvent>(*this);
}

} // namespace platform
