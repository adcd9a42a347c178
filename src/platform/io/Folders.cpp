/*
 * Answers where the app's folders are: an override if one is set, else the system's location,
 * worked out anew on each call. The overrides live in one static object that the setters, reset()
 * and applyArguments() change. A change affects later calls only; a path already handed out stays
 * as it was, so arguments belong before the first use.
 */
#include "platform/io/Folders.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

// Empty means not overridden; other values have been through clean().
struct Overrides
{
    QString install;
    QString documents;
    QString storage;
};

Overrides& overrides()
{
    static Overrides o;
    return o;
}

QString clean(const QString& path)
{
    // QDir takes an empty path as the current folder, which would turn "no override" into a real
    // one. Other paths become absolute: with /home as the current folder, "a/../b" gives
    // "/home/b".
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

QString Folders::installFolder()
{
    const QString& set = overrides().install;
    return set.isEmpty() ? clean(QCoreApplication::applicationDirPath() + QStringLiteral("/assets")) : set;
}

QString Folders::documentsFolder()
{
    const QString& set = overrides().documents;
    return set.isEmpty() ? clean(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) : set;
}

// AppDataLocation contains the organization and application names, so the default depends on these
// being set first.
QString Folders::storageFolder()
{
    const QString& set = overrides().storage;
    return set.isEmpty() ? clean(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) : set;
}

void Folders::setInstallFolder(const QString& path)
{
    overrides().install = clean(path);
}

void Folders::setDocumentsFolder(const QString& path)
{
    overrides().documents = clean(path);
}

void Folders::setStorageFolder(const QString& path)
{
    overrides().storage = clean(path);
}

void Folders::reset()
{
    overrides() = {};
}

void Folders::applyArguments(const QStringList& arguments)
{
    const QCommandLineOption install(QStringLiteral("install-dir"), QString(), QStringLiteral("dir"));
    const QCommandLineOption documents(QStringLiteral("documents-dir"), QString(), QStringLiteral("dir"));
    const QCommandLineOption storage(QStringLiteral("storage-dir"), QString(), QStringLiteral("dir"));
    QCommandLineParser parser;
    parser.addOptions({install, documents, storage});
    // Unknown options belong to Qt or to the app; parse() still reads the known ones around them.
    parser.parse(arguments);
    if (parser.isSet(install))
        setInstallFolder(parser.value(install));
    if (parser.isSet(documents))
        setDocumentsFolder(parser.value(documents));
    if (parser.isSet(storage))
        setStorageFolder(parser.value(storage));
}

} // namespace platform
