#pragma once

#include "platform/codec/Amf3Marker.h"
#include "platform/core/Value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// Reads one AMF 3 value. Bytes after it are ignored, as the runtime's readObject left them unread.
//
// References give back the same shared handle, so shared records stay shared. The input is treated
// as hostile: nesting deeper than maxDepth, a count or length larger than the bytes left, a reference
// index outside its table, externalizable traits, vectors and dictionaries (no Value holds them), an
// unknown marker, and a reference to an array or object that is still being read (a cycle, which a
// reference-counted Value would never free) all fail with "offset N: what" in *error.
class Amf3Reader
{
public:
    static constexpr int maxDepth = 256;

    static std::optional<Value> read(const QByteArray& data, QString* error = nullptr);

private:
    struct Traits
    {
        QString className;
        QStringList sealedNames;
        bool dynamic = false;
    };

    explicit Amf3Reader(const QByteArray& data);

    Value readValue(int depth);
    Value readObject(int depth);
    Value readArray(int depth);
    Traits readTraits(quint32 header, qsizetype start);
    // A string without marker: a reference or inline UTF-8.
    QString readString();
    QString readUtf8(qsizetype length);
    // A value of the object table given its header's reference index.
    Value objectReference(quint32 index, qsizetype start) const;
    qsizetype addObject(const Value& value, bool open);
    quint32 readU29();
    double readDouble();
    quint8 readByte();
    // Fails unless n more bytes are there.
    void need(qsizetype n, const char* what) const;
    [[noreturn]] void fail(qsizetype offset, const QString& what) const;

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    std::vector<QString> m_strings;
    std::vector<Value> m_objects;
    // Per object table entry: still being read.
    std::vector<char> m_open;
    std::vector<Traits> m_traits;
};

} // namespace platform
