/*
 * Gathers the log and its backup into one body by chained asynchronous reads, then posts it. init
 * starts the chain, append collects the bytes and send posts them. During the reads the callbacks
 * own the object, and during the post m_self does, so it must be held by a shared_ptr from the
 * start, which create ensures.
 */
#include "logSystem/LogUploader.h"

#include "platform/core/Callback.h"
#include "platform/core/Trace.h"
#include "platform/io/Files.h"

namespace logSystem {

using platform::Files;

std::shared_ptr<LogUploader> LogUploader::create(const QString& logFile, const QString& logbakFile,
                                                 const QString& upUrl)
{
    return std::shared_ptr<LogUploader>(new LogUploader(logFile, logbakFile, upUrl));
}

LogUploader::LogUploader(const QString& logFile, const QString& logbakFile, const QString& upUrl)
    : logFile(logFile), logbakFile(logbakFile), upUrl(upUrl)
{
}

void LogUploader::init()
{
    m_body.clear();
    if (!Files::exists(logFile)) {
        platform::trace(QStringLiteral("无可上传文件。"));
        return;
    }
    // Each step holds the uploader, so a caller may let go of it at once.
    Files::readBytes(logFile, [self = shared_from_this()](std::optional<QByteArray> bytes) {
        self->append(bytes);
        // The second read starts inside the first one's callback, so the backup can't land ahead
        // of the log.
        if (!Files::exists(self->logbakFile)) {
            self->send();
            return;
        }
        Files::readBytes(self->logbakFile, [self](std::optional<QByteArray> backup) {
            self->append(backup);
            self->send();
        });
    });
}

void LogUploader::append(const std::optional<QByteArray>& bytes)
{
    // A failed read adds nothing and the upload goes on with the rest.
    if (bytes)
        m_body += *bytes;
}

void LogUploader::send()
{
    // Kept until the post has ended, however it ends.
    m_self = shared_from_this();
    // Holds the uploader weakly, so the loader's callbacks don't own the object that contains the
    // loader. Both outcomes clear m_self.
    const platform::Callback<void()> release(weak_from_this(), [this] { m_self.reset(); });
    m_loader.postBytes(
        upUrl, m_body, QStringLiteral("text/plain; charset=utf-8"),
        [release](const QByteArray&) { release(); }, release);
}

} // namespace logSystem
