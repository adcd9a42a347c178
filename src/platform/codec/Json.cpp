/*
 * Converts between JSON text and Value trees. Parsing lets Qt build a QJsonDocument, then fromJson
 * copies it recursively into Values. Writing is done by hand: a Writer walks the Value
 * recursively, appends to one output string and keeps the containers it is inside of, so that a
 * cycle ends in an Error and not in endless recursion.
 */
#include "platform/codec/Json.h"

#include "platform/core/Error.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <vector>

namespace platform {

namespace {

Value fromJson(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return Value(json.toBool());
    case QJsonValue::Double:
        // Qt hands over each number as a double here; Value::number picks the representation.
        return Value::number(json.toDouble());
    case QJsonValue::String:
        return Value(json.toString());
    case QJsonValue::Array: {
        Value array = Value::array();
        for (const QJsonValue& item : json.toArray())
            array.push(fromJson(item));
        return array;
    }
    case QJsonValue::Object: {
        Value object = Value::object();
        // Held in a local so that begin and end belong to the same object.
        const QJsonObject members = json.toObject();
        for (auto it = members.begin(); it != members.end(); ++it)
            object.set(it.key(), fromJson(it.value()));
        return object;
    }
    // Null arrives here.
    default:
        return Value::null();
    }
}

void writeString(const QString& text, QString& out)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

// Serves one stringify call: out collects the text and m_path the open containers, and the
// recursive calls share both.
class Writer
{
public:
    QString out;

    void write(const Value& value)
    {
        switch (value.type()) {
        case Value::Type::Bool:
            out += value.toBoolean() ? QLatin1String("true") : QLatin1String("false");
            return;
        case Value::Type::Int:
        case Value::Type::Double: {
            const double number = value.toNumber();
            // JSON has no notation for NaN or the infinities.
            out += std::isfinite(number) ? Value::numberToString(number) : QStringLiteral("null");
            return;
        }
        case Value::Type::String:
        case Value::Type::Xml:
            writeString(value.stringValue(), out);
            return;
        case Value::Type::Date: {
            const double time = value.dateValue();
            // Must come before the cast to qint64, which is undefined for NaN and the infinities.
            if (!std::isfinite(time)) {
                out += QLatin1String("null");
                return;
            }
            // The cast drops fractions of a millisecond. Time 0 gives "1970-01-01T00:00:00.000Z".
            writeString(QDateTime::fromMSecsSinceEpoch(qint64(time), Qt::UTC).toString(Qt::ISODateWithMs),
                        out);
            return;
        }
        case Value::Type::Array:
            writeArray(value);
            return;
        case Value::Type::Object:
            writeObject(value);
            return;
        default:
            out += QLatin1String("null");
        }
    }

private:
    // The containers on the way down: meeting one again is a cycle.
    std::vector<const void*> m_path;

    void enter(const void* container)
    {
        // Compares handles, not contents, and only along the current path: an array holding the
        // same object twice is written in full both times, as the first visit has left the path
        // before the second begins. The scan costs time in proportion to the depth.
        for (const void* open : m_path)
            if (open == container)
                throw Error(QStringLiteral("JSON: a value that contains itself cannot be written"));
        m_path.push_back(container);
    }

    void writeArray(const Value& array)
    {
        enter(array.arrayData().get());
        out += QLatin1Char('[');
        for (qsizetype i = 0; i < array.length(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            write(array.at(i));
        }
        out += QLatin1Char(']');
        // Pairs with enter. Without it a later sibling sharing this container would be taken for a
        // cycle. An Error skips it, which does no harm because the Writer is dropped with the
        // call.
        m_path.pop_back();
    }

    void writeObject(const Value& object)
    {
        enter(object.objectData().get());
        out += QLatin1Char('{');
        bool first = true;
        // Commas depend on a flag and not on an index, because skipped undefined members must not
        // leave one behind: with a undefined and b 1 the result is {"b":1}.
        for (const auto& [key, member] : object.objectData()->members.entries()) {
            if (member.isUndefined())
                continue;
            if (!first)
                out += QLatin1Char(',');
            first = false;
            writeString(key, out);
            out += QLatin1Char(':');
            write(member);
        }
        out += QLatin1Char('}');
        m_path.pop_back();
    }
};

} // namespace

std::optional<Value> Json::parse(const QByteArray& utf8)
{
    // The document form takes only an object or an array at the top: the text is read as the one
    // element of an array.
    QJsonParseError error;
    // The size test refuses what the added brackets would let through: empty text becomes [] with
    // no element, and 1,2 becomes [1,2] with two.
    const QJsonDocument document = QJsonDocument::fromJson('[' + utf8 + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return fromJson(document.array().first());
}

QString Json::stringify(const Value& value)
{
    Writer writer;
    writer.write(value);
    return writer.out;
}

} // namespace platform
