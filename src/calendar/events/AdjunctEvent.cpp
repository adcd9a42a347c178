/*
 * Builds the event and clones it as its own type, so the item list goes along.
 */
#include "calendar/events/AdjunctEvent.h"

namespace calendar {

AdjunctEvent::AdjunctEvent(QString type, platform::Value itemList)
    : Event(std::move(type)), _itemList(std::move(itemList))
{
}

std::unique_ptr<platform::Event> AdjunctEvent::clone() const
{
    return std::make_unique<AdjunctEvent>(*this);
}

} // namespace calendar
