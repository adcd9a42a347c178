/*
 * Resolves relative names inside a QTemporaryDir, and throws when the folder or a test file cannot
 * be made, so that a broken setup stops the test at once.
 */
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temp folder");
}

QString TempFolder::filePath(const QString& relative) const
{
    return m_dir.filePath(relative);
}

QString TempFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString target = filePath(relative);
    // Opening a file for writing does not create its missing parent folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
    return target;
}

std::optional<QByteArray> TempFolder::read(const QString& relative) const
{
    QFile file(filePath(relative));
    // None means that the file could not be opened; an empty file gives an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
