#pragma once

#include <QString>
#include <memory>

namespace logSystem {

class LogUploader;

// Appends records to "log.txt" in the documents folder and keeps one older generation beside it.
class LogManager
{
public:
    LogManager();

    // Levels above 9 are written as 9 (and below 0 as 0).
    void addLog(const QString& msg, const QString& className, int level = 5);
    // Moves the log and its backup into folder (a native path or a file URL; empty keeps them), takes
    // a non-empty upload address, and sets the size limit in megabytes.
    void install(const QString& folder = {}, const QString& address = {}, int size = 2);
    // A new upload of the log and its backup to upUrl, already started.
    std::shared_ptr<LogUploader> upload() const;

    bool debugTrace = true;
    QString upUrl;
    // Megabytes of 1,048,576 bytes.
    int maxSize = 2;
    QString fileBakStr = QStringLiteral("b");
    QString fileName = QStringLiteral("log.txt");
    // Native paths.
    QString localPath;
    QString fileBak;
};

} // namespace logSystem
