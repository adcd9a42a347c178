/*
 * Moves the type and the page's data into the event, and clones it through the copy constructor,
 * data included.
 */
#include "webBridge/media/PontivelEvent.h"

namespace webBridge {

PontivelEvent::PontivelEvent(QString type, platform::Value data, platform::Bubbles bubbles,
                             platform::Cancelable cancelable)
    : Event(std::move(type), bubbles, cancelable), m_domLoadedData(std::move(data))
{
}

std::unique_ptr<platform::Event> PontivelEvent::clone() const
{
    return std::make_unique<PontivelEvent>(*this);
}

} // namespace webBridge
