/*
 * Builds the event and clones it with its type and image name intact.
 */
#include "pc/SkinLoadEvent.h"

namespace pc {

SkinLoadEvent::SkinLoadEvent(QString type, QString id) : Event(std::move(type)), id(std::move(id)) {}

std::unique_ptr<platform::Event> SkinLoadEvent::clone() const
{
    return std::make_unique<SkinLoadEvent>(type(), id);
}

} // namespace pc
