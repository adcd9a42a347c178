#pragma once

#include "platform/io/UrlLoader.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace logSystem {

// Posts the log, then its backup, in one body. It keeps itself alive until the post has ended; the
// reply and any failure go unheeded.
class LogUploader : public std::enable_shared_from_this<LogUploader>
{
public:
    static std::shared_ptr<LogUploader> create(const QString& logFile, const QString& logbakFile,
                                               const QString& upUrl);

    // Starts the upload: nothing but a trace line when the log is missing.
    void init();

    const QString logFile;
    const QString logbakFile;
    const QString upUrl;

private:
    LogUploader(const QString& logFile, const QString& logbakFile, const QString& upUrl);
    void append(const std::optional<QByteArray>& bytes);
    void send();

    QByteArray m_body;
    platform::UrlLoader m_loader;
    std::shared_ptr<LogUploader> m_self;
};

} // namespace logSystem
