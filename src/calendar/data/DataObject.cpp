/*
 * Files a note under one key: the empty key for patterned notes, the tag key for tagged ones,
 * otherwise the day of its start. What was used at filing stays in _filed, and del, sameDates and
 * a later add look there, so a note whose dates were rewritten is still found in its old place.
 * The id pool is emptied by clear but otherwise left to callers, so filing or removing a note does
 * not change it.
 */
#include "calendar/data/DataObject.h"

#include "calendar/data/XmlObj.h"

#include <charconv>

namespace calendar {

namespace {

// Removes the first entry with the id; true when there was one.
bool removeId(DataObject::NoteList& list, const QString& id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i)->id == id) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

// An absent or invalid date never matches.
bool sameMinute(const XmlObj::OptDate& a, const XmlObj::OptDate& b)
{
    if (!a || !b || !a->isValid() || !b->isValid())
        return false;
    return a->fullYear() == b->fullYear() && a->month() == b->month() && a->date() == b->date() &&
           a->hours() == b->hours() && a->minutes() == b->minutes();
}

} // namespace

void DataObject::clear()
{
    _data.clear();
    _moreList.clear();
    _idPool.clear();
    _filed.clear();
}

std::optional<QString> DataObject::keyOf(const XmlObj& xmlObj)
{
    // The pattern is tested first, so a patterned note goes to the common list even when it is
    // also tagged.
    if (!xmlObj.moreDate.isEmpty())
        return QString();
    if (xmlObj.tagged())
        return xmlObj.tagKey();
    if (!xmlObj.startDate || !xmlObj.startDate->isValid())
        return std::nullopt;
    return dateID(*xmlObj.startDate);
}

void DataObject::removeFiled(const QString& id)
{
    const auto it = _filed.constFind(id);
    if (it == _filed.constEnd())
        return;
    if (it->key.isEmpty()) {
        removeId(_moreList, id);
    } else {
        // A day's list stays in the map when its last note goes, so a pointer handed out by
        // getList still refers to the index's own list.
        const auto list = _data.constFind(it->key);
        if (list != _data.constEnd())
            removeId(**list, id);
    }
    _filed.erase(it);
}

void DataObject::add(const std::shared_ptr<XmlObj>& xmlObj, Change change)
{
    const std::optional<QString> key = keyOf(*xmlObj);
    if (!key)
        return;
    const QString& id = xmlObj->id;
    // One key per note: a note filed elsewhere before leaves that place.
    const auto filed = _filed.constFind(id);
    // Worked out before removeFiled and insert, since either can invalidate the iterator.
    const bool filedHere = filed != _filed.constEnd() && filed->key == *key;
    if (filed != _filed.constEnd() && !filedHere)
        removeFiled(id);
    _filed.insert(id, Filed{*key, xmlObj->startDate, xmlObj->endDate, xmlObj->otherData});

    NoteList* list = &_moreList;
    if (!key->isEmpty()) {
        NoteListPtr& day = _data[*key];
        if (!day)
            day = std::make_shared<NoteList>();
        list = day.get();
    }
    // A note already under this key is swapped in place even with Change::Add, which keeps its
    // position and prevents a second entry.
    if (change == Change::Replace || filedHere) {
        for (auto& entry : *list) {
            if (entry->id == id) {
                entry = xmlObj;
                return;
            }
        }
    }
    list->prepend(xmlObj);
}

void DataObject::del(const XmlObj& xmlObj)
{
    removeFiled(xmlObj.id);
}

bool DataObject::sameDates(const XmlObj& xmlObj) const
{
    const auto filed = _filed.constFind(xmlObj.id);
    return filed != _filed.constEnd() && filed->otherData == xmlObj.otherData &&
           sameMinute(filed->startDate, xmlObj.startDate) && sameMinute(filed->endDate, xmlObj.endDate);
}

DataObject::NoteListPtr DataObject::getList(const platform::Date& date, const QString& getMode, qint64 otherData)
{
    // The parts join without separators: year 2024, mode "x" and number 12 give "2024x12".
    const QString key = getMode.isEmpty() ? dateID(date)
                                          : QString::number(date.fullYear()) + getMode + QString::number(otherData);
    const NoteListPtr list = _data.value(key);
    return list ? list : std::make_shared<NoteList>();
}

// Months count from 0 and nothing is padded, so 3 April 2024 gives "2024-3-3".
QString DataObject::dateID(const platform::Date& date)
{
    // Made for every note loaded: digits appended into one buffer, not three arg() passes.
    QString key;
    key.reserve(12);
    const auto append = [&key](int n) {
        // Twelve characters hold the longest int, eleven with its sign; to_chars writes no
        // terminator, so its end pointer sets the length.
        char digits[12];
        key += QLatin1String(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    };
    append(date.fullYear());
    key += QLatin1Char('-');
    append(date.month());
    key += QLatin1Char('-');
    append(date.date());
    return key;
}

} // namespace calendar
