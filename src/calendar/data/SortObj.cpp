/*
 * Copies a category item's attributes into the object; missing attributes read as empty text, so
 * an item with neither icon nor title gets an empty tip.
 */
#include "calendar/data/SortObj.h"

#include "platform/core/Value.h"

namespace calendar {

void SortObj::dataXML(const pugi::xml_node& item)
{
    color = platform::Value::stringToNumber(QString::fromUtf8(item.attribute("color").value()));
    title = QString::fromUtf8(item.attribute("title").value());
    tip = QString::fromUtf8(item.attribute("icon").value());
    id = QString::fromUtf8(item.attribute("id").value());
    if (tip.isEmpty())
        tip = title.left(1);
}

} // namespace calendar
