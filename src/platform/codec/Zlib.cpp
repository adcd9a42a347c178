/*
 * Compresses and inflates whole zlib streams in memory, growing the output buffer as it fills.
 * Both directions share one loop: offer a slice of the remaining input and of the free output,
 * call zlib once, then advance inLeft and produced by what it used of each. Inflating also stops
 * at damage, truncation or too much output, releasing the zlib state before it reports the
 * failure.
 */
#include "platform/codec/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// zlib counts in uInt; larger buffers go through in slices.
constexpr qsizetype maxSlice = std::numeric_limits<uInt>::max();

uInt sliceOf(qsizetype n)
{
    return uInt(std::min(n, maxSlice));
}

std::optional<QByteArray> failure(QString* error, const QString& what)
{
    if (error)
        *error = QStringLiteral("zlib: ") + what;
    return std::nullopt;
}

} // namespace

QByteArray Zlib::compress(const QByteArray& data)
{
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    QByteArray out;
    // Sized for the first slice at most; the loop doubles the buffer if a longer input needs more.
    out.resize(qsizetype(deflateBound(&stream, uLong(std::min<qsizetype>(data.size(), maxSlice)))) + 64);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    qsizetype inLeft = data.size();
    qsizetype produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (produced == out.size())
            out.resize(out.size() * 2);
        stream.avail_in = sliceOf(inLeft);
        // Set anew each round because a resize may move the buffer; next_in is left alone, as zlib
        // advances it itself.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = sliceOf(out.size() - produced);
        const uInt inBefore = stream.avail_in;
        const uInt outBefore = stream.avail_out;
        // Z_FINISH waits until the slice holds all remaining input, since sooner it would end the
        // stream before the later slices.
        status = deflate(&stream, inLeft == stream.avail_in ? Z_FINISH : Z_NO_FLUSH);
        inLeft -= inBefore - stream.avail_in;
        produced += outBefore - stream.avail_out;
    }
    deflateEnd(&stream);
    out.resize(produced);
    return out;
}

std::optional<QByteArray> Zlib::uncompress(const QByteArray& data, qsizetype maxOutput, QString* error)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return failure(error, QStringLiteral("cannot start inflating"));
    QByteArray out;
    // A guess that suits typical ratios; growth is capped below.
    out.resize(std::clamp<qsizetype>(data.size() * 4, 64, std::max<qsizetype>(maxOutput, 64)));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    qsizetype inLeft = data.size();
    qsizetype produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (produced == out.size()) {
            if (out.size() > maxOutput) {
                inflateEnd(&stream);
                return failure(error, QStringLiteral("output exceeds %1 bytes").arg(maxOutput));
            }
            // The byte past the limit lets output of exactly maxOutput still reach the stream's
            // end. With 10 bytes of input and a limit of 100, the buffer is 64 bytes, then 101;
            // filling that one means failure.
            out.resize(std::min(out.size() * 2, maxOutput + 1));
        }
        stream.avail_in = sliceOf(inLeft);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = sliceOf(out.size() - produced);
        const uInt inBefore = stream.avail_in;
        const uInt outBefore = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        inLeft -= inBefore - stream.avail_in;
        produced += outBefore - stream.avail_out;
        // Room to write but no input left means the stream broke off; with the output full, the
        // same status only asks for a larger buffer.
        if (status == Z_BUF_ERROR && inLeft == 0 && stream.avail_out > 0)
            status = Z_DATA_ERROR;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            const QString message = status == Z_DATA_ERROR && inLeft == 0 && !stream.msg
                                        ? QStringLiteral("truncated stream")
                                        : QString::fromLatin1(stream.msg ? stream.msg : "damaged stream");
            inflateEnd(&stream);
            return failure(error, message);
        }
    }
    inflateEnd(&stream);
    // The first buffer has at least 64 bytes, so a stream can end within it and still exceed a
    // smaller limit.
    if (produced > maxOutput)
        return failure(error, QStringLiteral("output exceeds %1 bytes").arg(maxOutput));
    if (inLeft != 0)
        return failure(error, QStringLiteral("%1 bytes after the end of the stream").arg(inLeft));
    out.resize(produced);
    return out;
}

} // namespace platform
