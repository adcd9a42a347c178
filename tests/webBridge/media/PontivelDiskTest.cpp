/*
 * Checks how the app's page folder is turned into a working folder with rewritten links, and what
 * surrounds that: the version marker, the temp folder, the resolving of local links and the choice
 * of platform. The class under test keeps its state in statics, so a test writes its source files,
 * selects a platform through use(), adjusts settings and only then calls initialize(). The results
 * are read back from the temporary root and from the recorded events. Settings made before use()
 * cannot be relied on, because it resets the class and turns debug mode on.
 */
#include "webBridge/media/PontivelDisk.h"

#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"
#include "platform/io/NativeApplication.h"
#include "webBridge/WebBridgeFixture.h"
#include "webBridge/media/PontivelDiskEvent.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using webBridge::PontivelDisk;
using webBridge::PontivelDiskEvent;
using Platform = webBridge::PontivelDisk::Platform;

namespace {

// Hears the preparation's events.
struct Recorder : platform::Trackable
{
    QStringList heard;
    void hear(platform::Event& event) { heard.append(event.type()); }
};

// Each test on the platform it names, in debug mode as the web page view uses it.
class PontivelDiskTest : public WebBridgeFixture
{
protected:
    // The base fixture has already reset to the desktop, but without debug mode or listeners,
    // which use() adds.
    PontivelDiskTest() { use(Platform::Desktop); }

    void use(Platform platform)
    {
        // The reset comes first so that the debug mode and listeners set below belong to the fresh
        // state.
        PontivelDisk::resetForTests(platform);
        PontivelDisk::setDebugMode();
        PontivelDisk::addEventListener(PontivelDiskEvent::START_DISK_PARSING, &m_recorder, &Recorder::hear);
        PontivelDisk::addEventListener(PontivelDiskEvent::END_DISK_PARSING, &m_recorder, &Recorder::hear);
    }

    // The work is finished when this returns, so tests look at files and events directly
    // afterwards.
    void initialize() { PontivelDisk::initialize(&stage()); }

    QString prepared(const QString& relative) const
    {
        // The placeholder keeps a file that was not made apart from one that was made empty.
        return QString::fromUtf8(m_root.read("storage/wwwSource/" + relative).value_or("<missing>"));
    }

    // Every file under a folder, by relative path.
    QStringList filesUnder(const QString& relative) const
    {
        QStringList files;
        const QDir folder(m_root.filePath(relative));
        // Hidden entries are included so that a stray hidden file would also show up in a
        // comparison.
        QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(folder.relativeFilePath(it.next()));
        // The iterator promises no order, so the list is sorted before it is compared.
        files.sort();
        return files;
    }

    Recorder m_recorder;
};

// Built from the current script text, so the expected pages follow when the script changes.
QString scriptElement()
{
    return QStringLiteral("<script type=\"text/javascript\">") + PontivelDisk::JSCODE() +
           QStringLiteral("</script>");
}

TEST_F(PontivelDiskTest, PagesStyleSheetsAndScriptsHaveTheirLinksRewrittenAndOnlyPagesGetTheScript)
{
    // With an empty script the page comparisons below would prove little, so that is ruled out
    // first.
    ASSERT_FALSE(PontivelDisk::JSCODE().isEmpty());
    // The upper-case APPFILE: shows that the scheme is matched in any case while the path behind
    // it keeps its own, as in /Js/List.JS. The second <head> must stay without a script, and the
    // docfile: link leads to the documents folder instead of the working folder.
    m_root.write(
        "app/www/planlist.html",
        "<html><head><link href=\"appfile:/planlist.css\"><link href=\"APPFILE:/Js/List.JS\">"
        "<img src=\"appfile:/img/a.png\"><img src=\"appfile:/.css\"><a href=\"docfile:/QxFile/a.qxf\">"
        "</head><head>中文</html>");
    m_root.write("app/www/planlist.css", "a { background: url(appfile:/img/b.png); } /* <head> */");
    m_root.write("app/www/js/list.js", "var head = '<head>'; var page = 'appfile:/sub/p.htm';");
    m_root.write("app/www/page.htm", "<head>");
    m_root.write("app/www/UPPER.HTML", "<head>appfile:/a.css");
    m_root.write("app/www/caps.html", "<HEAD><head lang=\"zh\"></HEAD>");
    // The length is passed because the data holds a zero byte; read as a C string it would end
    // after four of its six bytes.
    m_root.write("app/www/img/a.png", QByteArray("\x89PNG\0\x01", 6));
    m_root.write("app/www/.hidden.html", "<head>");
    m_root.write("app/www/.folder/in.css", "appfile:/x.css");
    m_root.write("app/www/README", "docfile:");

    initialize();

    const QString root = url("storage/wwwSource");
    const QString docs = url("docs");
    EXPECT_EQ(prepared("planlist.html"),
              "<html><head>" + scriptElement() + "<link href=\"" + root + "/planlist.css\"><link href=\"" +
                  root + "/Js/List.JS\"><img src=\"" + root + "/img/a.png\"><img src=\"" + root +
                  "/.css\"><a href=\"" + docs + "/QxFile/a.qxf\"></head><head>中文</html>");
    EXPECT_EQ(prepared("planlist.css"), "a { background: url(" + root + "/img/b.png); } /* <head> */");
    EXPECT_EQ(prepared("js/list.js"), "var head = '<head>'; var page = '" + root + "/sub/p.htm';");
    EXPECT_EQ(prepared("page.htm"), "<head>" + scriptElement());
    EXPECT_EQ(prepared("caps.html"), "<HEAD><head lang=\"zh\"></HEAD>") << "no plain <head>, no script";
    // Copied as they are: an extension is compared exactly, and other files are no pages.
    EXPECT_EQ(prepared("UPPER.HTML"), "<head>appfile:/a.css");
    EXPECT_EQ(prepared("README"), "docfile:");
    EXPECT_EQ(m_root.read("storage/wwwSource/img/a.png"), QByteArray("\x89PNG\0\x01", 6));
    EXPECT_EQ(prepared(".folder/in.css"), root + "/x.css") << "hidden folders are entered";
    EXPECT_EQ(prepared(".hidden.html"), "<missing>") << "hidden files are left out";
    EXPECT_FALSE(prepared("planlist.html").toUtf8().startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(m_recorder.heard,
              QStringList({PontivelDiskEvent::START_DISK_PARSING, PontivelDiskEvent::END_DISK_PARSING}));
}

TEST_F(PontivelDiskTest, FoldersFollowThePlatformAndNothingIsWrittenIntoTheAppFolder)
{
    // One link has a cached extension and the other has not, so the two can resolve to different
    // roots.
    m_root.write("app/www/index.html", "<head>appfile:/a.css appfile:/img/a.png");
    struct Case
    {
        Platform platform;
        bool debug;
        const char* working;
        const char* root;
        const char* source;
        const char* page;
    };
    const std::vector<Case> cases = {
        {Platform::Desktop, true, "storage/wwwSource", "storage/wwwSource", "storage/wwwSource",
         "$root/a.css $root/img/a.png"},
        {Platform::Android, true, "storage/wwwSource", "storage/wwwSource", "storage/wwwSource",
         "$root/a.css $root/img/a.png"},
        {Platform::IPhone, true, "Library/Caches/wwwSource", "Library/Caches/wwwSource", "app/www",
         "$root/a.css $source/img/a.png"},
        {Platform::Desktop, false, "storage/www", "storage/www", "app/www", "$root/a.css $source/img/a.png"},
    };
    for (const Case& c : cases) {
        // Doubling the platform leaves room for the flag, so each row gets its own number in a
        // failure message.
        SCOPED_TRACE(int(c.platform) * 2 + c.debug);
        m_root.write("app/www/img/a.png", "png");
        use(c.platform);
        // This must follow use(), which switches debug mode on, or the last row would run with the
        // wrong mode.
        PontivelDisk::setDebugMode(c.debug);
        initialize();
        const QString root = url(QString::fromUtf8(c.root));
        const QString source = url(QString::fromUtf8(c.source));
        EXPECT_EQ(PontivelDisk::getRootPath(), root);
        EXPECT_EQ(PontivelDisk::getSourceRootPath(), source);
        EXPECT_EQ(PontivelDisk::getCachedExtensions(), QStringList({"html", "htm", "css", "js"}));
        const QString working = QString::fromUtf8(c.working);
        EXPECT_EQ(QString::fromUtf8(m_root.read(working + "/index.html").value_or("")),
                  "<head>" + scriptElement() +
                      QString::fromUtf8(c.page).replace("$root", root).replace("$source", source));
        // Pictures are copied where they are looked for in the working folder.
        EXPECT_EQ(QFileInfo::exists(m_root.filePath(working + "/img/a.png")), c.debug);
        // The complete listing would expose any file that the preparation added to the app folder.
        EXPECT_EQ(filesUnder("app"), QStringList({"app.xml", "www/img/a.png", "www/index.html"}));
        // Several rows share a working folder, so output left by one could let the next pass
        // without doing any work.
        QDir(m_root.filePath("storage")).removeRecursively();
        QDir(m_root.filePath("Library")).removeRecursively();
    }
}

TEST_F(PontivelDiskTest, TheMarkerHoldsTheVersionAndACurrentOneSparesTheWorkUnlessForced)
{
    m_root.write("app/www/index.html", "<head>");
    use(Platform::Android);
    initialize();
    // A 16-bit big-endian byte count, then the UTF-8 bytes of the descriptor's version.
    EXPECT_EQ(m_root.read("storage/pntv.init"), QByteArray("\x00\x03"
                                                           "2.5",
                                                           5));
    // The deleted page serves as a probe: it returns only if the preparation really runs again.
    ASSERT_TRUE(QFile::remove(m_root.filePath("storage/wwwSource/index.html")));

    // The recorder goes on collecting over several runs, so it is emptied to see this one alone.
    // Start and end are dispatched even when the marker spares the work.
    m_recorder.heard.clear();
    initialize();
    EXPECT_EQ(m_recorder.heard,
              QStringList({PontivelDiskEvent::START_DISK_PARSING, PontivelDiskEvent::END_DISK_PARSING}));
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("storage/wwwSource/index.html"))) << "nothing done";

    // The literal is split because a 2 directly after \x03 would be read as part of the hex
    // escape. The size of 5 covers two length bytes and three characters, and keeps the leading
    // zero byte from ending the data.
    m_root.write("storage/pntv.init", QByteArray("\x00\x03"
                                                 "2.4",
                                                 5));
    initialize();
    EXPECT_TRUE(QFileInfo::exists(m_root.filePath("storage/wwwSource/index.html"))) << "another version";

    ASSERT_TRUE(QFile::remove(m_root.filePath("storage/wwwSource/index.html")));
    // The version has not changed since the last run, so only this setting can bring the page
    // back.
    PontivelDisk::setCreateFile(true);
    initialize();
    EXPECT_TRUE(QFileInfo::exists(m_root.filePath("storage/wwwSource/index.html"))) << "forced";
}

TEST_F(PontivelDiskTest, AFileThatCannotBeWrittenIsTracedAndTheEndStillComes)
{
    m_root.write("app/www/index.html", "<head>");
    m_root.write("app/www/img/a.png", "png");
    // A file where the working folder should be.
    m_root.write("storage/wwwSource", "in the way");
    platform::TraceCapture traces;
    initialize();
    // One line for each file shows that the first failure does not stop the rest from being tried.
    EXPECT_EQ(traces.lines(), QStringList({QStringLiteral("PontivelDisk: cannot prepare img/a.png"),
                                           QStringLiteral("PontivelDisk: cannot prepare index.html")}));
    EXPECT_EQ(m_recorder.heard,
              QStringList({PontivelDiskEvent::START_DISK_PARSING, PontivelDiskEvent::END_DISK_PARSING}));

    // Without a page folder nothing is prepared, and the end comes all the same.
    QDir(m_root.filePath("app/www")).removeRecursively();
    m_recorder.heard.clear();
    initialize();
    EXPECT_EQ(m_recorder.heard,
              QStringList({PontivelDiskEvent::START_DISK_PARSING, PontivelDiskEvent::END_DISK_PARSING}));
    // The marker is there even though neither run prepared a page, so its presence does not prove
    // that the pages exist.
    EXPECT_TRUE(QFileInfo::exists(m_root.filePath("storage/pntv.init")));
}

TEST_F(PontivelDiskTest, TheTempFolderGoesAtEveryStartDeactivationAndExitWithoutFollowingLinks)
{
    const QString outside = m_root.write("outside/keep.txt", "keep");
    // Puts an ordinary file, a link to a folder and a link to a file in the temp folder. If the
    // cleaning followed either link, outside/keep.txt would be lost.
    const auto makeTemp = [&] {
        m_root.write("storage/PNTVTmp/0.html", "page");
        QFile::link(m_root.filePath("outside"), m_root.filePath("storage/PNTVTmp/folder-link"));
        QFile::link(outside, m_root.filePath("storage/PNTVTmp/file-link"));
    };
    makeTemp();
    initialize();
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("storage/PNTVTmp")));
    EXPECT_TRUE(QFileInfo::exists(outside));

    platform::NativeApplication& app = platform::NativeApplication::nativeApplication();
    for (const QString& type :
         {platform::NativeApplication::DEACTIVATE, platform::NativeApplication::EXITING}) {
        SCOPED_TRACE(type.toStdString());
        // The folder is built anew for each event, since the one before has removed it.
        makeTemp();
        app.dispatchEvent(platform::Event(type));
        EXPECT_FALSE(QFileInfo::exists(m_root.filePath("storage/PNTVTmp")));
        EXPECT_TRUE(QFileInfo::exists(outside));
    }

    // On Android every press of the back key clears it too, and the key keeps its default action.
    use(Platform::Android);
    initialize();
    // Initializing twice must leave the handling of the back key intact. The temp folder is made
    // only afterwards, so its removal is due to the key press and not to a start.
    initialize();
    makeTemp();
    // Allowed means that no listener cancelled the key's default action.
    EXPECT_EQ(stage().keyDown(platform::Keyboard::BACK), platform::DefaultAction::Allowed);
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("storage/PNTVTmp")));
}

TEST_F(PontivelDiskTest, LocalLinksResolveOnlyInsideTheirFolder)
{
    // Before the first preparation an applink has nothing to resolve against, which gives an empty
    // result and not an error.
    EXPECT_EQ(PontivelDisk::getFilePath("applink:/planlist.html"), std::nullopt) << "no working folder yet";
    initialize();
    const QString working = m_root.filePath("storage/wwwSource");
    const QString docs = m_root.filePath("docs");
    struct Case
    {
        const char* url;
        std::optional<QString> path;
    };
    // Text before the scheme is dropped, and a second applink: ends the path, which leaves the
    // trailing space in "/a.html ". Dot segments are resolved before the check: in /sub/../../x
    // the first step up returns to the working folder and the second leaves it, so there is no
    // path. The bare folder gives none either.
    const std::vector<Case> cases = {
        {"applink:/planlist.html", working + "/planlist.html"},
        {"file:///x/applink:/sub/./a.html", working + "/sub/a.html"},
        {"applink:/a.html applink:/b.html", working + "/a.html "},
        {"applink:/doclink:/a.html", working + "/doclink:/a.html"},
        {"doclink:/QxFile/a.html", docs + "/QxFile/a.html"},
        {"applink:/../storage/pntv.init", std::nullopt},
        {"applink:/sub/../../x", std::nullopt},
        {"applink://etc/passwd", std::nullopt},
        {"doclink:/../app/app.xml", std::nullopt},
        {"applink:/", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PontivelDisk::getFilePath(QString::fromUtf8(c.url)), c.path) << c.url;
    // A link with neither scheme throws, unlike one that leaves its folder, which only gives an
    // empty result.
    try {
        PontivelDisk::getFilePath("file:///x/planlist.html");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("PontivelDisk.getFilePath( url ) :: You mus provide a "
                                                  "valid protocol applink:/ or doclink:/"));
    }

    EXPECT_TRUE(PontivelDisk::isInWorkingFolder(url("storage/wwwSource/planlist.html")));
    // A query and a fragment do not count as part of the path.
    EXPECT_TRUE(PontivelDisk::isInWorkingFolder(url("storage/wwwSource/sub/a.html") + "?q#f"));
    // The folder itself is not inside itself, and wwwSourceX shares its leading characters, so a
    // bare prefix comparison would wrongly accept it. The path with ".." begins correctly but ends
    // outside.
    for (const QString& other :
         {url("storage/wwwSource"), url("storage/wwwSourceX/a.html"), url("storage/wwwSource/../pntv.init"),
          url("app/www/planlist.html"), QStringLiteral("http://127.0.0.1/wwwSource/a.html"), QString()})
        EXPECT_FALSE(PontivelDisk::isInWorkingFolder(other)) << other.toStdString();
}

TEST_F(PontivelDiskTest, WrongUseIsAnError)
{
    try {
        PontivelDisk::initialize(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(
            error.message(),
            QStringLiteral("PontivelDisk.initialize( stage ) :: You mus provide a valid stage instance"));
    }
    // The stage is checked before anything is dispatched, so a refused call leaves no start
    // without an end.
    EXPECT_TRUE(m_recorder.heard.isEmpty());
}

TEST(PontivelDiskPlatformTest, ThePlatformComesFromTheSystemsNameAndTheRuntimesCode)
{
    struct Case
    {
        const char* os;
        const char* runtime;
        Platform platform;
    };
    // STANDALONE and ANDROID-LIKE both contain AND, yet their rows expect the desktop, so a simple
    // search for the code would fail here.
    const std::vector<Case> cases = {
        {"iPhone OS 16.1", "IOS 1.0.0", Platform::IPhone},
        {"Linux 5.10.43-android12", "AND 1.0.0", Platform::Android},
        {"Debian GNU/Linux 12 (bookworm)", "LNX 1.0.0", Platform::Desktop},
        // A word that happens to hold the code names no platform.
        {"Debian GNU/Linux 12", "LNX 11,2,202,235 STANDALONE", Platform::Desktop},
        {"Windows 10", "WIN 1.0.0 ANDROID-LIKE", Platform::Desktop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PontivelDisk::platformOf(QString::fromUtf8(c.os), QString::fromUtf8(c.runtime)), c.platform)
            << c.runtime;

    PontivelDisk::resetForTests();
    EXPECT_TRUE(PontivelDisk::isDESKTOP());
    EXPECT_FALSE(PontivelDisk::isANDROID());
    EXPECT_FALSE(PontivelDisk::isIPHONE());
    EXPECT_EQ(PontivelDisk::SENDING_PROTOCOL(), QStringLiteral("tuoba:"));
    // The sending protocol depends on the platform, so code that reads page messages has to ask
    // for it after the platform is set.
    PontivelDisk::resetForTests(Platform::IPhone);
    EXPECT_EQ(PontivelDisk::SENDING_PROTOCOL(), QStringLiteral("about:"));
    // This test has no fixture to clean up after it, and the iPhone setting would otherwise stay
    // in the statics for later tests.
    PontivelDisk::resetForTests();
}

} // namespace
