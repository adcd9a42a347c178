#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The three folders the app lives in. Each has a default from the system and can be moved by a
// command-line option or by a test; an empty path given to a setter restores the default.
class Folders
{
public:
    // The read-only app folder beside the binary: skin files, pictures, the page folder.
    static QString installFolder();
    // The user's documents (the SD card on a phone): note files and the log.
    static QString documentsFolder();
    // The app's private storage: the local store.
    static QString storageFolder();

    static void setInstallFolder(const QString& path);
    static void setDocumentsFolder(const QString& path);
    static void setStorageFolder(const QString& path);
    // All three back to their defaults.
    static void reset();

    // Takes --install-dir, --documents-dir and --storage-dir (as "--opt value" or "--opt=value") from
    // the process arguments (the first being the program); other arguments are left to others.
    static void applyArguments(const QStringList& arguments);
};

} // namespace platform
