/*
 * Prepares the app's pages in a writable working folder, with their link forms turned into file
 * URLs, and later answers link and path questions from the folders it settled then. initialize()
 * compiles the link pattern, sets the folders, hooks up the temp folder clean-up and compares a
 * marker file with the app version; a stale marker, or alwaysProcess, leads on to processFolder().
 * All of this shares one State object, so the order counts: rewriting needs both the pattern and
 * the folder URLs. The two parsing events are dispatched inside initialize(), so listeners must be
 * added before it.
 */
#include "webBridge/media/PontivelDisk.h"

#include "_public/_device/DeviceApp.h"
#include "platform/codec/ByteBuffer.h"
#include "platform/core/Error.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/io/AppServices.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/NativeApplication.h"
#include "platform/io/Paths.h"
#include "webBridge/media/PontivelDiskEvent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>
#include <vector>

namespace webBridge {

using platform::Files;
using platform::Folders;
using platform::Paths;

namespace {

const QStringList defaultExtensions = {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("css"),
                                       QStringLiteral("js")};
// The page script goes into pages only: in a style sheet or a script it would break the file.
const QStringList pageExtensions = {QStringLiteral("html"), QStringLiteral("htm")};
const QString headMarker = QStringLiteral("<head>");

// Everything the static members share. resetForTests() replaces it as a whole, so a new field
// needs a default that means "before the first use".
struct State
{
    // Empty until platform() is first asked, unless resetForTests() has put one in.
    std::optional<PontivelDisk::Platform> platform;
    bool createFile = false;
    bool debugMode = false;
    QStringList extensions;
    QRegularExpression links;
    // Weak, so that this static state does not keep the stage alive.
    std::weak_ptr<platform::Stage> stage;

    // Native paths.
    QString cacheFolder;
    // Empty until setFolders() has run. The link and URL checks test for that, because an empty
    // folder plus "/" would be a prefix of every absolute Unix path.
    QString workingFolder;
    QString tempFolder;
    // URLs.
    QString rootPath;
    // What "appfile:" becomes when no processed extension follows: the app's own page folder, or
    // the same URL as rootPath.
    QString sourcePath;
    // Off only on the desktop outside debug mode, where the remaining files are used straight from
    // the app folder through sourcePath.
    bool copyOthers = true;
    bool alwaysProcess = false;

    std::unique_ptr<platform::EventDispatcher> events;
    platform::ScopedConnection deactivated;
    platform::ScopedConnection exiting;
    platform::ScopedConnection backKey;
};

State& state()
{
    static State s;
    return s;
}

QString clean(const QString& path)
{
    return QDir::cleanPath(path);
}

// One file of the page folder: where it is, and its path under the folder.
struct PageFile
{
    QString path;
    QString relative;
};

// Depth first in listing order; sub-folders are entered, hidden ones too, hidden files left out.
void listFiles(const QString& folder, const QString& relative, std::vector<PageFile>& files)
{
    const auto entries = Files::list(folder);
    if (!entries)
        return;
    for (const platform::FolderEntry& entry : *entries) {
        // At the top level there is no leading slash: "a.css" stays "a.css", and inside "css" it
        // becomes "css/a.css".
        const QString path = relative.isEmpty() ? entry.name : relative + QLatin1Char('/') + entry.name;
        if (entry.folder)
            listFiles(entry.path, path, files);
        else if (!entry.hidden)
            files.push_back({entry.path, path});
    }
}

// The text after the file name's last dot; none without a dot.
QString extensionOf(const QString& relative)
{
    // The folders are cut off first, so that a dot in one of them does not count: "v1.2/readme"
    // has no extension, "js/a.min.js" has "js".
    const QString name = relative.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString appVersion()
{
    return pub::DeviceApp::getCurrentAppVersion();
}

} // namespace

PontivelDisk::Platform PontivelDisk::platformOf(const QString& osName, const QString& runtimeVersion)
{
    if (osName.contains(QLatin1String("iPhone")))
        return Platform::IPhone;
    // The code only: a word that happens to hold "AND" ("STANDALONE") names no platform.
    if (runtimeVersion.startsWith(QLatin1String("AND ")))
        return Platform::Android;
    return Platform::Desktop;
}

PontivelDisk::Platform PontivelDisk::platform()
{
    State& s = state();
    // A platform already set is kept, whether an earlier call found it or a test supplied it.
    if (!s.platform)
        s.platform = platformOf(platform::AppServices::osName(), platform::AppServices::runtimeVersion());
    return *s.platform;
}

bool PontivelDisk::isIPHONE()
{
    return platform() == Platform::IPhone;
}

bool PontivelDisk::isANDROID()
{
    return platform() == Platform::Android;
}

bool PontivelDisk::isDESKTOP()
{
    return platform() == Platform::Desktop;
}

QString PontivelDisk::SENDING_PROTOCOL()
{
    return isIPHONE() ? QStringLiteral("about:") : QStringLiteral("tuoba:");
}

QString PontivelDisk::JSCODE()
{
    // The resource is read at the first call and kept. If it cannot be opened, the script stays
    // empty for the rest of the run.
    static const QString script = [] {
        QFile file(QStringLiteral(":/webBridge/Pontivel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}

bool PontivelDisk::isCreateFile()
{
    return state().createFile;
}

void PontivelDisk::setCreateFile(bool createFile)
{
    state().createFile = createFile;
}

void PontivelDisk::setDebugMode(bool mode)
{
    state().debugMode = mode;
}

void PontivelDisk::setExtensionsToProcess(const QStringList& extensions)
{
    State& s = state();
    s.extensions = extensions;
    // Escaped, so that an extension with a special character, such as "c++", is matched as plain
    // text.
    QStringList escaped;
    for (const QString& extension : extensions)
        escaped.append(QRegularExpression::escape(extension));
    // One pass over the text, so that nothing a link became is read again: an "appfile:/" in any case
    // before a run of path characters with a processed extension after its first character; any other
    // "appfile:"; "docfile:".
    s.links = QRegularExpression(
        QStringLiteral("((?i:appfile:/)(?=[A-Za-z0-9_\\-./%]+\\.(?i:%1)))|(appfile:)|(docfile:)")
            .arg(escaped.join(QLatin1Char('|'))));
}

void PontivelDisk::initialize(platform::Stage* stage)
{
    if (!stage)
        throw platform::Error(
            QStringLiteral("PontivelDisk.initialize( stage ) :: You mus provide a valid stage instance"));
    State& s = state();
    // shared_from_this() needs an owner, so the stage must already be held by a shared_ptr.
    s.stage = std::static_pointer_cast<platform::Stage>(stage->shared_from_this());
    setExtensionsToProcess(defaultExtensions);
    // The marker path, the temp folder removal and the processing below all read the folders set
    // here.
    setFolders();
    registerCleanUp(*stage);
    const QString marker = s.cacheFolder + QLatin1Char('/') + MARKER_FILE;
    // Without its marker the folder counts as stale just below; this is how createFile forces a
    // new run.
    if (s.createFile && Files::exists(marker))
        Files::remove(marker);
    const bool current = markerCurrent();
    removeTempFolder();
    if (!current || s.alwaysProcess) {
        processFolder();
        return;
    }
    // Nothing needs preparing, but both events still go out, so listeners see the same pair on
    // either path.
    PontivelDiskEvent start(PontivelDiskEvent::START_DISK_PARSING);
    dispatchEvent(start);
    PontivelDiskEvent end(PontivelDiskEvent::END_DISK_PARSING);
    dispatchEvent(end);
}

void PontivelDisk::setFolders()
{
    State& s = state();
    const QString install = Folders::installFolder();
    QString workingName = _document_source;
    // Both flags are set afresh, because an earlier initialize() may have left the desktop's
    // values in them.
    s.copyOthers = true;
    s.alwaysProcess = false;
    switch (platform()) {
    case Platform::IPhone:
        // The ".." has to be resolved: isInWorkingFolder() compares cleaned paths with this
        // prefix, and one that still held ".." would never match. An install folder "/x/App.app"
        // gives "/x/Library/Caches".
        s.cacheFolder = clean(install + QStringLiteral("/../Library/Caches"));
        s.tempFolder = clean(install + QStringLiteral("/../tmp"));
        break;
    case Platform::Android:
        s.cacheFolder = Folders::storageFolder();
        s.tempFolder = s.cacheFolder + QLatin1Char('/') + TEMP_FOLDER;
        break;
    case Platform::Desktop:
        s.cacheFolder = Folders::storageFolder();
        s.tempFolder = s.cacheFolder + QLatin1Char('/') + TEMP_FOLDER;
        // The debug flag is read only here, so a change by setDebugMode() takes effect at the next
        // initialize().
        if (s.debugMode) {
            s.alwaysProcess = true;
        } else {
            // Only the rewritten files go to this "www" in the cache folder; the others stay in
            // the app folder's "www".
            workingName = _document_root;
            s.copyOthers = false;
        }
        break;
    }
    s.workingFolder = s.cacheFolder + QLatin1Char('/') + workingName;
    s.rootPath = Paths::toFileUrl(s.cacheFolder) + QLatin1Char('/') + workingName;
    // On the iPhone the other files are copied too, yet links to them lead to the app folder. On
    // Android and on the desktop in debug mode they lead to the copies.
    const bool sourceIsInstall = platform() == Platform::IPhone || !s.copyOthers;
    s.sourcePath =
        sourceIsInstall ? Paths::toFileUrl(install + QLatin1Char('/') + _document_root) : s.rootPath;
}

void PontivelDisk::registerCleanUp(platform::Stage& stage)
{
    State& s = state();
    platform::NativeApplication& app = platform::NativeApplication::nativeApplication();
    // A repeated initialize() keeps the live connection instead of adding a second clean-up.
    if (!s.deactivated.connected())
        s.deactivated =
            app.on(platform::NativeApplication::DEACTIVATE, [](platform::Event&) { removeTempFolder(); });
    // Android cleans up on the back key and the other platforms on EXITING, each in addition to
    // the clean-up on deactivation.
    if (isANDROID()) {
        // The key's default action stays.
        if (!s.backKey.connected())
            s.backKey = stage.on<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN,
                                                          [](platform::KeyboardEvent& event) {
                                                              if (event.keyCode() == platform::Keyboard::BACK)
                                                                  removeTempFolder();
                                                          });
    } else if (!s.exiting.connected()) {
        s.exiting =
            app.on(platform::NativeApplication::EXITING, [](platform::Event&) { removeTempFolder(); });
    }
}

void PontivelDisk::removeTempFolder()
{
    // Links in it go as links: what they point at stays.
    const QString& temp = state().tempFolder;
    // The path is empty before setFolders() has run, and then nothing may be removed. On the
    // iPhone it is the app's whole tmp folder, elsewhere only the sub-folder TEMP_FOLDER.
    if (!temp.isEmpty())
        Files::remove(temp);
}

bool PontivelDisk::markerCurrent()
{
    // processFolder() writes the version with writeUtf(), so it has to be read back with
    // readUtf(); change both together.
    const std::optional<QByteArray> bytes =
        Files::readBytesNow(state().cacheFolder + QLatin1Char('/') + MARKER_FILE);
    if (!bytes)
        return false;
    platform::ByteBuffer buffer(*bytes);
    // Tested for equality, not order, so going back to an older app version prepares the folder
    // again too.
    return buffer.readUtf() == appVersion();
}

void PontivelDisk::processFolder()
{
    State& s = state();
    PontivelDiskEvent start(PontivelDiskEvent::START_DISK_PARSING);
    dispatchEvent(start);
    std::vector<PageFile> files;
    // The source is the app folder, not the working folder, so a new run does not rewrite links or
    // insert the script a second time.
    listFiles(Folders::installFolder() + QLatin1Char('/') + _document_root, QString(), files);
    for (const PageFile& file : files) {
        // The listing is complete before the loop starts; a file that has gone since is passed
        // over without a trace.
        if (!Files::exists(file.path))
            continue;
        const QString target = s.workingFolder + QLatin1Char('/') + file.relative;
        const QString extension = extensionOf(file.relative);
        // Stays true for a file that is neither rewritten nor copied, so leaving it out is not
        // traced as a failure.
        bool done = true;
        if (s.extensions.contains(extension))
            done = rewriteFile(file.path, target, extension);
        else if (s.copyOthers)
            done = QDir().mkpath(QFileInfo(target).absolutePath()) &&
                   Files::copy(file.path, target, platform::ExistingTarget::Replace);
        if (!done)
            platform::trace(QStringLiteral("PontivelDisk: cannot prepare ") + file.relative);
    }
    // Written after the loop, so a run that is cut short leaves no new marker and the next
    // initialize() starts over.
    platform::ByteBuffer marker;
    marker.writeUtf(appVersion());
    if (!Files::writeAtomic(s.cacheFolder + QLatin1Char('/') + MARKER_FILE, marker.data(),
                            platform::ParentFolders::Create))
        platform::trace(QStringLiteral("PontivelDisk: cannot write ") + MARKER_FILE);
    PontivelDiskEvent end(PontivelDiskEvent::END_DISK_PARSING);
    dispatchEvent(end);
}

bool PontivelDisk::rewriteFile(const QString& from, const QString& to, const QString& extension)
{
    const std::optional<QByteArray> bytes = Files::readBytesNow(from);
    if (!bytes)
        return false;
    // Links come first and the script second, so the script's own text is not searched for link
    // forms.
    QString text = rewriteLinks(QString::fromUtf8(*bytes));
    if (pageExtensions.contains(extension)) {
        // The script goes directly behind the first "<head>", ahead of any other script in the
        // head. The match is exact: a page with "<HEAD>" or a head with attributes is written
        // without it.
        if (const qsizetype head = text.indexOf(headMarker); head >= 0)
            text.insert(head + headMarker.size(), QStringLiteral("<script type=\"text/javascript\">") +
                                                      JSCODE() + QStringLiteral("</script>"));
    }
    return Files::writeAtomic(to, text.toUtf8(), platform::ParentFolders::Create);
}

QString PontivelDisk::rewriteLinks(const QString& text)
{
    const State& s = state();
    const QString docsPath = Paths::toFileUrl(Folders::documentsFolder());
    QString out;
    out.reserve(text.size());
    // The end of the previous match; the text from there to the next match is copied unchanged.
    qsizetype last = 0;
    for (auto it = s.links.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        // The first form takes its slash with it, so the slash is put back: with "html" processed,
        // "appfile:/a/b.html" becomes rootPath + "/a/b.html". The other two leave the slash in the
        // text: "appfile:/img/x.png" becomes sourcePath + "/img/x.png".
        if (match.hasCaptured(1))
            out += s.rootPath + QLatin1Char('/');
        else if (match.hasCaptured(2))
            out += s.sourcePath;
        else
            out += docsPath;
        last = match.capturedEnd();
    }
    // The tail after the last match, or the whole text when nothing matched.
    out += QStringView(text).mid(last);
    return out;
}

std::optional<QString> PontivelDisk::getFilePath(const QString& url)
{
    const State& s = state();
    QString folder;
    QString path;
    // The form may stand anywhere in the text, and the app form wins when both occur.
    if (const qsizetype at = url.indexOf(PROTOCOL_APP_LINK); at >= 0) {
        const qsizetype from = at + PROTOCOL_APP_LINK.size();
        // A second link form ends the path: "applink:/a.htmlapplink:/b.html" gives "a.html".
        // Without one, the length -1 takes everything to the end.
        const qsizetype next = url.indexOf(PROTOCOL_APP_LINK, from);
        folder = s.workingFolder;
        path = url.mid(from, next < 0 ? -1 : next - from);
    } else if (const qsizetype doc = url.indexOf(PROTOCOL_DOC_LINK); doc >= 0) {
        folder = Folders::documentsFolder();
        path = url.mid(doc + PROTOCOL_DOC_LINK.size());
    } else {
        throw platform::Error(QStringLiteral(
            "PontivelDisk.getFilePath( url ) :: You mus provide a valid protocol applink:/ or doclink:/"));
    }
    // Before initialize() there is no working folder to be inside of.
    if (folder.isEmpty())
        return std::nullopt;
    return Paths::resolveInside(folder, path);
}

QString PontivelDisk::getRootPath()
{
    return state().rootPath;
}

QString PontivelDisk::getSourceRootPath()
{
    return state().sourcePath;
}

QStringList PontivelDisk::getCachedExtensions()
{
    return state().extensions;
}

bool PontivelDisk::isInWorkingFolder(const QString& url)
{
    const QString& folder = state().workingFolder;
    const std::optional<QString> path = Paths::fromFileUrl(url);
    // Cleaning first keeps a path with ".." from passing on its prefix alone. The added slash
    // keeps a neighbour such as "wwwSource2" out, and the working folder itself as well.
    return !folder.isEmpty() && path && clean(*path).startsWith(folder + QLatin1Char('/'));
}

std::shared_ptr<platform::Stage> PontivelDisk::stage()
{
    return state().stage.lock();
}

bool PontivelDisk::dispatchEvent(platform::Event& event)
{
    platform::EventDispatcher* const dispatcher = events(Make::No);
    return dispatcher ? dispatcher->dispatchEvent(event) : true;
}

platform::EventDispatcher* PontivelDisk::events(Make make)
{
    State& s = state();
    if (!s.events && make == Make::Yes)
        s.events = std::make_unique<platform::EventDispatcher>();
    return s.events.get();
}

void PontivelDisk::resetForTests(std::optional<Platform> platform)
{
    // The listeners go with the old state. With no platform given, the next question asks the
    // system again.
    state() = State();
    state().platform = platform;
}

} // namespace webBridge
