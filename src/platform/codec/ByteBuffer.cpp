/*
 * Implements a byte array with one moving position that reads and writes share. Number reads go
 * through readNumber, which checks the remaining bytes, advances the position and converts from
 * the chosen byte order; number writes go through writeNumber, which takes its space from
 * reserveWrite. The text calls are built on the byte and length calls. compress and uncompress
 * swap the whole content and reset the position.
 */
#include "platform/codec/ByteBuffer.h"

#include "platform/codec/Zlib.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

// Floats travel as their bit patterns.
template <typename T>
struct BitsOf
{
    using Type = T;
};
// std::bit_cast needs both types to have the same size, so float pairs with a 32-bit integer and
// double with a 64-bit one.
template <>
struct BitsOf<float>
{
    using Type = quint32;
};
template <>
struct BitsOf<double>
{
    using Type = quint64;
};

} // namespace

void ByteBuffer::setPosition(qsizetype position)
{
    // There is no upper bound: a position past the end is kept, reads then find nothing available
    // and the next write fills the gap.
    m_position = std::max<qsizetype>(position, 0);
}

qsizetype ByteBuffer::bytesAvailable() const
{
    // The difference is negative when the position lies past the end, hence the clamp to 0.
    return std::max<qsizetype>(m_data.size() - m_position, 0);
}

template <typename T>
std::optional<T> ByteBuffer::readNumber()
{
    using Bits = typename BitsOf<T>::Type;
    // Checked before the position moves, so a failed read changes nothing.
    if (bytesAvailable() < qsizetype(sizeof(T)))
        return std::nullopt;
    const char* p = m_data.constData() + m_position;
    m_position += sizeof(T);
    const Bits bits = m_endian == Endian::Big ? qFromBigEndian<Bits>(p) : qFromLittleEndian<Bits>(p);
    return std::bit_cast<T>(bits);
}

template <typename T>
void ByteBuffer::writeNumber(T value)
{
    using Bits = typename BitsOf<T>::Type;
    const Bits bits = std::bit_cast<Bits>(value);
    char* p = reserveWrite(sizeof(T));
    if (m_endian == Endian::Big)
        qToBigEndian(bits, p);
    else
        qToLittleEndian(bits, p);
}

char* ByteBuffer::reserveWrite(qsizetype n)
{
    const qsizetype at = m_position;
    // The fill covers the gap too: with 2 bytes held and position 5, a 4-byte write grows the
    // buffer to 9 and leaves bytes 2 to 4 zero. The returned pointer holds only until the buffer
    // next changes.
    if (m_data.size() < at + n)
        m_data.resize(at + n, '\0');
    m_position += n;
    return m_data.data() + at;
}

std::optional<qint8> ByteBuffer::readByte() { return readNumber<qint8>(); }
std::optional<quint8> ByteBuffer::readUnsignedByte() { return readNumber<quint8>(); }
std::optional<qint16> ByteBuffer::readShort() { return readNumber<qint16>(); }
std::optional<quint16> ByteBuffer::readUnsignedShort() { return readNumber<quint16>(); }
std::optional<qint32> ByteBuffer::readInt() { return readNumber<qint32>(); }
std::optional<quint32> ByteBuffer::readUnsignedInt() { return readNumber<quint32>(); }
std::optional<float> ByteBuffer::readFloat() { return readNumber<float>(); }
std::optional<double> ByteBuffer::readDouble() { return readNumber<double>(); }

std::optional<QByteArray> ByteBuffer::readBytes(qsizetype length)
{
    if (length < 0 || bytesAvailable() < length)
        return std::nullopt;
    QByteArray bytes = m_data.mid(m_position, length);
    m_position += length;
    return bytes;
}

std::optional<QString> ByteBuffer::readUtfBytes(qsizetype length)
{
    const auto bytes = readBytes(length);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

std::optional<QString> ByteBuffer::readUtf()
{
    // The length is consumed before the text is known to be complete, so a cut-off text has to put
    // the position back here.
    const qsizetype start = m_position;
    const auto length = readUnsignedShort();
    if (!length)
        return std::nullopt;
    auto text = readUtfBytes(*length);
    if (!text)
        m_position = start;
    return text;
}

// The cast keeps the low bits: -1 is written as 0xFF.
void ByteBuffer::writeByte(int value) { writeNumber(quint8(value)); }
void ByteBuffer::writeShort(int value) { writeNumber(quint16(value)); }
void ByteBuffer::writeInt(qint32 value) { writeNumber(value); }
void ByteBuffer::writeUnsignedInt(quint32 value) { writeNumber(value); }
void ByteBuffer::writeFloat(float value) { writeNumber(value); }
void ByteBuffer::writeDouble(double value) { writeNumber(value); }

void ByteBuffer::writeBytes(const QByteArray& bytes)
{
    // Writing no bytes leaves the buffer alone, even with the position past the end: no padding
    // happens.
    if (!bytes.isEmpty())
        std::memcpy(reserveWrite(bytes.size()), bytes.constData(), size_t(bytes.size()));
}

void ByteBuffer::writeUtfBytes(const QString& text)
{
    writeBytes(text.toUtf8());
}

bool ByteBuffer::writeUtf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Tested before the length goes out, since a longer size would not fit its 16 bits.
    if (utf8.size() > 0xFFFF)
        return false;
    writeShort(int(utf8.size()));
    writeBytes(utf8);
    return true;
}

void ByteBuffer::compress()
{
    m_data = Zlib::compress(m_data);
    m_position = m_data.size();
}

bool ByteBuffer::uncompress(qsizetype maxOutput, QString* error)
{
    // Inflated into a separate value, so a failure leaves content and position untouched.
    auto inflated = Zlib::uncompress(m_data, maxOutput, error);
    if (!inflated)
        return false;
    m_data = std::move(*inflated);
    m_position = 0;
    return true;
}

} // namespace platform
