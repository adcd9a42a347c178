/*
 * Builds a bubbling, cancelable event around a text and clones it by copy construction.
 */
#include "platform/text/TextEvent.h"

namespace platform {

TextEvent::TextEvent(QString type, QString text)
    : Event(std::move(type), Bubbles::Yes, Cancelable::Yes), m_text(std::move(text))
{
}

std::unique_ptr<Event> TextEvent::clone() const
{
    return std::make_unique<TextEvent>(*this);
}

} // namespace platform
