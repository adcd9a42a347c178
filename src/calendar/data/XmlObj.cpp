/*
 * Turns one stored note record into typed fields and back again. setXmlList reads the record and
 * decides which of three kinds the start key is: a week or month tag, a repeat pattern, or a plain
 * date. The mode and moreDate fields remember that choice, and xmlList tests them in the same
 * order, so the key goes back in the form it came in. toDate and toDateString convert between the
 * dashed texts and dates, whose months count from 0. The note id counter lives in AppContext, not
 * in the wrapper.
 */
#include "calendar/data/XmlObj.h"

#include "_public/_utils/strUtil.h"
#include "app/AppContext.h"
#include "app/view/component/user/UserData.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SetData.h"
#include "calendar/data/TimeLeach.h"
#include "calendar/data/XmlParam.h"

#include <QStringList>
#include <array>
#include <limits>

namespace calendar {

using platform::Date;
using platform::Value;

namespace {

quint32 unsignedOf(const QString& text)
{
    return Value(Value::stringToNumber(text)).toUint32();
}

// A flag may be stored as a boolean or as the text "true"; a number such as 1 does not count.
bool storedTrue(const Value& v)
{
    return (v.isBool() && v.toBoolean()) || (v.isString() && v.stringValue() == QLatin1String("true"));
}

// Not the opposite of storedTrue: for a value that is neither true nor false both return false,
// which lets the caller choose the default.
bool storedFalse(const Value& v)
{
    return (v.isBool() && !v.toBoolean()) || (v.isString() && v.stringValue() == QLatin1String("false"));
}

// A flag key is written only while its switch is on; with the switch off the stored key stays as it
// was, so a note is never made shared (or unshared) just by being shown or edited.
void writeFlag(Value& record, const QString& key, bool on, bool useSwitch)
{
    if (!useSwitch)
        return;
    if (on)
        record.set(key, true);
    else
        record.remove(key);
}

// The literal words "null" and "undefined" count as no text, as do one or two blanks; three blanks
// count as text.
bool countsEmpty(const QString& text)
{
    return text.isEmpty() || text == QLatin1String(" ") || text == QLatin1String("  ") ||
           text == QLatin1String("null") || text == QLatin1String("undefined");
}

bool isValid(const XmlObj::OptDate& date)
{
    return date && date->isValid();
}

// Compares the calendar parts, so two times on the same day match whatever their hours.
bool sameDay(const Date& a, const Date& b)
{
    return a.fullYear() == b.fullYear() && a.month() == b.month() && a.date() == b.date();
}

} // namespace

QString XmlObj::textOf(const Value& record, const QString& key)
{
    const Value& v = record.get(key);
    return v.isNullish() ? QString() : v.toString();
}

// Without a record the creation date is now and the other fields keep their defaults; no id is
// assigned here.
XmlObj::XmlObj(const Value& record, Dates dates)
{
    if (record.isNullish())
        _createDate = OptDate(Date());
    else
        setXmlList(record, dates);
}

void XmlObj::setXmlList(const Value& record, Dates dates)
{
    const bool readDates = dates == Dates::Read;
    _record = record;

    mode.clear();
    otherData = -1;
    moreDate.clear();
    startDate.reset();
    const QString start = textOf(record, XmlParam::START);
    const bool hasTag = start.contains(WEEK_TAG) || start.contains(MONTH_TAG);
    // The tag counts only at index 4, right behind a four-digit year. "2024W12" splits into the
    // year 2024, the tag W and the number 12.
    const QStringView tag = QStringView(start).mid(4, 1);
    if (hasTag && (tag == WEEK_TAG || tag == MONTH_TAG)) {
        // Must be set before setOtherData, which reads mode to pick the start date.
        mode = tag == WEEK_TAG ? WEEK_TAG : MONTH_TAG;
        setOtherData(int(unsignedOf(start.left(4))), int(unsignedOf(start.mid(5))));
    } else if (hasTag) {
        // A tag out of place: kept whole and written back as it came.
        moreDate = start;
        if (readDates)
            startDate = toDate(start);
    } else {
        if (readDates)
            startDate = toDate(start);
        // A pattern such as "2024-*-5" gives an invalid startDate, because "*" is not a number;
        // moreDate is then what carries the start.
        if (TimeLeach::pattern(start))
            moreDate = start;
    }

    // Skipping also clears an end date left from an earlier read.
    endDate = readDates ? toDate(textOf(record, XmlParam::END)) : std::nullopt;
    title = textOf(record, XmlParam::TITLE);
    content = textOf(record, XmlParam::CONTENT);
    color = record.get(XmlParam::COLOR).toUint32();
    // Without the key the field keeps what it held, which is empty on a new wrapper; flag below
    // works the same way.
    if (record.has(XmlParam::UID))
        uid = textOf(record, XmlParam::UID);
    id = textOf(record, XmlParam::ID);
    useindex = record.get(XmlParam::INDEX).toUint32();
    status = textOf(record, XmlParam::STATUS);
    sortID = textOf(record, XmlParam::SORTID);
    classID = textOf(record, XmlParam::CLASSID);
    author = textOf(record, XmlParam::AUTHOR);
    heart = record.get(XmlParam::HEART).toUint32();
    _createDate = textOf(record, XmlParam::CREATE_DATE);

    remind = storedTrue(record.get(XmlParam::REMIND));
    // The other way round from its neighbours: a note counts as shared unless the record says
    // false.
    share = !storedFalse(record.get(XmlParam::SHARE));
    lock = storedTrue(record.get(XmlParam::LOCK));
    read = storedTrue(record.get(XmlParam::READER));
    backlog = storedTrue(record.get(XmlParam::BACKLOG));
    if (record.has(XmlParam::FLAG))
        flag = textOf(record, XmlParam::FLAG);

    if (status.isEmpty())
        status = READ;
}

Value XmlObj::xmlList()
{
    Value record = _record.isObject() ? _record : Value::object();
    const SetData& set = SetData::getInstance();

    record.set(XmlParam::TITLE, title);
    record.set(XmlParam::CONTENT, content);
    // Written as hex text without padding: 255 becomes "0xff".
    record.set(XmlParam::COLOR, QStringLiteral("0x") + QString::number(color, 16));
    record.set(XmlParam::INDEX, Value::number(useindex));
    record.set(XmlParam::HEART, Value::number(heart));
    // createDate falls back to the end date, so a record that had no creation date is saved with
    // its end date there.
    record.set(XmlParam::CREATE_DATE, toDateString(createDate()));
    if (!uid.isEmpty())
        record.set(XmlParam::UID, uid);

    writeFlag(record, XmlParam::REMIND, remind, set.useRemind);
    writeFlag(record, XmlParam::SHARE, share, set.useShare);
    writeFlag(record, XmlParam::LOCK, lock, set.usePW);
    writeFlag(record, XmlParam::READER, read, set.useRead);
    writeFlag(record, XmlParam::BACKLOG, backlog, set.useBacklog);

    record.set(XmlParam::ID, id);
    // The tag comes first because a tagged note's startDate is only the first day of its year or
    // month; writing that date would lose the week number. A pattern comes before the date for the
    // same reason: its startDate may be invalid.
    if (tagged())
        record.set(XmlParam::START, tagKey());
    else if (!moreDate.isEmpty())
        record.set(XmlParam::START, moreDate);
    else
        record.set(XmlParam::START, toDateString(startDate));
    record.set(XmlParam::END, toDateString(endDate));
    // Other statuses are not written, so the READ filled in by setXmlList for an empty status does
    // not reach the record.
    if (status == DEL)
        record.set(XmlParam::STATUS, DEL);
    if (!flag.isEmpty())
        record.set(XmlParam::FLAG, flag);
    // Takes the number from the current user data, not from the author field; without user data
    // the stored author stays.
    if (set.userData)
        record.set(XmlParam::AUTHOR, set.userData->usernum);
    if (!sortID.isEmpty())
        record.set(XmlParam::SORTID, sortID);
    if (!classID.isEmpty())
        record.set(XmlParam::CLASSID, classID);
    return record;
}

XmlObj::OptDate XmlObj::createDate() const
{
    const auto* text = std::get_if<QString>(&_createDate);
    const OptDate date = text ? toDate(*text) : std::get<OptDate>(_createDate);
    // Only a missing date falls back to the end; a text that gives an invalid date is returned as
    // that invalid date.
    return date ? date : endDate;
}

Value XmlObj::listData()
{
    return _record.isObject() ? _record : xmlList();
}

QString XmlObj::toDateString(const OptDate& date)
{
    if (!isValid(date))
        return {};
    // Nothing is padded: 5 March 2024 at 09:05 gives "2024-3-5-9-5".
    QString text = QStringLiteral("%1-%2-%3").arg(date->fullYear()).arg(date->month() + 1).arg(date->date());
    // One part other than 0 is enough to write both, so 00:30 gives "-0-30". Seconds are dropped.
    if (date->hours() != 0 || date->minutes() != 0)
        text += QStringLiteral("-%1-%2").arg(date->hours()).arg(date->minutes());
    return text;
}

XmlObj::OptDate XmlObj::toDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Read for every note loaded: the fields are walked in place rather than split into a list.
    std::array<double, 5> fields;
    // A date part that is missing stays NaN and makes the date invalid, as the day does in
    // "2024-3".
    fields.fill(std::numeric_limits<double>::quiet_NaN());
    qsizetype count = 0; // fields in the text
    qsizetype from = 0;
    while (true) {
        const qsizetype dash = text.indexOf(QLatin1Char('-'), from);
        const qsizetype to = dash < 0 ? text.size() : dash;
        if (count < qsizetype(fields.size()))
            fields[size_t(count)] = Value::stringToNumber(QStringView(text).mid(from, to - from));
        // Counts past five too, though fields beyond the fifth are not stored.
        ++count;
        if (dash < 0)
            break;
        from = dash + 1;
    }
    // Only the fields that are there set the time; the others leave 00:00.
    const double hour = count > 3 ? fields[3] : 0;
    // "2024-3-5-9" has four fields and so means 9:00 on 5 March.
    const double minute = count > 4 ? fields[4] : 0;
    return Date(fields[0], fields[1] - 1, fields[2], hour, minute);
}

Value XmlObj::createXML(const QString& fileID)
{
    Value head = Value::object();
    head.set(QStringLiteral("ver"), ver);
    head.set(QStringLiteral("index"), 0);
    head.set(QStringLiteral("useindex"), 1);
    head.set(QStringLiteral("fileid"), fileID.isEmpty() ? pub::strUtil::getNowStr() : fileID);
    Value map = Value::object();
    map.set(XmlParam::HEAD, head);
    return map;
}

quint32 XmlObj::index()
{
    return app::AppContext::instance().noteIndex();
}

void XmlObj::setIndex(quint32 value)
{
    // noteIndex gives a reference, so this assignment changes the shared counter itself.
    app::AppContext::instance().noteIndex() = value;
}

quint32 XmlObj::getIndex()
{
    // Ids in a loaded map can lie above a counter that a file stored too low.
    const Value& map = DataManage::getInstance().mainData();
    quint32& index = app::AppContext::instance().noteIndex();
    // Steps at least once, so the counter's present value is not given out again. With the counter
    // at 4 and ids "5" and "6" in the map, it returns 7 and leaves the counter there.
    do {
        ++index;
    } while (map.has(QString::number(index)));
    return index;
}

void XmlObj::setOtherData(int year, int number)
{
    // A month number counts from 0 and may run past 11: number 14 in 2024 starts on 1 March 2025.
    // tagYear takes the extra year off again.
    otherData = number;
    // A week note starts on the first day of its year.
    startDate = mode == MONTH_TAG ? Date(year, number, 1) : Date(year, 0, 1);
}

bool XmlObj::pureDate() const
{
    return !tagged() && moreDate.isEmpty();
}

int XmlObj::tagYear() const
{
    if (!isValid(startDate))
        return 0;
    // Number 14 carries 14 / 12 = 1 year, so a start in 2025 gives back 2024 and the key reads
    // "2024M14".
    const qint64 carried = mode == MONTH_TAG && otherData > 0 ? otherData / 12 : 0;
    return startDate->fullYear() - int(carried);
}

QString XmlObj::tagKey() const
{
    if (!tagged())
        return {};
    return QString::number(tagYear()) + mode + QString::number(otherData);
}

bool XmlObj::allDay() const
{
    if (!isValid(startDate) || !isValid(endDate))
        return true;
    // A note over several days counts as all-day even when its ends carry times.
    if (!sameDay(*startDate, *endDate))
        return true;
    return startDate->hours() == 0 && startDate->minutes() == 0 && endDate->hours() == 0 &&
           endDate->minutes() == 0;
}

QString XmlObj::heading() const
{
    if (!countsEmpty(title))
        return title;
    if (!countsEmpty(content))
        return content;
    if (!isValid(startDate))
        return {};
    // Files may hold a note without end: its start day alone stands for it.
    if (!isValid(endDate))
        return QStringLiteral("%1-%2").arg(startDate->month() + 1).arg(startDate->date());
    // Decided once for both ends, so the heading does not mix a day with a time.
    const bool whole = allDay();
    auto part = [whole](const Date& d) {
        return whole ? QStringLiteral("%1-%2").arg(d.month() + 1).arg(d.date())
                     : QStringLiteral("%1:%2").arg(d.hours()).arg(d.minutes());
    };
    return part(*startDate) + QStringLiteral("到") + part(*endDate);
}

QString XmlObj::digest() const
{
    QString text = pub::strUtil::strLime(heading(), 50);
    if (text.contains(QLatin1Char('\r')))
        text = pub::strUtil::clearLine(text);
    return text;
}

} // namespace calendar
