#include "_public/_net/FaceLibrary.h"
#include "_public/_net/GetCSS.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "app/ApplicationFacade.h"
#include "app/BrisloomP.h"
#include "app/data/GlobalFile.h"
#include "app/view/component/StageComponent.h"
#include "app/model/LoadSkinProxy.h"
#include "app/model/VoName.h"
#include "app/view/StageMediator.h"
#include "app/view/component/help/StartImg.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/io/Folders.h"
#include "platform/mvc/Mediator.h"
#include "platform/testing/DisplayPath.h"
#include "platform/testing/ScriptRunner.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/FakeServer.h"
#include "support/HeadlessStageFixture.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using app::LoadSkinProxy;
using State = app::LoadSkinProxy::State;

namespace {

const QString AssetsDir = QStringLiteral(BRISLOOM_ASSETS_DIR);

// The app folder as shipped, in a folder of its own that a test may spoil.
void copyAssets(const TempFolder& install)
{
    QDirIterator files(AssetsDir, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        install.write(QDir(AssetsDir).relativeFilePath(path), file.readAll());
    }
}

// Notes the start-up's notifications, with the calendar switches as they stood at the last one.
class NoteLog : public platform::Mediator
{
public:
    NoteLog() : Mediator(QStringLiteral("NoteLog")) {}

    QStringList listNotificationInterests() const override
    {
        return {app::VoName::STARTUP, app::VoName::SKIN_LOAD_COMPLETE, app::VoName::SKIN_LOAD_ERROR};
    }
    void handleNotification(const platform::Notification& note) override
    {
        names << note.name();
        if (const QString* message = std::any_cast<QString>(&note.body()))
            messages << *message;
        calendar::Global& g = calendar::Global::getInstance();
        // useAnimate reads false until a month grid has laid out: look at the stored switch.
        g.installEnd = true;
        switches = {g.useAnimate(), g.useMenu, g.useShare(), g.autoID, g.usePW(), g.useRemind()};
        g.installEnd = false;
    }

    QStringList names;
    QStringList messages;
    std::vector<bool> switches;
};

// What the search list held when the chain was seen in a state.
struct Seen
{
    State state;
    int libraries;
    int loaded;
};

class StartupTest : public HeadlessStageFixture
{
protected:
    StartupTest()
    {
        resetApp();
        platform::Folders::setInstallFolder(AssetsDir);
    }
    // Before the fixture's check that every display object is gone.
    ~StartupTest() override
    {
        resetApp();
        platform::Folders::setInstallFolder({});
    }

    // The app's start, as the host window does it, with the log listening from the first notification.
    void start()
    {
        m_traceFrom = m_trace.lines().size();
        app::ApplicationFacade::getInstance().registerMediator(m_log);
        stage().addChild(platform::make<app::BrisloomP>());
    }

    static std::shared_ptr<LoadSkinProxy> proxy()
    {
        return std::dynamic_pointer_cast<LoadSkinProxy>(
            app::ApplicationFacade::getInstance().retrieveProxy(LoadSkinProxy::NAME));
    }

    // Runs the event loop a pass at a time until the chain ends. Each file arrives in a pass of its
    // own, so every state the chain goes through is seen.
    std::vector<Seen> runChain()
    {
        std::vector<Seen> seen;
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const State state = proxy()->state();
            if (seen.empty() || seen.back().state != state) {
                int loaded = 0;
                for (const auto& library : pub::Skin::librarys().libs())
                    loaded += library && library->loaded();
                seen.push_back({state, int(pub::Skin::librarys().libs().size()), loaded});
            }
            if (state == State::Done || state == State::Failed)
                break;
            QCoreApplication::processEvents();
        }
        return seen;
    }

    static std::shared_ptr<app::StartImg> splash() { return app::GlobalFile::getInstance().startImg(); }

    // Trace lines since the last start().
    QStringList traced() const { return m_trace.lines().mid(m_traceFrom); }

    platform::TraceCapture m_trace;
    qsizetype m_traceFrom = 0;
    std::shared_ptr<NoteLog> m_log = std::make_shared<NoteLog>();
};

bool operator==(const Seen& a, const Seen& b)
{
    return a.state == b.state && a.libraries == b.libraries && a.loaded == b.loaded;
}

void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << "{state " << int(seen.state) << ", libraries " << seen.libraries << ", loaded " << seen.loaded
         << "}";
}

TEST_F(StartupTest, LoadsTheFilesOneAfterAnotherAndEndsWithSkinLoadEnd)
{
    start();
    // The splash is up before any file has arrived.
    ASSERT_TRUE(splash());
    EXPECT_EQ(splash()->stage(), &stage());
    EXPECT_EQ(proxy()->state(), State::CalendarStyleSheet);

    // Each library is in the search list from its start, the component library behind the main one
    // while it still loads.
    const std::vector<Seen> expected{{State::CalendarStyleSheet, 0, 0},
                                     {State::ComponentStyleSheet, 0, 0},
                                     {State::MainSkin, 1, 0},
                                     {State::ComponentSkin, 2, 1},
                                     {State::Done, 2, 2}};
    EXPECT_EQ(runChain(), expected);
    EXPECT_EQ(m_log->names, (QStringList{"startup", "skinLoadEnd"}));
    EXPECT_EQ(m_log->switches, (std::vector<bool>{false, true, false, true, true, true}));
    EXPECT_EQ(calendar::GetCSS::getInstance().cssPath(), "face/default/dvokaStyle.css");
    EXPECT_EQ(pub::Skin::librarys().libs().at(0), pub::Skin::faceLibrary());
    EXPECT_EQ(pub::Skin::faceLibrary()->filePath(), "face/default/skin.xml");
    EXPECT_EQ(pub::Skin::librarys().libs().at(1)->filePath(), "face/default/phcomponent.xml");
    EXPECT_FALSE(pub::GetCSS::getInstance().styleSheet().styleNames().isEmpty());
    EXPECT_TRUE(calendar::Global::getInstance().useJieqi) << "the stage mediator heard skinLoadEnd";
    EXPECT_TRUE(traced().filter("Error").isEmpty()) << traced().join('\n').toStdString();

    // The home screen is up and has taken the splash picture off, even before it arrived.
    advance(app::StartImg::LOAD_DELAY);
    ASSERT_TRUE(app::GlobalFile::getInstance().homePage());
    EXPECT_EQ(app::GlobalFile::getInstance().homePage()->stage(), &stage());
    EXPECT_TRUE(!splash() || splash()->numChildren() == 0);
    EXPECT_EQ(m_log->names, (QStringList{"startup", "skinLoadEnd"}))
        << "nothing more goes through the facade";
    EXPECT_TRUE(headless().screenshot("startup-splash.png"));
}

TEST_F(StartupTest, CalendarSheetAlreadyGivenIsTheOneWaitedFor)
{
    TempFolder install;
    copyAssets(install);
    install.write("face/default/other.css",
                  ".globalTextFormat { color: #417A6B; }\n.onlyHere { font-size: 9; }");
    platform::Folders::setInstallFolder(install.path());
    calendar::GetCSS::getInstance().setCssPath("face/default/other.css");

    start();
    ASSERT_EQ(runChain().back().state, State::Done);
    EXPECT_EQ(calendar::GetCSS::getInstance().cssPath(), "face/default/other.css");
    EXPECT_FALSE(calendar::GetCSS::getInstance().styleSheet().getStyle("onlyHere").isEmpty());
    EXPECT_TRUE(calendar::GetCSS::getInstance().styleSheet().getStyle("grid").isEmpty());
}

// A start-up file that is missing or damaged: the chain stops there with one message that names the
// file, shown over the splash, and the app quits.
class StartupFaultTest : public StartupTest
{
protected:
    StartupFaultTest()
    {
        copyAssets(m_install);
        platform::Folders::setInstallFolder(m_install.path());
    }

    enum class Fault { Missing, Damaged };

    void spoil(const QString& file, Fault fault, const QByteArray& damage)
    {
        if (fault == Fault::Missing)
            ASSERT_TRUE(QFile::remove(m_install.filePath(file)));
        else
            m_install.write(file, damage);
    }

    // Fails at once when the chain did not fail.
    void expectFailedAt(const QString& file, int librariesStarted)
    {
        const std::vector<Seen> seen = runChain();
        ASSERT_EQ(seen.back().state, State::Failed);
        EXPECT_EQ(seen.back().libraries, librariesStarted) << "nothing is loaded after the broken file";
        EXPECT_EQ(m_log->names, (QStringList{"startup", "skinLoadError"}));
        ASSERT_EQ(m_log->messages.size(), 1);
        const QString message = m_log->messages.at(0);
        EXPECT_TRUE(message.contains(file)) << message.toStdString();
        EXPECT_TRUE(traced().contains(message));
        const auto shown = std::dynamic_pointer_cast<platform::TextField>(
            platform::DisplayPath::find(*splash(), "errorBox/errorTxt"));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text(), message);
        EXPECT_TRUE(shown->getBounds(nullptr).intersects(QRectF(0, 0, 480, 800)));
    }

    TempFolder m_install;
};

TEST_F(StartupFaultTest, EachMissingOrDamagedFileEndsTheStartUpWithAMessage)
{
    struct Case
    {
        QString file;
        Fault fault;
        QByteArray damage;
        int librariesStarted;
        QString alsoTraced;
    };
    const std::vector<Case> cases{
        {"face/default/dvokaStyle.css", Fault::Missing, {}, 0, "日历表使用的CSS样式包路径不对"},
        // Readable, but not the calendar's sheet.
        {"face/default/dvokaStyle.css", Fault::Damaged, ".grid { line-size: 1; }", 0, {}},
        {"face/default/phComponent.css", Fault::Missing, {}, 0, "CSS加载失败"},
        {"face/default/phComponent.css",
         Fault::Damaged,
         QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         0,
         {}},
        {"face/default/skin.xml", Fault::Missing, {}, 1, {}},
        {"face/default/skin.xml",
         Fault::Damaged,
         "<library><symbol name=\"TopBarFace\" kind=\"container\">",
         1,
         {}},
        {"face/default/phcomponent.xml", Fault::Missing, {}, 2, {}},
        {"face/default/phcomponent.xml", Fault::Damaged, "not a skin library", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.file + (c.fault == Fault::Missing ? " missing" : " damaged")).toStdString());
        resetApp();
        m_log = std::make_shared<NoteLog>();
        stage().removeChildren();
        // The previous case's file back in place.
        for (const Case& other : cases) {
            QFile original(AssetsDir + "/" + other.file);
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            m_install.write(other.file, original.readAll());
        }
        spoil(c.file, c.fault, c.damage);

        start();
        expectFailedAt(c.file, c.librariesStarted);
        if (!c.alsoTraced.isEmpty()) {
            EXPECT_FALSE(traced().filter(c.alsoTraced).isEmpty()) << traced().join('\n').toStdString();
        }
    }
}

TEST_F(StartupFaultTest, QuitsWithAFailureStatusOnceTheMessageHasShown)
{
    spoil("face/default/skin.xml", Fault::Missing, {});
    start();
    expectFailedAt("face/default/skin.xml", 1);
    // The message stays over the picture.
    advance(app::StartImg::LOAD_DELAY);
    ASSERT_TRUE(waitFor([&] { return splash()->numChildren() == 2; }));
    EXPECT_TRUE(splash()->getChildAt(1)->name() == "errorBox");

    // The quit comes on the clock; the event loop it ends is the app's.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    platform::callSoon([this] {
        advance(app::StageMediator::ERROR_QUIT_DELAY - app::StartImg::LOAD_DELAY - 1);
        EXPECT_TRUE(splash()) << "still showing the message";
        advance(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), app::StageMediator::ERROR_EXIT_CODE);
    EXPECT_TRUE(headless().screenshot("startup-failed.png"));
}

// Stands for a screen built at "skinLoadEnd" whose skin symbol is missing.
class ThrowingMediator : public platform::Mediator
{
public:
    ThrowingMediator() : Mediator(QStringLiteral("ThrowingMediator")) {}
    QStringList listNotificationInterests() const override { return {app::VoName::SKIN_LOAD_COMPLETE}; }
    void handleNotification(const platform::Notification&) override
    {
        throw platform::Error(QStringLiteral("no skin symbol \"TopBarFace\""));
    }
};

TEST_F(StartupTest, ASkinErrorThrownAtSkinLoadEndIsTracedAndTheAppGoesOn)
{
    start();
    app::ApplicationFacade::getInstance().registerMediator(std::make_shared<ThrowingMediator>());
    ASSERT_EQ(runChain().back().state, State::Done);
    EXPECT_TRUE(traced().contains("Error: no skin symbol \"TopBarFace\""))
        << traced().join('\n').toStdString();

    // The app goes on: the home screen is up.
    advance(app::StartImg::LOAD_DELAY);
    ASSERT_TRUE(app::GlobalFile::getInstance().homePage());
    EXPECT_EQ(app::GlobalFile::getInstance().homePage()->stage(), &stage());
}

// The driver's run of a script, on the test's stage: the start-up reads its calendar style sheet from
// a server that answers at once or only after a while.
class StartupScriptTest : public StartupTest
{
protected:
    StartupScriptTest()
    {
        QFile sheet(AssetsDir + QStringLiteral("/face/default/dvokaStyle.css"));
        EXPECT_TRUE(sheet.open(QIODevice::ReadOnly));
        m_server.on("GET", "/dvokaStyle.css", [css = sheet.readAll()](const FakeRequest&) {
            return FakeReply{200, css, "text/css"};
        });
    }
    ~StartupScriptTest() override
    {
        platform::Folders::setDocumentsFolder({});
        platform::Folders::setStorageFolder({});
    }

    struct Run
    {
        QString output;
        bool noteFileWritten = false;
    };

    // A fresh app in fresh folders, started and driven as a user new to the driver would.
    Run startAndRun(int replyDelayMs)
    {
        SCOPED_TRACE(QStringLiteral("a reply after %1 ms").arg(replyDelayMs).toStdString());
        resetApp();
        stage().removeChildren();
        m_log = std::make_shared<NoteLog>();
        const TempFolder documents;
        const TempFolder storage;
        platform::Folders::setDocumentsFolder(documents.path());
        platform::Folders::setStorageFolder(storage.path());
        m_server.setDelay(replyDelayMs);
        calendar::GetCSS::getInstance().setCssPath(m_server.url("dvokaStyle.css"));
        start();

        QString script = QStringLiteral("advance 100\nscreenshot startup-script.png\nadvance 3000\nframes 5\n"
                                        "dump\n");
        QTextStream lines(&script);
        Run run;
        QTextStream output(&run.output);
        const auto error =
            platform::ScriptRunner(headless(), output, QDir(platform::HeadlessStage::artifactsFolder()))
                .run(lines);
        EXPECT_FALSE(error) << error->line << ": " << error->message.toStdString();
        output.flush();
        EXPECT_EQ(proxy()->state(), State::Done);
        run.noteFileWritten = QFile::exists(documents.filePath(QStringLiteral("QxFile/新建日程.qxf")));
        return run;
    }

    FakeServer m_server;
};

TEST_F(StartupScriptTest, ASlowReplyGivesTheSameRunAsAQuickOne)
{
    const Run quick = startAndRun(0);
    const Run slow = startAndRun(400);
    EXPECT_EQ(slow.output, quick.output);
    // The intro's first picture covers the screen.
    EXPECT_TRUE(quick.output.contains(QStringLiteral("/pages/page0 Shape 0,0 480x800"))) << quick.output.toStdString();
    EXPECT_TRUE(quick.noteFileWritten);
    EXPECT_TRUE(slow.noteFileWritten);
    EXPECT_EQ(m_server.requests().size(), 2u);
}

} // namespace
