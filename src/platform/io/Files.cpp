/*
 * File operations that report failure through their result. Writes and copies go through
 * QSaveFile, so the target changes only at commit(); move() tries a rename and falls back on
 * copy(). The asynchronous variants capture their arguments by value and run the blocking version
 * from callSoon(), so a large file still holds up the event loop while it is read.
 */
#include "platform/io/Files.h"

#include "platform/core/DelayedCall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool makeParent(const QString& path)
{
    // mkpath() also succeeds when the folder is already there.
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

} // namespace

bool Files::exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool Files::writeAtomic(const QString& path, const QByteArray& bytes, ParentFolders parents)
{
    if (path.isEmpty())
        return false;
    if (parents == ParentFolders::Create && !makeParent(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An uncommitted QSaveFile drops its temp file; commit() flushes, syncs to disk and renames.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

std::optional<QByteArray> Files::readBytesNow(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even if reading broke off, so the error is checked afterwards.
    // An empty file gives empty bytes, not none.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The handler is called unchecked here and in the other asynchronous variants, so it must not be
// empty.
void Files::readBytes(const QString& path, BytesHandler done)
{
    callSoon([path, done = std::move(done)] { done(readBytesNow(path)); });
}

void Files::readText(const QString& path, TextHandler done)
{
    readBytes(path, [done = std::move(done)](std::optional<QByteArray> bytes) {
        // Invalid UTF-8 is no failure: fromUtf8() puts replacement characters in its place.
        done(bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt);
    });
}

std::optional<std::vector<FolderEntry>> Files::list(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return std::nullopt;
    std::vector<FolderEntry> entries;
    // On Unix, System adds sockets, devices and dangling links, which would otherwise be missing
    // from the list.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        entries.push_back({entry.fileName(), entry.filePath(), entry.isDir(), entry.isHidden()});
    }
    // Compares code units, not by locale: "B" comes before "a", and "10" before "9".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

void Files::listLater(const QString& folder, ListHandler done)
{
    callSoon([folder, done = std::move(done)] { done(list(folder)); });
}

bool Files::remove(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A missing path is no folder either, so it goes to QFile::remove(), which returns false.
    const QFileInfo info(path);
    // isSymLink() sees dangling links too; isDir() alone would follow the link into its target.
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

bool Files::copy(const QString& from, const QString& to, ExistingTarget existing)
{
    if (QFileInfo(from).isDir() || (existing == ExistingTarget::Keep && QFileInfo::exists(to)))
        return false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    // Blocks keep memory use flat: a file of 153600 bytes goes over as 65536, 65536 and 22528.
    constexpr qint64 chunk = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray block = source.read(chunk);
        if (source.error() != QFileDevice::NoError || target.write(block) != block.size())
            return false;
    }
    return target.commit();
}

bool Files::move(const QString& from, const QString& to, ExistingTarget existing)
{
    const QFileInfo source(from);
    // exists() follows links, so a dangling link needs the second test to count as a source.
    if (!source.exists() && !source.isSymLink())
        return false;
    // Tested first because rename() can replace an existing file without asking.
    if (existing == ExistingTarget::Keep && QFileInfo(to).exists())
        return false;
    std::error_code error;
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    if (!error)
        return true;
    // Only a move between file systems is worth a copy. copy() refuses folders, so a folder cannot
    // move that way. If removing the source fails after the copy, the result is false and both
    // files exist.
    if (error != std::errc::cross_device_link)
        return false;
    return copy(from, to, existing) && QFile::remove(from);
}

} // namespace platform
