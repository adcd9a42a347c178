/*
 * Path arguments go through nativePath first, and an operation without a native path gives up
 * before touching the disk; the rest of the work is done by platform::Files. Reading, writing,
 * folder creation and deletion finish before the call returns, while controlFile defers its work
 * and answers through callbacks. The object holds no state between calls.
 */
#include "_public/_device/WriteFile.h"

#include "app/AppContext.h"
#include "platform/codec/Zlib.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Trace.h"
#include "platform/io/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

namespace pub {

using platform::Files;
using platform::trace;

WriteFile& WriteFile::getInstance()
{
    return app::AppContext::instance().get<WriteFile>();
}

std::optional<QString> WriteFile::nativePath(const QString& path)
{
    // The scheme is matched in any letter case. Other non-empty text passes through unchanged, so
    // a relative path stays relative.
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return platform::Paths::fromFileUrl(path);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QString WriteFile::readTxt(const QString& path) const
{
    const std::optional<QString> native = nativePath(path);
    // A path that cannot be used and a read that fails both end as an empty optional, so one check
    // covers them. An empty file is a success and also returns the empty text; the trace alone
    // tells the two apart.
    const std::optional<QByteArray> bytes = native ? Files::readBytesNow(*native) : std::nullopt;
    if (!bytes) {
        trace(QStringLiteral("未找到路径:") + (native ? platform::Paths::toFileUrl(*native) : path));
        trace(QStringLiteral("文件读取失败"));
        return {};
    }
    return QString::fromUtf8(*bytes);
}

bool WriteFile::writeTxt(const QString& path, const QString& txt, TextEncoding encoding) const
{
    const std::optional<QString> native = nativePath(path);
    QByteArray bytes;
    bool encoded = true;
    if (encoding == TextEncoding::Utf8) {
        bytes = txt.toUtf8();
    } else {
        // The legacy code page of the platform's text loading, which Qt reaches through ICU.
        QStringEncoder encoder("GB18030");
        bytes = encoder.encode(txt);
        // Meaningful only after the encoding above has run: hasError reports characters the code
        // page could not take, isValid whether the converter exists at all.
        encoded = encoder.isValid() && !encoder.hasError();
    }
    // The tests run left to right, so text that did not encode fully never reaches the disk and
    // the old file stays.
    if (!native || !encoded || !Files::writeAtomic(*native, bytes, platform::ParentFolders::Create)) {
        trace(QStringLiteral("文件写入出错"));
        return false;
    }
    return true;
}

QString WriteFile::createFolder(const QString& path, const QString& folder) const
{
    const std::optional<QString> parent = nativePath(path);
    // The parent itself is never created here; levels missing below it are.
    if (!parent || !Files::exists(*parent))
        return {};
    const std::optional<QString> target = platform::Paths::resolveInside(*parent, folder);
    if (!target)
        return {};
    // A folder that cannot be made still gives its path, as the caller expects one.
    if (!Files::exists(*target))
        QDir().mkpath(*target);
    return QDir::toNativeSeparators(*target);
}

bool WriteFile::writeByte(const QString& path, const QByteArray& bytes, Compress compress) const
{
    const std::optional<QString> native = nativePath(path);
    const QByteArray written = compress == Compress::Yes ? platform::Zlib::compress(bytes) : bytes;
    if (!native || !Files::writeAtomic(*native, written, platform::ParentFolders::Create)) {
        trace(QStringLiteral("数据写入失败"));
        return false;
    }
    return true;
}

void WriteFile::delFile(const QString& path) const
{
    const std::optional<QString> native = nativePath(path);
    // Files::remove would take a whole folder with it.
    if (native && QFileInfo(*native).isFile())
        Files::remove(*native);
}

void WriteFile::controlFile(const QString& fromPath, const QString& toPath, Transfer transfer,
                            ErrorCallback callErr, CompleteCallback callComplete,
                            platform::ExistingTarget existing) const
{
    // The lambda captures copies of the paths and callbacks, because the caller's references may
    // be gone when it runs.
    platform::callSoon([=] {
        const std::optional<QString> from = nativePath(fromPath);
        const std::optional<QString> to = nativePath(toPath);
        // Stays false when either path is unusable, so that case reports through callErr just as a
        // failed copy or move does.
        bool done = false;
        if (from && to)
            done = transfer == Transfer::Copy ? Files::copy(*from, *to, existing)
                                              : Files::move(*from, *to, existing);
        if (done) {
            // Both callbacks default to empty, and calling an empty std::function throws, hence
            // the tests.
            if (callComplete)
                callComplete();
        } else if (callErr) {
            callErr(QStringLiteral("文件") +
                    (transfer == Transfer::Copy ? QStringLiteral("复制") : QStringLiteral("移动")) +
                    QStringLiteral("出错/n从:") + fromPath + QStringLiteral("到") + toPath);
        }
    });
}

} // namespace pub
