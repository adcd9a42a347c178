#pragma once

#include "platform/io/FolderEntry.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

enum class ParentFolders { Require, Create };
enum class ExistingTarget { Keep, Replace };

// File operations on native paths. Writes are atomic: the bytes go to a temp file in the same folder,
// which is flushed, synced and renamed over the target, so a failure leaves the old file as it was.
// Asynchronous variants do their work on a later turn of the event loop and report there.
class Files
{
public:
    using BytesHandler = std::function<void(std::optional<QByteArray>)>;
    using TextHandler = std::function<void(std::optional<QString>)>;
    using ListHandler = std::function<void(std::optional<std::vector<FolderEntry>>)>;

    // Follows links: a dangling link does not exist.
    static bool exists(const QString& path);

    static bool writeAtomic(const QString& path, const QByteArray& bytes,
                            ParentFolders parents = ParentFolders::Require);

    // None when the file cannot be read (missing, a folder, no permission).
    static std::optional<QByteArray> readBytesNow(const QString& path);
    static void readBytes(const QString& path, BytesHandler done);
    // The whole file decoded as UTF-8.
    static void readText(const QString& path, TextHandler done);

    // The entries of a folder but "." and "..", hidden ones included, sorted by name; none when the
    // folder cannot be read.
    static std::optional<std::vector<FolderEntry>> list(const QString& folder);
    static void listLater(const QString& folder, ListHandler done);

    // Removes a file, or a folder with everything in it. A symbolic link, also one met inside the
    // tree, is removed as a link: what it points at is never touched. False when nothing was there
    // or something stayed.
    static bool remove(const QString& path);

    // Files only. A failed copy leaves an existing target as it was.
    static bool copy(const QString& from, const QString& to, ExistingTarget existing);
    // Renames when it can, else copies and removes the source.
    static bool move(const QString& from, const QString& to, ExistingTarget existing);
};

} // namespace platform
