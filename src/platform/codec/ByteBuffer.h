#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The runtime's byte array: bytes with a read/write position and a byte order (big endian unless
// set otherwise).
//
// Writes go at the position, overwriting and then extending (a position past the end pads with
// zeros first), and move it on. Reads move the position on too; a read that needs more bytes than
// are available returns nullopt and leaves the position where it was, so a caller cannot take the
// zero of a missing field for data (the runtime threw an end-of-file error there).
class ByteBuffer
{
public:
    enum class Endian { Big, Little };

    ByteBuffer() = default;
    explicit ByteBuffer(const QByteArray& data) : m_data(data) {}

    const QByteArray& data() const { return m_data; }
    qsizetype length() const { return m_data.size(); }
    qsizetype position() const { return m_position; }
    // Negative positions count as 0.
    void setPosition(qsizetype position);
    qsizetype bytesAvailable() const;
    Endian endian() const { return m_endian; }
    void setEndian(Endian endian) { m_endian = endian; }

    std::optional<qint8> readByte();
    std::optional<quint8> readUnsignedByte();
    std::optional<qint16> readShort();
    std::optional<quint16> readUnsignedShort();
    std::optional<qint32> readInt();
    std::optional<quint32> readUnsignedInt();
    std::optional<float> readFloat();
    std::optional<double> readDouble();
    // A 16-bit byte length, then that many bytes of UTF-8.
    std::optional<QString> readUtf();
    std::optional<QString> readUtfBytes(qsizetype length);
    std::optional<QByteArray> readBytes(qsizetype length);

    // The low 8 or 16 bits, which serves signed and unsigned values alike.
    void writeByte(int value);
    void writeShort(int value);
    void writeInt(qint32 value);
    void writeUnsignedInt(quint32 value);
    void writeFloat(float value);
    void writeDouble(double value);
    // False, writing nothing, when the UTF-8 is longer than 65535 bytes.
    bool writeUtf(const QString& text);
    void writeUtfBytes(const QString& text);
    void writeBytes(const QByteArray& bytes);

    // Replaces the whole content by its zlib stream; the position moves to the end.
    void compress();
    // Replaces the whole content by the inflated stream and moves the position to 0; on failure the
    // content stays as it was.
    bool uncompress(qsizetype maxOutput, QString* error = nullptr);

private:
    template <typename T>
    std::optional<T> readNumber();
    template <typename T>
    void writeNumber(T value);
    // Where n bytes go: the buffer grown as needed, the position moved past them.
    char* reserveWrite(qsizetype n);

    QByteArray m_data;
    qsizetype m_position = 0;
    Endian m_endian = Endian::Big;
};

} // namespace platform
