/*
 * Keeps the log by reading the whole file, adding one record and writing it all back. The
 * constructor calls install, so the paths are set before the first addLog; a later install changes
 * where addLog writes and what upload sends. The limit is checked on the old content, before the
 * new record is added, so a log can pass it by one record.
 */
#include "logSystem/LogManager.h"

#include "_public/_device/WriteFile.h"
#include "logSystem/LogUploader.h"
#include "platform/core/Date.h"
#include "platform/core/Trace.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace logSystem {

using platform::Files;

namespace {

constexpr qint64 MEGABYTE = 1048576;

// Year, month from 1, day, hour, minute and second, none with a leading zero.
QString dateText(const platform::Date& date)
{
    // The month counts from 0, so January's 0 is written as 1.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(date.fullYear())
        .arg(date.month() + 1)
        .arg(date.date())
        .arg(date.hours())
        .arg(date.minutes())
        .arg(date.seconds());
}

} // namespace

LogManager::LogManager()
{
    // Passes the field's own initial value, so the limit stays as the class declares it.
    install(platform::Folders::documentsFolder(), {}, maxSize);
}

void LogManager::install(const QString& folder, const QString& address, int size)
{
    // A folder without a native path leaves both paths as they were. The backup's suffix follows
    // the full name: "log.txt" gives "log.txtb".
    if (const std::optional<QString> native = pub::WriteFile::nativePath(folder)) {
        localPath = *native + QLatin1Char('/') + fileName;
        fileBak = localPath + fileBakStr;
    }
    if (!address.isEmpty())
        upUrl = address;
    maxSize = size;
}

void LogManager::addLog(const QString& msg, const QString& className, int level)
{
    const platform::Date now;
    const QString date = dateText(now);
    // QJsonObject keeps its keys sorted, so the line reads Class, Date, Level whatever the order
    // here.
    const QJsonObject head{{QStringLiteral("Level"), std::clamp(level, 0, 9)},
                           {QStringLiteral("Date"), date},
                           {QStringLiteral("Class"), className}};
    const QByteArray record =
        QJsonDocument(head).toJson(QJsonDocument::Compact) + "\r\n" + msg.toUtf8() + "\r\n\r\n";

    // A log at its limit goes to the backup and starts again; when the copy fails it grows on.
    QByteArray content;
    if (const std::optional<QByteArray> old = Files::readBytesNow(localPath)) {
        // The product is taken in 64 bits because 2048 megabytes would already overflow an int.
        // The default 2 gives 2,097,152 bytes.
        const bool rolled = old->size() >= qint64(maxSize) * MEGABYTE &&
                            Files::copy(localPath, fileBak, platform::ExistingTarget::Replace);
        if (!rolled)
            content = *old;
    }
    // Rewritten whole, so a failure never leaves half a record behind.
    if (!Files::writeAtomic(localPath, content + record, platform::ParentFolders::Create)) {
        platform::trace(QStringLiteral("缓存文件写入出错"));
        return;
    }
    if (debugTrace)
        platform::trace(msg + QLatin1Char(' ') + date + QLatin1Char(' ') + className);
}

std::shared_ptr<LogUploader> LogManager::upload() const
{
    const std::shared_ptr<LogUploader> uploader = LogUploader::create(localPath, fileBak, upUrl);
    uploader->init();
    return uploader;
}

} // namespace logSystem
