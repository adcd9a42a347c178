#pragma once

#include "platform/codec/Amf3Marker.h"
#include "platform/core/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform {

// Serialises one Value as AMF 3.
//
// Repeated strings become string references; an object, array or byte array whose shared handle was
// already written becomes an object reference, so shared records stay shared after reading back (a
// handle that contains itself is written as a reference too, which Amf3Reader refuses as a cycle).
// Objects with the same class name, sealed names and dynamic flag share one traits entry.
// Ints outside -2^28..2^28-1 are written as doubles. Members with an empty name cannot be written
// (the empty name ends the member list) and are left out, as are members of a non-dynamic typed
// object that are not among its sealed names. Lengths and counts above 2^28-1 do not fit the format,
// and nesting deeper than Amf3Reader::maxDepth writes but does not read back.
class Amf3Writer
{
public:
    static QByteArray write(const Value& value);

private:
    // A table key with its hash worked out once, by a hash that is cheap for short keys (Qt's
    // seeded string hash costs more than the rest of writing a member).
    struct Key
    {
        explicit Key(QString text);
        bool operator==(const Key& other) const { return hash == other.hash && text == other.text; }
        friend size_t qHash(const Key& key, size_t seed) { return key.hash ^ seed; }

        QString text;
        size_t hash;
    };

    Amf3Writer();

    void writeValue(const Value& value);
    void writeObject(const ObjectData& data);
    void writeArray(const ArrayData& data);
    void writeMembers(const Members& members, const QStringList& skipped);
    // A string without marker: a reference when it was written before, else its UTF-8 bytes.
    void writeString(const QString& s);
    // Inline UTF-8 with its length header (length << 1 | 1).
    void writeUtf8(const QString& s);
    void writeU29(quint32 value);
    void writeDouble(double d);
    void writeMarker(Amf3Marker marker);
    // Writes an object reference and returns true when the handle was written before; else it takes
    // the next object index.
    bool writeReferenceOrRegister(const void* handle);
    // Takes the next object index for a value that has no identity (date, xml).
    void registerAnonymous() { ++m_objectCount; }
    void writeByte(char byte);
    // Room for n more bytes at the end of the output.
    char* extend(qsizetype n);

    // Grown ahead in large steps; m_size is the part written.
    QByteArray m_out;
    qsizetype m_size = 0;
    QHash<Key, int> m_strings;
    QHash<const void*, int> m_objects;
    int m_objectCount = 0;
    QHash<Key, int> m_traits;
};

} // namespace platform
