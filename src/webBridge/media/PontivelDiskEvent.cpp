/*
 * Hands the event its type and clones it through the copy constructor.
 */
#include "webBridge/media/PontivelDiskEvent.h"

namespace webBridge {

PontivelDiskEvent::PontivelDiskEvent(QString type) : Event(std::move(type)) {}

std::unique_ptr<platform::Event> PontivelDiskEvent::clone() const
{
    return std::make_unique<PontivelDiskEvent>(*this);
}

} // namespace webBridge
