#pragma once

#include "platform/io/Files.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace app {
class AppContext;
}

namespace pub {

// Reads, writes, deletes, copies and moves files. A path is a native path or a file URL.
class WriteFile
{
public:
    enum class Compress { No, Yes };
    enum class TextEncoding { Utf8, Ansi };
    enum class Transfer { Copy, Move };

    using ErrorCallback = std::function<void(const QString& message)>;
    using CompleteCallback = std::function<void()>;

    static WriteFile& getInstance();

    // The whole file as UTF-8; the empty text when it cannot be read.
    QString readTxt(const QString& path) const;
    // Replaces the file atomically: UTF-8 without a byte-order mark, or the legacy code page.
    bool writeTxt(const QString& path, const QString& txt, TextEncoding encoding = TextEncoding::Utf8) const;
    // The native path of folder inside path, made when missing; the empty text when path is missing
    // or folder would lead out of it.
    QString createFolder(const QString& path, const QString& folder) const;
    // Replaces the file atomically, so a failure leaves the old file whole; false on failure. With
    // Compress::Yes the bytes written are the zlib stream of bytes.
    bool writeByte(const QString& path, const QByteArray& bytes, Compress compress = Compress::No) const;
    // Deletes a file; a folder or a missing path is left alone.
    void delFile(const QString& path) const;
    // Copies or moves on a later turn of the event loop, then calls one of the callbacks.
    void controlFile(const QString& fromPath, const QString& toPath, Transfer transfer = Transfer::Copy,
                     ErrorCallback callErr = {}, CompleteCallback callComplete = {},
                     platform::ExistingTarget existing = platform::ExistingTarget::Replace) const;

    // The native path of a path argument; none for an empty text or a file URL of another machine.
    static std::optional<QString> nativePath(const QString& path);

private:
    friend class app::AppContext;
    WriteFile() = default;
};

} // namespace pub
