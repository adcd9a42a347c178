/*
 * Reads a category item into fields, writes the fields as a new item, and assigns ids to new
 * categories. The members xmlID and addData take no part in the XML.
 */
#include "calendar/data/SortData.h"

#include "platform/core/Value.h"

#include <algorithm>

namespace calendar {

using platform::Value;

namespace {

double numberOf(const pugi::xml_attribute& attribute)
{
    return Value::stringToNumber(QString::fromUtf8(attribute.value()));
}

} // namespace

SortData::SortData(const pugi::xml_node& item)
{
    setXmlList(item);
}

void SortData::setXmlList(const pugi::xml_node& item)
{
    if (!item)
        return;
    id = Value(numberOf(item.attribute("id"))).toUint32();
    title = QString::fromUtf8(item.attribute("title").value());
    color = numberOf(item.attribute("color"));
    tip = QString::fromUtf8(item.attribute("icon").value());
}

std::shared_ptr<pugi::xml_document> SortData::xmlList() const
{
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node item = doc->append_child("item");
    item.append_attribute("id") = QString::number(id).toUtf8().constData();
    item.append_attribute("title") = title.toUtf8().constData();
    item.append_attribute("color") = Value::numberToString(color).toUtf8().constData();
    item.append_attribute("icon") = tip.toUtf8().constData();
    return doc;
}

quint32 SortData::nextID(pugi::xml_node list)
{
    double next = numberOf(list.attribute("cid"));
    // Written as a negation so that NaN, from a cid that is no number, is caught along with
    // negative values.
    if (!(next >= 0))
        next = 0;
    // With cid 5 and items 3 and 7 the new id is 8 and cid becomes 9. An item id that reads as NaN
    // changes nothing, because std::max keeps its first argument when the comparison is false.
    for (const pugi::xml_node& item : list.children("item"))
        next = std::max(next, numberOf(item.attribute("id")) + 1);
    const quint32 newId = Value(next).toUint32();
    pugi::xml_attribute cid = list.attribute("cid");
    if (!cid)
        cid = list.append_attribute("cid");
    cid = QString::number(newId + 1).toUtf8().constData();
    return newId;
}

} // namespace calendar
