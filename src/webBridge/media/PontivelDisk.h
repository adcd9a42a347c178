#pragma once

#include "platform/core/EventDispatcher.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {
class Stage;
}

namespace webBridge {

// Prepares the pages the native web view shows: copies the page folder "www" of the app folder into
// the working folder "wwwSource" of the cache folder, rewrites the app's link forms in every page,
// style sheet and script, and writes the page script into every page after its "<head>". It also
// knows the platform and holds the folders and link forms the wrapper uses. Static members only.
//
// The cache folder is the app's private storage on every platform but the iPhone, so nothing is ever
// written into the read-only app folder.
class PontivelDisk
{
public:
    enum class Platform { Android, IPhone, Desktop };

    static inline const QString PROTOCOL_APP_LINK = QStringLiteral("applink:/");
    static inline const QString PROTOCOL_DOC_LINK = QStringLiteral("doclink:/");
    static inline const QString _document_root = QStringLiteral("www");
    static inline const QString _document_source = _document_root + QStringLiteral("Source");
    static inline const QString TEMP_FOLDER = QStringLiteral("PNTVTmp");
    static inline const QString MARKER_FILE = QStringLiteral("pntv.init");

    PontivelDisk() = delete;

    // The iPhone by the system's name, Android by the platform code that starts the runtime's
    // version text.
    static Platform platformOf(const QString& osName, const QString& runtimeVersion);
    // The platform the app runs on, fixed at the first use.
    static bool isIPHONE();
    static bool isANDROID();
    static bool isDESKTOP();
    // The prefix of the page-to-app channel: "about:" on the iPhone, else "tuoba:".
    static QString SENDING_PROTOCOL();
    // The page script.
    static QString JSCODE();

    // When set, initialize() prepares the folder again even if its marker is current.
    static bool isCreateFile();
    static void setCreateFile(bool createFile);
    static void setDebugMode(bool mode = true);
    // Files with these extensions (compared exactly) have their links rewritten; others are copied.
    static void setExtensionsToProcess(const QStringList& extensions);

    // Prepares the page folder; END_DISK_PARSING has been dispatched when it returns, also when a file
    // could not be written (that is traced). Throws platform::Error without a stage.
    static void initialize(platform::Stage* stage);

    // The native path of an "applink:/" link (in the working folder) or a "doclink:/" link (in the
    // documents folder); none when the path leads out of that folder. Throws platform::Error for a
    // text in neither form.
    static std::optional<QString> getFilePath(const QString& url);
    // The URL of the working folder, and where links to files that are not pages lead.
    static QString getRootPath();
    static QString getSourceRootPath();
    static QStringList getCachedExtensions();
    // Whether a URL names a file in the working folder.
    static bool isInWorkingFolder(const QString& url);
    // The stage given to the last initialize(), while it lives.
    static std::shared_ptr<platform::Stage> stage();

    // Listeners on one dispatcher, made by the first addEventListener(); dispatching and removing do
    // nothing before.
    template <class Owner, class Class, class E>
    static void addEventListener(const QString& type, Owner* owner, void (Class::*member)(E&))
    {
        events(Make::Yes)->addEventListener(type, owner, member);
    }
    template <class Owner, class Class, class E>
    static void removeEventListener(const QString& type, Owner* owner, void (Class::*member)(E&))
    {
        if (platform::EventDispatcher* const dispatcher = events(Make::No))
            dispatcher->removeEventListener(type, owner, member);
    }
    static bool dispatchEvent(platform::Event& event);

    // Everything as before the first use; a platform for the tests, none for the real one.
    static void resetForTests(std::optional<Platform> platform = std::nullopt);

private:
    enum class Make { Yes, No };
    static platform::EventDispatcher* events(Make make);

    static Platform platform();
    static void setFolders();
    static void registerCleanUp(platform::Stage& stage);
    static void removeTempFolder();
    static bool markerCurrent();
    static void processFolder();
    static bool rewriteFile(const QString& from, const QString& to, const QString& extension);
    static QString rewriteLinks(const QString& text);
};

} // namespace webBridge
