/*
 * Turns a head record into typed fields and back. setData keeps the record it read, while objData
 * builds a fresh one from the fields alone, so other keys of the loaded record are not carried
 * over.
 */
#include "calendar/data/HeadVo.h"

namespace calendar {

using platform::Value;

namespace {

std::optional<QString> optText(const Value& v)
{
    // Keeps absent apart from empty text: objData omits the key for the first and writes it for
    // the second.
    if (v.isNullish())
        return std::nullopt;
    return v.toString();
}

} // namespace

HeadVo::HeadVo(const Value& record)
{
    setData(record);
}

void HeadVo::setData(const Value& record)
{
    if (record.isNullish())
        return;
    _data = record;
    ver = record.get(QStringLiteral("ver")).toInt32();
    index = record.get(QStringLiteral("index")).toInt32();
    useindex = record.get(QStringLiteral("useindex")).toInt32();
    senIndex = record.get(QStringLiteral("senIndex")).toInt32();
    fileid = optText(record.get(QStringLiteral("fileid")));
    pw = optText(record.get(QStringLiteral("pw")));
    const Value& lock = record.get(QStringLiteral("openLock"));
    // Accepts a boolean or the exact text "true"; a number 1 leaves the flag false.
    openLock = (lock.isBool() && lock.toBoolean()) ||
               (lock.isString() && lock.stringValue() == QLatin1String("true"));
}

Value HeadVo::objData() const
{
    Value head = Value::object();
    head.set(QStringLiteral("ver"), ver);
    head.set(QStringLiteral("index"), index);
    head.set(QStringLiteral("useindex"), useindex);
    if (fileid)
        head.set(QStringLiteral("fileid"), *fileid);
    if (pw)
        head.set(QStringLiteral("pw"), *pw);
    head.set(QStringLiteral("openLock"), openLock);
    head.set(QStringLiteral("senIndex"), senIndex);
    return head;
}

} // namespace calendar
