/*
 * insertByte splices a marker into a copy of the bytes, and clearByte cuts one out again by its
 * length. Both build the marker with storedForm, so its length prefix follows the byte order of
 * the input.
 */
#include "_public/_control/ByteCtrl.h"

#include "app/AppContext.h"

#include <QtGlobal>

namespace pub {

namespace {

QByteArray storedForm(const QString& text, platform::ByteBuffer::Endian endian)
{
    platform::ByteBuffer marker;
    // The order has to be set before writeUtf, which writes the length prefix in it.
    marker.setEndian(endian);
    marker.writeUtf(text);
    return marker.data();
}

platform::ByteBuffer withEndian(const QByteArray& bytes, platform::ByteBuffer::Endian endian)
{
    platform::ByteBuffer buffer(bytes);
    buffer.setEndian(endian);
    return buffer;
}

} // namespace

ByteCtrl& ByteCtrl::getInstance()
{
    return app::AppContext::instance().get<ByteCtrl>();
}

platform::ByteBuffer ByteCtrl::insertByte(const platform::ByteBuffer& data, const QString& text,
                                          qsizetype position) const
{
    const QByteArray& in = data.data();
    const QByteArray marker = storedForm(text, data.endian());
    QByteArray out;
    out.reserve(in.size() + marker.size() + 1);
    // A position equal to the size is accepted and puts the marker after the last byte.
    if (position >= 0 && position <= in.size()) {
        out.append(in.constData(), position);
        out.append(marker);
        out.append(in.constData() + position, in.size() - position);
    } else {
        out.append(in);
    }
    out.append('\0');
    return withEndian(out, data.endian());
}

platform::ByteBuffer ByteCtrl::clearByte(const platform::ByteBuffer& data, const QString& text,
                                         qsizetype position) const
{
    const QByteArray& in = data.data();
    const qsizetype n = in.size();
    // The byte-wise walk never copies the last byte, and meets the position only before it.
    if (position < 0 || position >= n - 1)
        return withEndian(in.left(qMax<qsizetype>(n - 1, 0)), data.endian());
    const QByteArray marker = storedForm(text, data.endian());
    // Both reads are in range, since position is below n - 1 here. Another text of the same UTF-8
    // length passes too.
    if (marker.size() < 2 || in[position] != marker[0] || in[position + 1] != marker[1])
        return data;
    QByteArray out = in.left(position);
    // In big-endian order the marker "ab" takes 4 bytes: X 0 2 a b Y 0 with position 1 resumes at
    // 5 and gives X Y.
    const qsizetype resume = position + marker.size();
    // The walk copies the byte it resumes at even when that is the last one.
    if (resume < n)
        out.append(in.constData() + resume, qMax<qsizetype>(n - 1 - resume, 1));
    return withEndian(out, data.endian());
}

} // namespace pub
