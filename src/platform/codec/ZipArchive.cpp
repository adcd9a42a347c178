/*
 * Reads a ZIP archive into memory as an ordered list of names and bytes, lets callers edit that
 * list and writes it out as a new archive, using libzip for the format. fromBytes lists and checks
 * the entries before it inflates them, and toBytes has libzip write into a memory source that is
 * then read back. No libzip handle outlives the call that opened it. Unique pointers free the
 * handles on early returns, so wherever libzip takes ownership the code must release its pointer.
 */
#include "platform/codec/ZipArchive.h"

#include <QSet>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

constexpr zip_uint32_t deflateLevel = 6;

struct ArchiveDiscard
{
    // Discarding closes the archive without writing, which suits both a read-only archive and a
    // half-built one.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFree
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct FileClose
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;
using FilePtr = std::unique_ptr<zip_file_t, FileClose>;

// An error to report; returns the empty result of any optional.
struct Failure
{
    // May be null when the caller wants no message.
    QString* error;
    // A template, so that one return statement with fail.with serves functions returning different
    // optionals.
    template <typename T>
    operator std::optional<T>() const
    {
        return std::nullopt;
    }
    Failure with(const QString& what) const
    {
        if (error)
            *error = QStringLiteral("ZIP: ") + what;
        return *this;
    }
};

QString libzipMessage(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Inflates one entry into a buffer of the size its listing gave and accepts it only if the data
// ends exactly there.
std::optional<QByteArray> readEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size, const QString& name,
                                    Failure fail)
{
    FilePtr file(zip_fopen_index(archive, index, 0));
    if (!file)
        return fail.with(QStringLiteral("entry \"%1\": %2").arg(name, libzipMessage(zip_get_error(archive))));
    // Left uninitialised because the buffer is returned only once every byte has been read into
    // it.
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    zip_uint64_t got = 0;
    // One byte past the recorded size proves the end, and makes libzip check the CRC.
    char probe = 0;
    for (;;) {
        // zip_fread may deliver less than asked, so the loop goes on until it returns 0. Once size
        // bytes are in, reads go to probe instead of the buffer; an entry of size 0 starts with
        // the probe.
        const bool inside = got < size;
        const zip_int64_t n = inside ? zip_fread(file.get(), data.data() + got, size - got)
                                     : zip_fread(file.get(), &probe, 1);
        if (n < 0)
            return fail.with(QStringLiteral("entry \"%1\": %2").arg(name, libzipMessage(zip_file_get_error(file.get()))));
        if (n == 0)
            break;
        // The probe received a byte, so the data is longer than recorded.
        if (!inside)
            return fail.with(QStringLiteral("entry \"%1\" inflates past its recorded size of %2 bytes").arg(name).arg(size));
        got += zip_uint64_t(n);
    }
    if (got != size)
        return fail.with(QStringLiteral("entry \"%1\" ends after %2 of its %3 bytes").arg(name).arg(got).arg(size));
    return data;
}

} // namespace

std::optional<ZipArchive> ZipArchive::fromBytes(const QByteArray& bytes, QString* error)
{
    const Failure fail{error};
    if (bytes.isEmpty())
        return fail.with(QStringLiteral("no data"));

    zip_error_t openError;
    zip_error_init(&openError);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so bytes must stay
    // alive while the archive is open; the entries in the result are copies of their own.
    SourcePtr source(zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &openError));
    ArchivePtr archive(source ? zip_open_from_source(source.get(), ZIP_RDONLY, &openError) : nullptr);
    if (!archive) {
        // The message is fetched before zip_error_fini, which frees the text the error may hold. A
        // failed open leaves the source with us, and its pointer frees it.
        const QString message = libzipMessage(&openError);
        zip_error_fini(&openError);
        return fail.with(QStringLiteral("cannot open the archive: ") + message);
    }
    // The archive owns the source now.
    source.release();

    struct Listed
    {
        QString name;
        zip_uint64_t size;
    };
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<Listed> listed;
    // zip_get_num_entries returns -1 on failure, which must not turn into a huge reservation.
    listed.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    QSet<QString> seen;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) < 0)
            return fail.with(QStringLiteral("entry %1: %2").arg(i).arg(libzipMessage(zip_get_error(archive.get()))));
        // libzip marks in valid which fields it filled in; the others must not be relied on.
        if (!(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            return fail.with(QStringLiteral("entry %1 has no name or size").arg(i));
        const QString name = QString::fromUtf8(stat.name);
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return fail.with(QStringLiteral("entry \"%1\" is encrypted").arg(name));
        // Lookups go by name and stop at the first match, so a second entry of the same name could
        // never be reached.
        if (seen.contains(name))
            return fail.with(QStringLiteral("entry \"%1\" appears twice").arg(name));
        seen.insert(name);
        total += stat.size;
        // The entry's own size is tested as well because the unsigned sum can wrap: 10 plus a
        // recorded size of 2^64 - 5 gives 5, which would pass the test on the total.
        if (stat.size > zip_uint64_t(maxTotalSize) || total > zip_uint64_t(maxTotalSize))
            return fail.with(QStringLiteral("entries inflate to more than %1 bytes").arg(maxTotalSize));
        listed.push_back({name, stat.size});
    }

    ZipArchive result;
    result.m_entries.reserve(listed.size());
    // A second pass, so that no memory is spent on inflating before all recorded sizes have passed
    // the limit. The list holds the entries in index order, so i is also the archive index.
    for (size_t i = 0; i < listed.size(); ++i) {
        auto data = readEntry(archive.get(), i, listed[i].size, listed[i].name, fail);
        // readEntry has already reported the error.
        if (!data)
            return std::nullopt;
        result.m_entries.emplace_back(listed[i].name, std::move(*data));
    }
    return result;
}

std::vector<std::pair<QString, QByteArray>>::const_iterator ZipArchive::find(const QString& name) const
{
    // A linear search: the vector keeps the archive's order, which a hash would lose.
    return std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const auto& e) { return e.first == name; });
}

QStringList ZipArchive::names() const
{
    QStringList result;
    result.reserve(qsizetype(m_entries.size()));
    for (const auto& e : m_entries)
        result.append(e.first);
    return result;
}

bool ZipArchive::contains(const QString& name) const
{
    return find(name) != m_entries.cend();
}

std::optional<QByteArray> ZipArchive::entry(const QString& name) const
{
    const auto it = find(name);
    if (it == m_entries.cend())
        return std::nullopt;
    return it->second;
}

void ZipArchive::setEntry(const QString& name, const QByteArray& bytes)
{
    // An existing entry keeps its place and only its bytes change; a new one goes to the end. The
    // const iterator cannot be written through, so its distance from the start serves as the
    // index.
    const auto it = find(name);
    if (it == m_entries.cend())
        m_entries.emplace_back(name, bytes);
    else
        m_entries[size_t(it - m_entries.cbegin())].second = bytes;
}

void ZipArchive::prependEntry(const QString& name, const QByteArray& bytes)
{
    // Removed first so that the name stays unique; an existing entry thus moves to the front with
    // the new bytes.
    removeEntry(name);
    m_entries.emplace(m_entries.begin(), name, bytes);
}

bool ZipArchive::removeEntry(const QString& name)
{
    const auto it = find(name);
    if (it == m_entries.cend())
        return false;
    m_entries.erase(it);
    return true;
}

std::optional<QByteArray> ZipArchive::toBytes(QString* error) const
{
    const Failure fail{error};
    if (m_entries.empty()) {
        // libzip writes nothing at all for an empty archive.
        static const char endRecord[22] = {'P', 'K', 5, 6};
        // The initialiser sets the four signature bytes and the language zeroes the rest, giving
        // an end record that counts no entries.
        return QByteArray(endRecord, sizeof endRecord);
    }

    zip_error_t openError;
    zip_error_init(&openError);
    // With no initial data this is an empty memory buffer that libzip grows as it writes.
    SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &openError));
    // ZIP_TRUNCATE starts from an empty archive whatever the source holds.
    ArchivePtr archive(target ? zip_open_from_source(target.get(), ZIP_TRUNCATE, &openError) : nullptr);
    if (!archive) {
        const QString message = libzipMessage(&openError);
        zip_error_fini(&openError);
        return fail.with(message);
    }
    // Both the archive and we hold the target: we read the result from it after closing.
    zip_source_keep(target.get());

    // Entries are added in list order, so the order that prependEntry sets up reaches the written
    // archive.
    for (const auto& [name, data] : m_entries) {
        // libzip reads the bytes when closing; the entries outlive that.
        SourcePtr source(zip_source_buffer(archive.get(), data.constData(), zip_uint64_t(data.size()), 0));
        // The temporary UTF-8 name lives until the end of this statement; libzip keeps its own
        // copy.
        const zip_int64_t index =
            source ? zip_file_add(archive.get(), name.toUtf8().constData(), source.get(), ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
            return fail.with(QStringLiteral("entry \"%1\": %2").arg(name, QString::fromUtf8(zip_strerror(archive.get()))));
        // A successful add hands the source to the archive. On the failure above it is still ours,
        // and the pointer frees it.
        source.release();
        // zlib's usual level: libzip's own default takes several times as long for no smaller file.
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, deflateLevel) < 0)
            return fail.with(QStringLiteral("entry \"%1\": %2").arg(name, QString::fromUtf8(zip_strerror(archive.get()))));
    }
    // Compression and writing happen here, so errors in them show up now and not in the loop.
    // After a failure the archive is still open and its pointer discards it.
    if (zip_close(archive.get()) < 0)
        return fail.with(QString::fromUtf8(zip_strerror(archive.get())));
    // A successful close has freed the archive, so discarding it again would be a double free.
    archive.release();

    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is needed for the buffer, and the source must be opened before it can be read.
    if (zip_source_stat(target.get(), &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(target.get()) < 0)
        return fail.with(libzipMessage(zip_source_error(target.get())));
    QByteArray out(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t n = zip_source_read(target.get(), out.data(), stat.size);
    zip_source_close(target.get());
    // Catches a short read and the -1 of a failed one alike, so the uninitialised buffer is never
    // returned partly filled.
    if (n != zip_int64_t(stat.size))
        return fail.with(QStringLiteral("cannot read the written archive back"));
    return out;
}

} // namespace platform
