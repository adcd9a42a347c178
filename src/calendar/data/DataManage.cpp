/*
 * Keeps the calendar's notes in a map of records and, beside it, an index of note objects
 * (dataObj) with a sorted pool of their ids. Loading a map rebuilds index, pool and counters from
 * it; saving or deleting a note changes all three stores and then announces the change on the
 * shared event bus. Events about a finished load go out on this object instead. The category and
 * flag lists are separate XML documents, looked up by id and, for categories, written back as
 * text.
 */
#include "calendar/data/DataManage.h"

#include "calendar/config/Global.h"
#include "calendar/data/XmlObj.h"
#include "calendar/data/XmlParam.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EditEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/ShowModeEvent.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace calendar {

using platform::Value;

namespace {

// A whole number id, or NaN.
double idNumber(const QString& id)
{
    // Blank ids, words and fractions such as "1.5" give NaN, which marks an id that takes no part
    // in counting.
    const double n = Value::stringToNumber(id);
    return !id.isEmpty() && std::isfinite(n) && n == std::floor(n) ? n : std::nan("");
}

void raiseCounter(const QString& id)
{
    const double n = idNumber(id);
    // Comparing with NaN is false, so ids that are not numbers leave the counter alone. With the
    // counter at 7, "12" raises it to 12 and "5" changes nothing.
    if (n > XmlObj::index)
        XmlObj::index = Value(n).toUint32();
}

QString escaped(const char* raw, bool attribute)
{
    QString text = QString::fromUtf8(raw);
    // The ampersand goes first; replaced later, it would also hit the entities just written and
    // turn "&lt;" into "&amp;lt;".
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // Written raw, a reader would turn these into spaces (in attributes) or line feeds.
    if (attribute)
        text.replace(QLatin1Char('"'), QLatin1String("&quot;"))
            .replace(QLatin1Char('\t'), QLatin1String("&#9;"))
            .replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    text.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return text;
}

void writeElement(const pugi::xml_node& node, int depth, QString& out)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    out += indent + QLatin1Char('<') + QString::fromUtf8(node.name());
    for (const pugi::xml_attribute& a : node.attributes())
        out += QLatin1Char(' ') + QString::fromUtf8(a.name()) + QLatin1String("=\"") + escaped(a.value(), true) +
               QLatin1Char('"');
    const pugi::xml_node first = node.first_child();
    if (!first) {
        out += QLatin1String("/>");
        return;
    }
    // A lone child that is not an element stays on the line of its tags, because added line breaks
    // and indents would become part of its text.
    if (first.type() != pugi::node_element && !first.next_sibling()) {
        out += QLatin1Char('>') + escaped(first.value(), false) + QLatin1String("</") +
               QString::fromUtf8(node.name()) + QLatin1Char('>');
        return;
    }
    out += QLatin1Char('>');
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        out += QLatin1Char('\n');
        writeElement(child, depth + 1, out);
    }
    out += QLatin1Char('\n') + indent + QLatin1String("</") + QString::fromUtf8(node.name()) + QLatin1Char('>');
}

} // namespace

DataManage& DataManage::getInstance()
{
    static DataManage instance;
    return instance;
}

DataManage::DataManage() : _mainData(XmlObj::createXML())
{
    EventDispatch::getInstance().addEventListener(CalendarDataEvent::RENEW_DATA, this, &DataManage::onRenewData);
}

void DataManage::resetForTests()
{
    // The instance itself stays, and with it the bus listener that its constructor registered.
    DataManage& m = getInstance();
    m._mainData = XmlObj::createXML();
    m._sortXML.reset();
    m._flagXML.reset();
    m.headData = HeadVo();
    m.useindex = 0;
    m.dataObj.clear();
    m.winkData.clear();
    XmlObj::index = 0;
}

void DataManage::setMainData(const Value& map)
{
    _mainData = map;
    // A null map or one without a header is replaced by a fresh one, so the code below can rely on
    // a map made by XmlObj.
    if (map.isNullish() || map.get(XmlParam::HEAD).toString().isEmpty())
        _mainData = XmlObj::createXML();

    headData = HeadVo(_mainData.get(XmlParam::HEAD));
    useindex = quint32(headData.useindex);
    XmlObj::index = quint32(headData.index);
    headData.ver = XmlObj::ver;

    dataObj.clear();
    QStringList& pool = dataObj.idPool();
    const auto object = _mainData.objectData();
    if (object) {
        pool.reserve(object->members.size());
        for (const auto& [key, entry] : object->members.entries()) {
            if (!isItemData(entry))
                continue;
            auto wrapper = std::make_shared<XmlObj>(entry);
            if (wrapper->id.isEmpty())
                wrapper->id = key;
            dataObj.add(wrapper);
            pool.append(key);
            // The header's counter may lag behind the keys: with index 3 in the header and a note
            // under "12", it ends at 12, so that new ids start beyond the loaded ones.
            raiseCounter(key);
        }
    }
    sortIds(pool);

    EventDispatch::getInstance().dispatchEvent(EditEvent(EditEvent::INPUT_DATA, _mainData));
    // From mode 5 upwards the load is answered by a switch to mode 0, and LOAD_COMPLETE is not
    // sent.
    if (Global::getInstance().currentMode >= 5)
        EventDispatch::getInstance().dispatchEvent(ShowModeEvent(ShowModeEvent::CHANGE_MODE, 0));
    else
        dispatchEvent(CalendarDataEvent(CalendarDataEvent::LOAD_COMPLETE, _mainData));
}

void DataManage::setSortXML(SortList list)
{
    _sortXML = std::move(list);
    dispatchEvent(CalendarDataEvent(CalendarDataEvent::LOAD_SORT_COMPLETE, _sortXML));
}

QString DataManage::sortXMLText() const
{
    return _sortXML ? sortXMLText(*_sortXML) : QString();
}

QString DataManage::sortXMLText(const pugi::xml_document& list)
{
    QString out;
    if (list.document_element())
        writeElement(list.document_element(), 0, out);
    return out;
}

// Map, index and pool have to agree on return, whichever branch runs. The status is EDIT
// afterwards, so saving the same object again takes the edit branch. Without the date comparison,
// that is for a new note or any coercion but No, layoutChanged stays true and a requested refresh
// covers the whole grid.
void DataManage::changeData(const std::shared_ptr<XmlObj>& xmlObj, Refresh refresh, Coercion coercion)
{
    bool layoutChanged = true;
    if (xmlObj->status == XmlObj::ADD) {
        // A new note never takes the place of one the map holds already.
        if (xmlObj->id.isEmpty() || _mainData.has(xmlObj->id))
            xmlObj->id = QString::number(XmlObj::getIndex());
        xmlObj->status = XmlObj::EDIT;
        xmlObj->useindex = getUseindex();
        _mainData.set(xmlObj->id, xmlObj->xmlList());
        joinPool(xmlObj->id);
    } else {
        xmlObj->status = XmlObj::EDIT;
        if (coercion == Coercion::No) {
            // The dates it was filed under: the record in the map may have been rewritten already.
            layoutChanged = !dataObj.sameDates(*xmlObj);
            // The old entry leaves the index only after sameDates has compared against it; the
            // other way round there would be no filed dates left to compare.
            dataObj.del(*xmlObj);
        }
        // An edit of a note the map does not hold stores a new note.
        const bool known = isItemData(_mainData.get(xmlObj->id));
        // The lookup for known comes before the map is written, since afterwards it would find the
        // record just stored and the new id would miss the pool.
        xmlObj->useindex = getUseindex();
        _mainData.set(xmlObj->id, xmlObj->xmlList());
        if (!known)
            joinPool(xmlObj->id);
    }
    dataObj.add(xmlObj, DataObject::Change::Replace);

    EventDispatch& bus = EventDispatch::getInstance();
    // Unchanged dates need only RENEW_DATA, which also comes back to onRenewData here; changed
    // dates make the grid lay out its notes anew.
    if (refresh == Refresh::Yes) {
        if (layoutChanged)
            bus.dispatchEvent(ControlEvent(ControlEvent::GRID_SHOW_END, true));
        else
            bus.dispatchEvent(CalendarDataEvent(CalendarDataEvent::RENEW_DATA, xmlObj));
    }
    // Written after joinPool, which may have raised the counter, and before CHANGE_DATA, so that
    // listeners find a current header in the map.
    headData.index = qint32(XmlObj::index);
    headData.useindex = qint32(useindex);
    _mainData.set(XmlParam::HEAD, headData.objData());
    bus.dispatchEvent(EditEvent(EditEvent::CHANGE_DATA, xmlObj));
}

void DataManage::joinPool(const QString& id)
{
    // An id fresh from the counter is the highest number, and sortIds puts those first, so no new
    // sort is needed.
    dataObj.idPool().prepend(id);
    raiseCounter(id);
}

void DataManage::delData(const std::shared_ptr<XmlObj>& xmlObj, Refresh refresh)
{
    // A note that was never stored keeps its ADD status; for others, listeners of CHANGE_DATA can
    // tell a deletion by DEL.
    if (!(xmlObj->status == XmlObj::ADD && xmlObj->id.isEmpty()))
        xmlObj->status = XmlObj::DEL;
    dataObj.del(*xmlObj);
    _mainData.remove(xmlObj->id);
    dataObj.idPool().removeOne(xmlObj->id);

    EventDispatch& bus = EventDispatch::getInstance();
    bus.dispatchEvent(EditEvent(EditEvent::CHANGE_DATA, xmlObj));
    if (refresh == Refresh::Yes)
        bus.dispatchEvent(CalendarDataEvent(CalendarDataEvent::REFRESH, _mainData));
}

bool DataManage::isItemData(const Value& entry)
{
    return !entry.get(XmlObj::listName).isNullish();
}

std::optional<SortObj> DataManage::getSort(const QString& id) const
{
    const pugi::xml_node found = item(_sortXML, id);
    if (!found)
        return std::nullopt;
    SortObj sort;
    sort.dataXML(found);
    sort.id = id;
    return sort;
}

// Gives an empty node, which tests as false, for a null list or an unknown id. The node only
// points into the list's document, so it must not be used once that list is replaced.
pugi::xml_node DataManage::item(const SortList& list, const QString& id)
{
    if (!list)
        return {};
    const QByteArray key = id.toUtf8();
    for (const pugi::xml_node& child : list->document_element().children()) {
        if (child.type() == pugi::node_element && key == child.attribute("id").value())
            return child;
    }
    return {};
}

void DataManage::setFlagXML(SortList list)
{
    _flagXML = std::move(list);
    dispatchEvent(CalendarDataEvent(CalendarDataEvent::LOAD_FLAG_COMPLETE, _flagXML));
}

// delData leaves the header in the map as it was; this call or the next changeData brings it up to
// date.
void DataManage::packData()
{
    _mainData.set(XmlParam::HEAD, headData.objData());
}

void DataManage::clearData()
{
    _mainData = XmlObj::createXML();
}

// Puts numeric ids first, highest to lowest, then the others in text order: "9", "b", "12", "a"
// becomes "12", "9", "a", "b".
void DataManage::sortIds(QStringList& ids)
{
    // Each id is read as a number once, not at every comparison.
    struct Keyed
    {
        double number;
        QString id;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(ids.size()));
    // Braces evaluate from left to right, so the number is read before the string is moved away.
    for (QString& id : ids)
        keyed.push_back({idNumber(id), std::move(id)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // NaN is sorted out by these flags before numbers are compared; it would otherwise seem
        // equal to every number and break the ordering that the sort requires.
        const bool numA = !std::isnan(a.number);
        const bool numB = !std::isnan(b.number);
        if (numA != numB)
            return numA;
        if (numA && a.number != b.number)
            return a.number > b.number;
        // Also decides between equal numbers written differently: "07" comes before "7".
        return a.id < b.id;
    });
    for (qsizetype i = 0; i < ids.size(); ++i)
        ids[i] = std::move(keyed[size_t(i)].id);
}

void DataManage::onRenewData(CalendarDataEvent& event)
{
    // The pointer form of any_cast gives null, not an exception, when the event carries another
    // type. Only the map is rewritten here, so index and pool rely on the note's dates and id
    // being unchanged.
    const auto* wrapper = std::any_cast<std::shared_ptr<XmlObj>>(&event.xml());
    if (wrapper && *wrapper)
        _mainData.set((*wrapper)->id, (*wrapper)->xmlList());
}

} // namespace calendar
