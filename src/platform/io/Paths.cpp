/*
 * Converts between native paths and file URLs, and checks a name before it is joined to a folder.
 * The folder checks work on the text of the path alone, so the file need not exist.
 */
#include "platform/io/Paths.h"

#include <QDir>
#include <QUrl>

namespace platform {

QString Paths::toFileUrl(const QString& nativePath)
{
    return QUrl::fromLocalFile(nativePath).toString(QUrl::FullyEncoded);
}

std::optional<QString> Paths::fromFileUrl(const QString& url)
{
    QUrl parsed(url);
    if (!parsed.isValid() || !parsed.isLocalFile())
        return std::nullopt;
    // "localhost" is this machine; any other host would name a network share.
    if (parsed.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        parsed.setHost(QString());
    else if (!parsed.host().isEmpty())
        return std::nullopt;
    // The host must be empty by now, since toLocalFile() would put it into the path as
    // "//host/...".
    return parsed.toLocalFile();
}

std::optional<QString> Paths::joinBareName(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return std::nullopt;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

std::optional<QString> Paths::resolveInside(const QString& folder, const QString& relativePath)
{
    if (relativePath.isEmpty() || relativePath.contains(QChar(0)) || QDir::isAbsolutePath(relativePath))
        return std::nullopt;
    QString root = QDir::cleanPath(folder);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    // The slash at the end of root makes the prefix test respect folder borders: with root
    // "/a/b/", "../bc/x" becomes "/a/bc/x" and is refused, while "x/../y" becomes "/a/b/y" and
    // passes.
    const QString resolved = QDir::cleanPath(root + relativePath);
    if (!resolved.startsWith(root))
        return std::nullopt;
    return resolved;
}

} // namespace platform
