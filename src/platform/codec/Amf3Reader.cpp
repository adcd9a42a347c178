/*
 * Decodes a byte array by recursive descent: read() starts readValue() at depth 0, which switches
 * on the marker byte and hands strings, arrays and objects to their own methods, and arrays and
 * objects call it again for their contents. All of them advance the shared m_pos. Strings, objects
 * and traits enter three tables in the order they are met, because later references name them by
 * index; adding them in another order would make those references resolve to the wrong entries. A
 * failure at any depth throws ReadFailure, which read() turns into nullopt and a message.
 */
#include "platform/codec/Amf3Reader.h"

#include <QtEndian>

#include <bit>

namespace platform {

namespace {

// Carries the message out of the recursion; never leaves Amf3Reader::read.
struct ReadFailure
{
    QString message;
};

} // namespace

Amf3Reader::Amf3Reader(const QByteArray& data) : m_data(data.constData()), m_size(data.size()) {}

std::optional<Value> Amf3Reader::read(const QByteArray& data, QString* error)
{
    Amf3Reader reader(data);
    try {
        return reader.readValue(0);
    } catch (const ReadFailure& failure) {
        if (error)
            *error = failure.message;
        return std::nullopt;
    }
}

void Amf3Reader::fail(qsizetype offset, const QString& what) const
{
    throw ReadFailure{QStringLiteral("AMF 3: offset %1: %2").arg(offset).arg(what)};
}

void Amf3Reader::need(qsizetype n, const char* what) const
{
    // Compares with the bytes left instead of adding n to m_pos, so no sum can overflow.
    if (n > m_size - m_pos)
        fail(m_pos, QStringLiteral("%1 needs %2 bytes, %3 left").arg(QLatin1String(what)).arg(n).arg(m_size - m_pos));
}

quint8 Amf3Reader::readByte()
{
    if (m_pos >= m_size)
        fail(m_pos, QStringLiteral("unexpected end of data"));
    return quint8(m_data[m_pos++]);
}

quint32 Amf3Reader::readU29()
{
    // The first three bytes give seven bits each, their high bit saying that more follow; a fourth
    // byte gives all eight, 29 bits in total. The bytes 0x81 0x00 give 1 << 7 | 0 = 128.
    quint32 result = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 b = readByte();
        if (!(b & 0x80))
            return result << 7 | b;
        result = result << 7 | (b & 0x7F);
    }
    return result << 8 | readByte();
}

double Amf3Reader::readDouble()
{
    need(8, "double");
    const quint64 bits = qFromBigEndian<quint64>(m_data + m_pos);
    m_pos += 8;
    return std::bit_cast<double>(bits);
}

QString Amf3Reader::readUtf8(qsizetype length)
{
    need(length, "string");
    const QString s = QString::fromUtf8(m_data + m_pos, length);
    m_pos += length;
    return s;
}

QString Amf3Reader::readString()
{
    const qsizetype start = m_pos;
    const quint32 header = readU29();
    // The low bit tells inline text from a table index: header 7 is an inline string of 3 bytes,
    // header 6 refers to string 3.
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        if (index >= m_strings.size())
            fail(start, QStringLiteral("string reference %1 outside the %2 strings read").arg(index).arg(m_strings.size()));
        return m_strings[index];
    }
    const qsizetype length = header >> 1;
    // The empty string takes no table slot; pushing it would shift the later indexes by one.
    if (length == 0)
        return {};
    m_strings.push_back(readUtf8(length));
    return m_strings.back();
}

Value Amf3Reader::objectReference(quint32 index, qsizetype start) const
{
    if (index >= m_objects.size())
        fail(start, QStringLiteral("object reference %1 outside the %2 objects read").arg(index).arg(m_objects.size()));
    // An array or object is in the table before its contents are complete, so being in range is
    // not enough.
    if (m_open[index])
        fail(start, QStringLiteral("object reference %1 points at an object still being read (a cycle)").arg(index));
    return m_objects[index];
}

qsizetype Amf3Reader::addObject(const Value& value, bool open)
{
    // The two tables must grow together, since one index serves both.
    m_objects.push_back(value);
    m_open.push_back(open);
    return qsizetype(m_objects.size()) - 1;
}

Value Amf3Reader::readValue(int depth)
{
    const qsizetype start = m_pos;
    // The enum has a fixed underlying type, so a byte outside its list is still a legal value; it
    // matches no case and reaches the failure after the switch.
    const auto marker = Amf3Marker(readByte());
    switch (marker) {
    case Amf3Marker::Undefined:
        return {};
    case Amf3Marker::Null:
        return Value::null();
    case Amf3Marker::False:
        return Value(false);
    case Amf3Marker::True:
        return Value(true);
    // 0x1FFFFFFF has bit 28 set and becomes 0x1FFFFFFF − 0x20000000 = −1, while 0x0FFFFFFF stays
    // 268435455.
    case Amf3Marker::Integer: {
        const quint32 u = readU29();
        // 29-bit two's complement.
        return Value(int(u & 0x10000000 ? qint32(u) - 0x20000000 : qint32(u)));
    }
    case Amf3Marker::Double:
        return Value(readDouble());
    case Amf3Marker::String:
        return Value(readString());
    case Amf3Marker::Xml:
    case Amf3Marker::XmlDocument: {
        const qsizetype at = m_pos;
        const quint32 header = readU29();
        if (!(header & 1))
            return objectReference(header >> 1, at);
        const auto form = marker == Amf3Marker::XmlDocument ? Value::XmlForm::Document : Value::XmlForm::Xml;
        // XML text goes through readUtf8() and not readString(): it takes a slot in the object
        // table and none in the string table.
        const Value xml = Value::xml(readUtf8(header >> 1), form);
        addObject(xml, false);
        return xml;
    }
    case Amf3Marker::Date: {
        const qsizetype at = m_pos;
        const quint32 header = readU29();
        if (!(header & 1))
            return objectReference(header >> 1, at);
        const Value date = Value::date(readDouble());
        addObject(date, false);
        return date;
    }
    case Amf3Marker::ByteArray: {
        const qsizetype at = m_pos;
        const quint32 header = readU29();
        if (!(header & 1))
            return objectReference(header >> 1, at);
        const qsizetype length = header >> 1;
        // The QByteArray constructor copies length bytes without knowing where the input ends, so
        // the check comes first.
        need(length, "byte array");
        const Value bytes = Value::bytes(QByteArray(m_data + m_pos, length));
        m_pos += length;
        addObject(bytes, false);
        return bytes;
    }
    case Amf3Marker::Array:
    case Amf3Marker::Object:
        // The outermost array or object is met at depth 0, so 256 levels pass and the 257th fails,
        // which bounds the recursion.
        if (depth >= maxDepth)
            fail(start, QStringLiteral("nesting deeper than %1").arg(maxDepth));
        return marker == Amf3Marker::Array ? readArray(depth + 1) : readObject(depth + 1);
    case Amf3Marker::VectorInt:
    case Amf3Marker::VectorUint:
    case Amf3Marker::VectorDouble:
    case Amf3Marker::VectorObject:
    case Amf3Marker::Dictionary:
        fail(start, QStringLiteral("vectors and dictionaries (marker 0x%1) are not supported")
                        .arg(quint8(marker), 2, 16, QLatin1Char('0')));
    }
    fail(start, QStringLiteral("unknown marker 0x%1").arg(quint8(marker), 2, 16, QLatin1Char('0')));
}

Value Amf3Reader::readArray(int depth)
{
    const qsizetype start = m_pos;
    const quint32 header = readU29();
    if (!(header & 1))
        return objectReference(header >> 1, start);
    const qsizetype count = header >> 1;

    const Value array = Value::array();
    // Added before its contents, so an outer array gets a lower index than those inside it. The
    // open mark makes a reference to it from within fail.
    const qsizetype index = addObject(array, true);
    ArrayData& data = *array.arrayData();
    // Named members come first and end at an empty name; the counted items follow.
    for (QString name = readString(); !name.isEmpty(); name = readString())
        data.named.set(name, readValue(depth));
    // Every item takes at least one byte.
    need(count, "array items");
    // A header can claim up to 268435455 items, so memory is reserved only once the bytes left
    // make the count possible.
    data.items.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        data.items.push_back(readValue(depth));
    m_open[size_t(index)] = false;
    return array;
}

Amf3Reader::Traits Amf3Reader::readTraits(quint32 header, qsizetype start)
{
    // Header 0x2B, binary 101011, is an inline object with inline traits, dynamic, with 0x2B >> 4
    // = 2 sealed names. Header 5 has the second bit clear and refers to traits 5 >> 2 = 1.
    if (!(header & 2)) {
        const quint32 index = header >> 2;
        if (index >= m_traits.size())
            fail(start, QStringLiteral("traits reference %1 outside the %2 traits read").arg(index).arg(m_traits.size()));
        return m_traits[index];
    }
    if (header & 4) {
        const QString className = readString();
        fail(start, QStringLiteral("externalizable class \"%1\" is not supported").arg(className));
    }
    Traits traits;
    traits.dynamic = header & 8;
    const qsizetype count = header >> 4;
    traits.className = readString();
    // Every sealed name takes at least one byte.
    need(count, "sealed member names");
    traits.sealedNames.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        traits.sealedNames.append(readString());
    // Added before the member values are read, since an object nested in them may already refer to
    // these traits.
    m_traits.push_back(traits);
    return traits;
}

Value Amf3Reader::readObject(int depth)
{
    const qsizetype start = m_pos;
    const quint32 header = readU29();
    if (!(header & 1))
        return objectReference(header >> 1, start);
    // A copy: nested objects may grow the table.
    const Traits traits = readTraits(header, start);

    const Value object = Value::object(traits.className);
    const qsizetype index = addObject(object, true);
    ObjectData& data = *object.objectData();
    data.sealedNames = traits.sealedNames;
    data.dynamic = traits.dynamic;
    // Traits taken by reference cost no bytes for their names here, so the values need a check of
    // their own.
    need(traits.sealedNames.size(), "sealed member values");
    data.members.reserve(traits.sealedNames.size());
    // Sealed values come without names, in the order of the traits. Dynamic members follow as
    // pairs of name and value up to an empty name.
    for (const QString& name : traits.sealedNames)
        data.members.set(name, readValue(depth));
    if (traits.dynamic) {
        for (QString name = readString(); !name.isEmpty(); name = readString())
            data.members.set(name, readValue(depth));
    }
    // From here on later values may refer to this object and share it.
    m_open[size_t(index)] = false;
    return object;
}

} // namespace platform
