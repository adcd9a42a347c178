#include "calendar/data/XmlObj.h"

namespace calendar {

XmlObj::XmlObj(platform::Value record) : _record(std::move(record)) {}

platform::Value XmlObj::xmlList() const
{
    return _record.isObject() ? _record : platform::Value::object();
}

} // namespace calendar
