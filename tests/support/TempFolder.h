#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// A fresh folder for one test, removed with everything in it when the test ends.
class TempFolder
{
public:
    TempFolder();

    QString path() const { return m_dir.path(); }
    // A path inside the folder; relative may name sub folders.
    QString filePath(const QString& relative) const;
    // Writes a file, creating its sub folders; returns its path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    std::optional<QByteArray> read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};
