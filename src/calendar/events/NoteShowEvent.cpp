/*
 * Carries a shared note wrapper: a clone points at the same wrapper, and the record is read from
 * it when asked for.
 */
#include "calendar/events/NoteShowEvent.h"

#include "calendar/data/XmlObj.h"

namespace calendar {

NoteShowEvent::NoteShowEvent(QString type, std::shared_ptr<XmlObj> xmlData)
    : Event(std::move(type)), _xmlData(std::move(xmlData))
{
}

std::unique_ptr<platform::Event> NoteShowEvent::clone() const
{
    return std::make_unique<NoteShowEvent>(*this);
}

platform::Value NoteShowEvent::xmlList() const
{
    return _xmlData ? _xmlData->xmlList() : platform::Value::null();
}

} // namespace calendar
