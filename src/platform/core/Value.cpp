/*
 * Implements a dynamically typed value with JavaScript-like conversions, and Members, the
 * insertion-ordered key list behind its named properties. Numbers, booleans and text lie in the
 * variant itself, while objects, arrays and bytes sit behind shared pointers, so whoever holds
 * such a pointer works on the same data. m_type tells how m_data is to be read, so the two must
 * change together. Getters asked for the wrong type, a missing key or a bad index return a default
 * instead of throwing.
 */
#include "platform/core/Value.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

const Value& undefinedValue()
{
    // One lasting instance, so that getters returning a reference can answer a miss without
    // pointing at a temporary.
    static const Value undefined;
    return undefined;
}

bool isJsSpace(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// The runtime's Date.toString: "Wed Dec 26 09:31:04 GMT+0800 2026", in local time.
QString dateToString(double ms)
{
    if (!std::isfinite(ms))
        return QStringLiteral("Invalid Date");
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Floor rather than a plain cast, so that times before 1970 also round down: -0.5 becomes -1,
    // not 0.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(ms)));
    const QDate d = local.date();
    const QTime t = local.time();
    // Minutes east of UTC. Hours and minutes are split from the absolute value and the sign is
    // printed apart: -210 gives 210 / 60 = 3 and 210 % 60 = 30, so "-0330".
    const int offset = local.offsetFromUtc() / 60;
    const int absOffset = std::abs(offset);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so % 7 moves Sunday to index 0.
    return QStringLiteral("%1 %2 %3 %4 GMT%5%6%7 %8")
        .arg(QLatin1String(days[d.dayOfWeek() % 7]), QLatin1String(months[d.month() - 1]))
        .arg(d.day())
        .arg(t.toString(QStringLiteral("HH:mm:ss")))
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(absOffset / 60, 2, 10, QLatin1Char('0'))
        .arg(absOffset % 60, 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

} // namespace

// --- Members -------------------------------------------------------------------------------------

qsizetype Members::find(const QString& key) const
{
    // The index stays empty until the list passes indexThreshold, so an empty index means that the
    // entries must be scanned, not that there are none.
    if (!m_index.isEmpty())
        return m_index.value(key, -1);
    // Record keys are a few characters long and often of one length: the first character rules most
    // of them out before the full comparison, a call into Qt.
    const QChar first = key.isEmpty() ? QChar() : key.front();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const QString& name = m_entries[i].first;
        if (name.size() == key.size() && (key.isEmpty() || name.front() == first) && name == key)
            return qsizetype(i);
    }
    return -1;
}

// Leaves the index empty at or below the threshold, which find() and set() take as the sign to
// scan. It must run after a removal from an indexed list, because the entries behind the gap move
// down one place.
void Members::rebuildIndex()
{
    m_index.clear();
    if (size() <= indexThreshold)
        return;
    m_index.reserve(size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].first, qsizetype(i));
}

const Value& Members::get(const QString& key) const
{
    const qsizetype at = find(key);
    return at < 0 ? undefinedValue() : m_entries[size_t(at)].second;
}

void Members::set(const QString& key, Value value)
{
    if (m_index.isEmpty()) {
        const qsizetype at = find(key);
        if (at >= 0) {
            m_entries[size_t(at)].second = std::move(value);
            return;
        }
        m_entries.emplace_back(key, std::move(value));
        if (size() > indexThreshold)
            rebuildIndex();
        return;
    }
    // One hash lookup: a new key shows as a grown index.
    const qsizetype before = m_index.size();
    qsizetype& slot = m_index[key];
    if (m_index.size() == before) {
        m_entries[size_t(slot)].second = std::move(value);
        return;
    }
    // The new entry's position is the size before it is appended, so this has to come before
    // emplace_back().
    slot = size();
    m_entries.emplace_back(key, std::move(value));
}

void Members::reserve(qsizetype count)
{
    m_entries.reserve(size_t(count));
}

bool Members::remove(const QString& key)
{
    const qsizetype at = find(key);
    if (at < 0)
        return false;
    m_entries.erase(m_entries.begin() + at);
    if (!m_index.isEmpty())
        rebuildIndex();
    return true;
}

void Members::clear()
{
    m_entries.clear();
    m_index.clear();
}

QStringList Members::keys() const
{
    QStringList result;
    result.reserve(size());
    for (const auto& entry : m_entries)
        result.append(entry.first);
    return result;
}

// --- Value ---------------------------------------------------------------------------------------

Value::Value(std::shared_ptr<ObjectData> o) : m_type(o ? Type::Object : Type::Null), m_data(std::move(o)) {}
// A null pointer becomes Type::Null, so a value of Type::Array holds a real pointer and the
// accessors can dereference it unchecked. m_type tests the pointer before m_data moves it away,
// which relies on m_type being declared first.
Value::Value(std::shared_ptr<ArrayData> a) : m_type(a ? Type::Array : Type::Null), m_data(std::move(a)) {}
Value::Value(std::shared_ptr<QByteArray> b) : m_type(b ? Type::Bytes : Type::Null), m_data(std::move(b)) {}

Value Value::null()
{
    Value v;
    v.m_type = Type::Null;
    return v;
}

Value Value::number(double d)
{
    // Whole numbers in the qint32 range become Int and the rest stay Double: 3.0 is stored as 3,
    // 2147483648 as a double. Negative zero stays a double, since an int would lose its sign. NaN
    // fails the first comparison, infinity the range test.
    if (d == std::trunc(d) && d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max()
        && !(d == 0 && std::signbit(d)))
        return Value(int(d));
    return Value(d);
}

Value Value::date(double msSinceEpoch) { return Value(Type::Date, msSinceEpoch); }
Value Value::xml(const QString& text, XmlForm form)
{
    Value v(Type::Xml, text);
    v.m_xmlForm = form;
    return v;
}

Value Value::object(const QString& className)
{
    auto data = std::make_shared<ObjectData>();
    data->className = className;
    return Value(std::move(data));
}

Value Value::array() { return Value(std::make_shared<ArrayData>()); }
Value Value::bytes(const QByteArray& data) { return Value(std::make_shared<QByteArray>(data)); }

const QString& Value::stringValue() const
{
    // Gives the returned reference something to point at when no text is held. Xml values return
    // their text here too.
    static const QString empty;
    const QString* s = std::get_if<QString>(&m_data);
    return s ? *s : empty;
}

double Value::dateValue() const
{
    // Date and Double both hold a double, so the type is tested rather than the variant's
    // alternative.
    return m_type == Type::Date ? std::get<double>(m_data) : std::numeric_limits<double>::quiet_NaN();
}

std::shared_ptr<ObjectData> Value::objectData() const
{
    const auto* p = std::get_if<std::shared_ptr<ObjectData>>(&m_data);
    return p ? *p : nullptr;
}

std::shared_ptr<ArrayData> Value::arrayData() const
{
    const auto* p = std::get_if<std::shared_ptr<ArrayData>>(&m_data);
    return p ? *p : nullptr;
}

std::shared_ptr<QByteArray> Value::bytesData() const
{
    const auto* p = std::get_if<std::shared_ptr<QByteArray>>(&m_data);
    return p ? *p : nullptr;
}

bool Value::toBoolean() const
{
    switch (m_type) {
    case Type::Undefined:
    case Type::Null:
        return false;
    case Type::Bool:
        return std::get<bool>(m_data);
    case Type::Int:
        return std::get<qint32>(m_data) != 0;
    case Type::Double: {
        const double d = std::get<double>(m_data);
        return d != 0 && !std::isnan(d);
    }
    case Type::String:
        return !std::get<QString>(m_data).isEmpty();
    // Objects, arrays, bytes, dates and XML count as true even when empty.
    default:
        return true;
    }
}

double Value::toNumber() const
{
    switch (m_type) {
    case Type::Undefined:
        return std::numeric_limits<double>::quiet_NaN();
    case Type::Null:
        return 0;
    case Type::Bool:
        return std::get<bool>(m_data) ? 1 : 0;
    case Type::Int:
        return std::get<qint32>(m_data);
    case Type::Double:
    case Type::Date:
        return std::get<double>(m_data);
    case Type::Object:
        return std::numeric_limits<double>::quiet_NaN();
    // Strings, XML, bytes and arrays go through their text: an empty array gives "" and so 0, [5]
    // gives 5, and [1, 2] gives "1,2" and so NaN.
    default:
        return stringToNumber(toString());
    }
}

qint32 Value::toInt32() const
{
    return m_type == Type::Int ? std::get<qint32>(m_data) : toInt32(toNumber());
}

// Keeps the bit pattern: -1 becomes 4294967295, as -1 >>> 0 does in JavaScript.
quint32 Value::toUint32() const { return quint32(toInt32()); }

QString Value::toString() const
{
    switch (m_type) {
    case Type::Undefined:
        return QStringLiteral("undefined");
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
        return std::get<bool>(m_data) ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Int:
        return QString::number(std::get<qint32>(m_data));
    case Type::Double:
        return numberToString(std::get<double>(m_data));
    case Type::String:
    case Type::Xml:
        return std::get<QString>(m_data);
    case Type::Date:
        return dateToString(std::get<double>(m_data));
    case Type::Object:
        return QStringLiteral("[object Object]");
    case Type::Bytes:
        return QString::fromUtf8(*std::get<std::shared_ptr<QByteArray>>(m_data));
    case Type::Array: {
        // Join with ",", undefined and null as empty text.
        QString out;
        const auto& items = std::get<std::shared_ptr<ArrayData>>(m_data)->items;
        // Nested arrays are joined the same way, so [1, [2, 3], null] comes out as "1,2,3,".
        for (size_t i = 0; i < items.size(); ++i) {
            if (i)
                out += QLatin1Char(',');
            if (!items[i].isNullish())
                out += items[i].toString();
        }
        return out;
    }
    }
    return {};
}

const Value& Value::get(const QString& key) const
{
    if (m_type == Type::Object)
        return std::get<std::shared_ptr<ObjectData>>(m_data)->members.get(key);
    // An array's named members are separate from its items: get("0") searches the names, while
    // at(0) reads the first item.
    if (m_type == Type::Array)
        return std::get<std::shared_ptr<ArrayData>>(m_data)->named.get(key);
    return undefinedValue();
}

// Writes into the shared data; a value that is neither object nor array drops the write without an
// error.
void Value::set(const QString& key, Value value)
{
    if (m_type == Type::Object)
        std::get<std::shared_ptr<ObjectData>>(m_data)->members.set(key, std::move(value));
    else if (m_type == Type::Array)
        std::get<std::shared_ptr<ArrayData>>(m_data)->named.set(key, std::move(value));
}

bool Value::has(const QString& key) const
{
    if (m_type == Type::Object)
        return std::get<std::shared_ptr<ObjectData>>(m_data)->members.contains(key);
    if (m_type == Type::Array)
        return std::get<std::shared_ptr<ArrayData>>(m_data)->named.contains(key);
    return false;
}

bool Value::remove(const QString& key)
{
    if (m_type == Type::Object)
        return std::get<std::shared_ptr<ObjectData>>(m_data)->members.remove(key);
    if (m_type == Type::Array)
        return std::get<std::shared_ptr<ArrayData>>(m_data)->named.remove(key);
    return false;
}

QStringList Value::keys() const
{
    if (m_type == Type::Object)
        return std::get<std::shared_ptr<ObjectData>>(m_data)->members.keys();
    if (m_type == Type::Array)
        return std::get<std::shared_ptr<ArrayData>>(m_data)->named.keys();
    return {};
}

qsizetype Value::length() const
{
    return m_type == Type::Array ? qsizetype(std::get<std::shared_ptr<ArrayData>>(m_data)->items.size()) : 0;
}

// The reference points into the array's storage, so it must not be kept across a push() or setAt()
// that may grow the array.
const Value& Value::at(qsizetype index) const
{
    if (m_type != Type::Array || index < 0)
        return undefinedValue();
    const auto& items = std::get<std::shared_ptr<ArrayData>>(m_data)->items;
    return size_t(index) < items.size() ? items[size_t(index)] : undefinedValue();
}

void Value::push(Value value)
{
    if (m_type == Type::Array)
        std::get<std::shared_ptr<ArrayData>>(m_data)->items.push_back(std::move(value));
}

void Value::setAt(qsizetype index, Value value)
{
    if (m_type != Type::Array || index < 0)
        return;
    auto& items = std::get<std::shared_ptr<ArrayData>>(m_data)->items;
    // Writing past the end fills the gap with undefined: index 3 on a one-item array makes four
    // items, with 1 and 2 undefined.
    if (size_t(index) >= items.size())
        items.resize(size_t(index) + 1);
    items[size_t(index)] = std::move(value);
}

bool Value::operator==(const Value& other) const
{
    // Int and Double compare by value, so 1 equals 1.0. NaN differs from itself and 0 equals -0,
    // as with plain doubles.
    if (isNumber() && other.isNumber())
        return toNumber() == other.toNumber();
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Undefined:
    case Type::Null:
        return true;
    case Type::Date:
        // Two dates are distinct objects in the runtime; equal here when they hold the same time.
        return std::get<double>(m_data) == std::get<double>(other.m_data);
    // Objects, arrays and bytes compare by pointer, so two arrays with equal items differ unless
    // they share one ArrayData. XML needs the same text and the same form.
    default:
        return m_data == other.m_data && m_xmlForm == other.m_xmlForm;
    }
}

QString Value::numberToString(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (d == 0)
        return QStringLiteral("0");

    // Shortest round-trip digits and the decimal exponent, then the runtime's layout rules.
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double.
    // 123.45 becomes "1.2345e+02", which leaves the digits 12345, k = 5 of them, with the point
    // after the first n = 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int k = int(digits.size());
    const int n = std::stoi(sci.substr(ePos + 1)) + 1; // position of the decimal point

    std::string out = d < 0 ? "-" : "";
    // A whole number of up to 21 digits, padded with zeros: 1200 has the digits 12, k = 2 and n =
    // 4, so two zeros follow.
    if (k <= n && n <= 21) {
        out.append(digits).append(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12345 with n = 3 prints as 123.45.
        out.append(digits, 0, size_t(n)).append(1, '.').append(digits, size_t(n));
    } else if (-6 < n && n <= 0) {
        // A small fraction takes -n zeros after the point: the digits 12 with n = -3 print as
        // 0.00012.
        out.append("0.").append(size_t(-n), '0').append(digits);
    } else {
        // Exponent form, for n above 21 or below -5: 1.5e-7 has n = -6, so e is -7.
        const int e = n - 1;
        out.append(digits, 0, 1);
        if (k > 1)
            out.append(1, '.').append(digits, 1);
        out.append(e < 0 ? "e-" : "e+").append(std::to_string(std::abs(e)));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double Value::stringToNumber(QStringView text)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Plain digits (ids, date fields) are the common case: read them directly, without the checks and the
    // Latin-1 copy below. Fifteen digits stay exact in a double.
    if (!text.isEmpty() && text.size() <= 15) {
        qint64 digits = 0;
        bool plain = true;
        for (const QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                plain = false;
                break;
            }
            digits = digits * 10 + (c.unicode() - '0');
        }
        if (plain)
            return double(digits);
    }
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isJsSpace(text[begin]))
        ++begin;
    while (end > begin && isJsSpace(text[end - 1]))
        --end;
    // Empty or blank text counts as 0 rather than NaN, as in JavaScript.
    if (begin == end)
        return 0;
    const QStringView s = text.mid(begin, end - begin);

    // Tested before a sign is stripped: "0x1F" reads as 31, while "-0x1F" goes on to the decimal
    // check, stops at the x and gives NaN. A lone "0x" ends the same way.
    if (s.size() > 2 && s[0] == QLatin1Char('0') && (s[1] == QLatin1Char('x') || s[1] == QLatin1Char('X'))) {
        double value = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            // ASCII by arithmetic: the Unicode look-ups are calls into Qt, and colours are read this way
            // for every note. A digit of another script still counts from '0', as it always has.
            const char16_t c = s[i].unicode();
            // Setting bit 0x20 maps 'A' to 'F' onto 'a' to 'f', so one range test covers both
            // cases.
            const char16_t lower = c | 0x20;
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c < 0x80 && lower >= 'a' && lower <= 'f')
                digit = lower - 'a' + 10;
            else if (c >= 0x80 && QChar(c).isDigit())
                digit = c - '0';
            if (digit < 0)
                return nan;
            // Accumulates in a double, so long hex text grows past 32 bits instead of wrapping:
            // "0xFF" gives 15 * 16 + 15 = 255.
            value = value * 16 + digit;
        }
        return value;
    }

    QStringView body = s;
    bool negative = false;
    if (body.startsWith(QLatin1Char('+')) || body.startsWith(QLatin1Char('-'))) {
        negative = body[0] == QLatin1Char('-');
        body = body.mid(1);
    }
    if (body.startsWith(QLatin1Char('I')) && body == QLatin1String("Infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // Decimal literal: digits, an optional fraction, an optional exponent; nothing else. Checked on the
    // text itself: pattern fields ("*", "1,10,20") are read often and fail here without a copy.
    const auto digitAt = [&body](qsizetype i) {
        return i < body.size() && body[i] >= QLatin1Char('0') && body[i] <= QLatin1Char('9');
    };
    qsizetype q = 0;
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    bool mantissaDigits = false;
    for (; digitAt(q); ++q)
        mantissaDigits = true;
    if (q < body.size() && body[q] == QLatin1Char('.')) {
        for (++q; digitAt(q); ++q)
            mantissaDigits = true;
    }
    // Also turns away "inf" and "nan", which from_chars would accept.
    if (!mantissaDigits)
        return nan;
    if (q < body.size() && (body[q] == QLatin1Char('e') || body[q] == QLatin1Char('E'))) {
        ++q;
        if (q < body.size() && (body[q] == QLatin1Char('+') || body[q] == QLatin1Char('-')))
            ++q;
        const qsizetype expStart = q;
        while (digitAt(q))
            ++q;
        // An exponent mark needs digits after it, so "1e" and "1e+" give NaN.
        if (q == expStart)
            return nan;
    }
    // Leftover text fails the whole number: "1,10,20" stops at the comma with q = 1 of 7
    // characters.
    if (q != body.size())
        return nan;
    // All ASCII now.
    const QByteArray latin = body.toLatin1();
    const char* const p = latin.constData();
    const char* const e = p + latin.size();
    double value = 0;
    const auto res = std::from_chars(p, e, value);
    // from_chars leaves value unchanged when out of range, so the result is set by the exponent's
    // sign: "1e400" becomes infinity, "1e-400" becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow to infinity, underflow to zero, as the runtime does.
        value = (body.contains(QLatin1String("e-")) || body.contains(QLatin1String("E-")))
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc() || res.ptr != e) {
        return nan;
    }
    return negative ? -value : value;
}

qint32 Value::toInt32(double d)
{
    if (!std::isfinite(d))
        return 0;
    // Wraps modulo 2^32, then reads the upper half as negative: 4294967295 gives -1. fmod keeps
    // the sign of d, so a negative remainder is shifted up first, because converting a negative
    // double to quint32 is undefined: -1 becomes 4294967295 and ends as -1 again.
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0)
        m += 4294967296.0;
    return qint32(quint32(m));
}

} // namespace platform
