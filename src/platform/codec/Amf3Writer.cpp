/*
 * Encodes a value in one recursive pass into m_out, which extend() grows and write() cuts to the
 * used size at the end. writeValue() puts out the marker and hands strings, arrays and objects to
 * their own methods, and arrays and objects call it again for their contents. Strings, traits and
 * shared handles met before are written as table indexes. They must be numbered in the order in
 * which Amf3Reader adds them, or later references resolve to the wrong entries.
 */
#include "platform/codec/Amf3Writer.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <utility>

namespace platform {

namespace {

constexpr qint32 minU29Int = -(1 << 28);
constexpr qint32 maxU29Int = (1 << 28) - 1;

// The traits table key: class name, dynamic flag, sealed names, separated by NUL.
QString traitsKey(const ObjectData& data)
{
    // The dynamic flag belongs in the key because a reader takes it from the traits: objects alike
    // in class and sealed names but not in this flag need separate entries.
    QString key = data.className;
    key += QChar(0);
    key += data.dynamic ? QLatin1Char('d') : QLatin1Char('s');
    for (const QString& name : data.sealedNames) {
        key += QChar(0);
        key += name;
    }
    return key;
}

} // namespace

Amf3Writer::Key::Key(QString s) : text(std::move(s))
{
    // FNV-1a over the code units.
    quint64 h = 14695981039346656037ull;
    // The product wraps modulo 2^64, which unsigned arithmetic guarantees and the hash relies on.
    for (const QChar c : std::as_const(text)) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    hash = size_t(h);
}

Amf3Writer::Amf3Writer() : m_out(256, Qt::Uninitialized) {}

QByteArray Amf3Writer::write(const Value& value)
{
    Amf3Writer writer;
    writer.writeValue(value);
    writer.m_out.truncate(writer.m_size);
    return std::move(writer.m_out);
}

char* Amf3Writer::extend(qsizetype n)
{
    // The new bytes are uninitialised and the caller must fill them. The returned pointer holds
    // only until the next extend(), which may move the buffer. Doubling keeps small appends cheap:
    // one byte more than 256 grows it to 512.
    if (m_size + n > m_out.size())
        m_out.resize(std::max(m_size + n, 2 * m_out.size()));
    char* at = m_out.data() + m_size;
    m_size += n;
    return at;
}

void Amf3Writer::writeByte(char byte)
{
    *extend(1) = byte;
}

void Amf3Writer::writeMarker(Amf3Marker marker)
{
    writeByte(char(marker));
}

void Amf3Writer::writeU29(quint32 v)
{
    if (v < 0x80) {
        writeByte(char(v));
    } else if (v < 0x4000) {
        // 128 becomes 0x81 0x00; the high bit marks each byte that has a successor.
        char* p = extend(2);
        p[0] = char((v >> 7) | 0x80);
        p[1] = char(v & 0x7F);
    } else if (v < 0x200000) {
        char* p = extend(3);
        p[0] = char((v >> 14) | 0x80);
        p[1] = char(((v >> 7) & 0x7F) | 0x80);
        p[2] = char(v & 0x7F);
    } else {
        // The last byte carries eight bits, so the shifts are 22, 15 and 8 instead of 21, 14 and
        // 7. 0x200000 becomes 0x80 0xC0 0x80 0x00.
        char* p = extend(4);
        p[0] = char(((v >> 22) & 0x7F) | 0x80);
        p[1] = char(((v >> 15) & 0x7F) | 0x80);
        p[2] = char(((v >> 8) & 0x7F) | 0x80);
        p[3] = char(v & 0xFF);
    }
}

void Amf3Writer::writeDouble(double d)
{
    qToBigEndian(std::bit_cast<quint64>(d), extend(8));
}

void Amf3Writer::writeUtf8(const QString& s)
{
    const QChar* units = s.constData();
    const qsizetype n = s.size();
    // For plain ASCII the number of units is the UTF-8 length, so the header can go out first and
    // no temporary array is needed. Other text must be converted to learn its length: é is one
    // unit but two bytes.
    if (std::all_of(units, units + n, [](QChar c) { return c.unicode() < 0x80; })) {
        writeU29(quint32(n) << 1 | 1);
        std::transform(units, units + n, extend(n), [](QChar c) { return char(c.unicode()); });
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    writeU29(quint32(utf8.size()) << 1 | 1);
    std::copy(utf8.cbegin(), utf8.cend(), extend(utf8.size()));
}

void Amf3Writer::writeString(const QString& s)
{
    // The empty string is never a reference and never enters the table.
    if (s.isEmpty()) {
        writeU29(1);
        return;
    }
    Key key(s);
    const auto it = m_strings.constFind(key);
    if (it != m_strings.cend()) {
        writeU29(quint32(*it) << 1);
        return;
    }
    // The index is the table size before the insert: the second string gets 1 and is later written
    // as 1 << 1 = 2.
    m_strings.insert(std::move(key), int(m_strings.size()));
    writeUtf8(s);
}

bool Amf3Writer::writeReferenceOrRegister(const void* handle)
{
    // Compares addresses, not contents: two equal arrays are both written in full, while one array
    // held twice is written once and then referenced. Registering before the contents go out
    // numbers outer values before inner ones, as the reader does.
    const auto it = m_objects.constFind(handle);
    if (it != m_objects.cend()) {
        writeU29(quint32(*it) << 1);
        return true;
    }
    m_objects.insert(handle, m_objectCount++);
    return false;
}

void Amf3Writer::writeValue(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Undefined:
        writeMarker(Amf3Marker::Undefined);
        return;
    case Value::Type::Null:
        writeMarker(Amf3Marker::Null);
        return;
    case Value::Type::Bool:
        writeMarker(value.toBoolean() ? Amf3Marker::True : Amf3Marker::False);
        return;
    case Value::Type::Int: {
        const qint32 i = value.toInt32();
        // The 29 bits hold −268435456 to 268435455; an integer beyond them goes out as a double
        // and is read back as one.
        if (i < minU29Int || i > maxU29Int) {
            writeMarker(Amf3Marker::Double);
            writeDouble(i);
            return;
        }
        writeMarker(Amf3Marker::Integer);
        // Drops the sign extension: −1 becomes 0x1FFFFFFF, which the reader turns back into −1.
        writeU29(quint32(i) & 0x1FFFFFFF);
        return;
    }
    case Value::Type::Double:
        writeMarker(Amf3Marker::Double);
        writeDouble(value.toNumber());
        return;
    case Value::Type::String:
        writeMarker(Amf3Marker::String);
        writeString(value.stringValue());
        return;
    case Value::Type::Date:
        writeMarker(Amf3Marker::Date);
        // The reader gives each date an object slot, so one has to be counted here or later
        // references would be off by one.
        registerAnonymous();
        writeU29(1);
        writeDouble(value.dateValue());
        return;
    case Value::Type::Xml:
        writeMarker(value.xmlForm() == Value::XmlForm::Document ? Amf3Marker::XmlDocument : Amf3Marker::Xml);
        // XML takes an object slot too, and its text stays out of the string table, hence
        // writeUtf8() below.
        registerAnonymous();
        writeUtf8(value.stringValue());
        return;
    case Value::Type::Bytes: {
        writeMarker(Amf3Marker::ByteArray);
        const auto bytes = value.bytesData();
        if (writeReferenceOrRegister(bytes.get()))
            return;
        writeU29(quint32(bytes->size()) << 1 | 1);
        std::copy(bytes->cbegin(), bytes->cend(), extend(bytes->size()));
        return;
    }
    case Value::Type::Array: {
        writeMarker(Amf3Marker::Array);
        const auto array = value.arrayData();
        if (!writeReferenceOrRegister(array.get()))
            writeArray(*array);
        return;
    }
    case Value::Type::Object: {
        writeMarker(Amf3Marker::Object);
        const auto object = value.objectData();
        if (!writeReferenceOrRegister(object.get()))
            writeObject(*object);
        return;
    }
    }
}

void Amf3Writer::writeArray(const ArrayData& data)
{
    // The header counts the items alone, though the named members are written before them.
    writeU29(quint32(data.items.size()) << 1 | 1);
    writeMembers(data.named, {});
    for (const Value& item : data.items)
        writeValue(item);
}

void Amf3Writer::writeMembers(const Members& members, const QStringList& skipped)
{
    for (const auto& [name, member] : members.entries()) {
        // An empty name would read as the end of the list, so that member is left out. The skipped
        // names are sealed ones, whose values writeObject() has already written.
        if (name.isEmpty() || (!skipped.isEmpty() && skipped.contains(name)))
            continue;
        writeString(name);
        writeValue(member);
    }
    writeU29(1);
}

void Amf3Writer::writeObject(const ObjectData& data)
{
    Key key(traitsKey(data));
    const auto it = m_traits.constFind(key);
    if (it != m_traits.cend()) {
        // Traits 1 give 1 << 2 | 1 = 5: the low bit says inline object, the clear second bit says
        // traits by reference.
        writeU29(quint32(*it) << 2 | 0x01);
    } else {
        // Numbered before the member values, as a nested object with the same traits may refer to
        // them.
        m_traits.insert(std::move(key), int(m_traits.size()));
        // Two sealed names and the dynamic flag give 2 << 4 | 0x08 | 0x03 = 0x2B.
        writeU29(quint32(data.sealedNames.size()) << 4 | (data.dynamic ? 0x08 : 0) | 0x03);
        writeString(data.className);
        for (const QString& name : data.sealedNames)
            writeString(name);
    }
    for (const QString& name : data.sealedNames)
        writeValue(data.members.get(name));
    // Without the dynamic flag, members outside the sealed names are not written.
    if (data.dynamic)
        writeMembers(data.members, data.sealedNames);
}

} // namespace platform
