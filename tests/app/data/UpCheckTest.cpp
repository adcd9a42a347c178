/*
 * Runs the update check against two servers on loopback and compares what it asks, shows, stores
 * and reconfigures. A check asks the first server and turns to the second if the first fails or
 * times out. The reply's version decides whether a dialog opens, and its module element can
 * replace base addresses and limits, either at once or at the next start. The state lives in
 * singletons and in a cached reply, so start() has to come before a check to rebuild it, and
 * cache() sets up what an earlier run is meant to have left.
 */
#include "app/data/UpCheck.h"

#include "_public/_control/Cache.h"
#include "app/data/GlobalFile.h"
#include "app/data/NetPath.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/win/UpDialog.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "platform/io/UrlLoader.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"
#include "support/TipTrace.h"
#include "support/WaitFor.h"
#include "support/fake_server/AccountServer.h"

#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

using app::GlobalFile;
using app::NetPath;
using app::UpCheck;

namespace {

// Differs from the loopback bases, so a comparison shows clearly whether the configuration was
// taken over.
const QString kMoved = QStringLiteral("http://moved.example:9990/qxfile/");

// Builds a server reply; without a module argument the reply carries no configuration. Both values
// go through one call of arg, which fills them in a single pass, so a percent sign in the module
// text is not taken for a placeholder.
QByteArray reply(const QString& version, const QString& module = {})
{
    return QStringLiteral("<xml><version>%1</version><description>新版本</description>"
                          "<url>http://dl.example/brisloom</url>%2</xml>")
        .arg(version, module)
        .toUtf8();
}

// The two update servers on loopback; the other bases on the first.
struct UpdateServers
{
    // The servers are declared before the account servers that are built on them, because members
    // are constructed in the order of declaration.
    FakeServer first;
    FakeServer second;
    AccountServer firstUpdates{first};
    AccountServer secondUpdates{second};

    // Has to run again whenever the servers are replaced, since the bases hold the addresses of
    // the servers that existed at the time of the call.
    void pointAt() const
    {
        NetPath::Bases bases;
        bases.fileURL = firstUpdates.fileURL();
        bases.bbsUI = firstUpdates.bbsUI();
        bases.netURL = firstUpdates.netURL();
        bases.bbsWeb = firstUpdates.bbsWeb();
        bases.UPURL = firstUpdates.updateURL();
        bases.UPURL_B = secondUpdates.updateURL();
        NetPath::setBuiltIn(bases);
    }
};

// Gives each test a temporary storage folder, two fresh servers and newly made singletons. Helpers
// that need no fixture member are static, so lambdas without a capture can call them.
class UpCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary folder must be in place before start() reads the cache record.
        platform::Folders::setStorageFolder(m_storage.path());
        m_servers->pointAt();
        start();
        phone::PhoneUI::setTipBar(phone::PhTipBar::create());
    }

    // The clock, alert, bases, folders and cache are shared by the whole process, so each is put
    // back here or the next test would inherit it.
    void TearDown() override
    {
        platform::Clock::useReal();
        phone::PhAlert::resetForTests();
        phone::PhoneUI::resetForTests();
        NetPath::resetForTests();
        platform::Folders::reset();
        pub::Cache::resetForTests();
        GlobalFile::resetForTests();
    }

    // What a start of the app does before the check: the built-in bases, the record read again.
    void start(const QString& version = QStringLiteral("v1.2"))
    {
        m_servers->pointAt();
        pub::Cache::resetForTests();
        // The old instance has to go before global() is called again, or the cache would be read
        // into, and the version set on, the object of the previous start.
        GlobalFile::resetForTests();
        global().cacheFile().readCache();
        global().version = version;
    }

    static GlobalFile& global() { return GlobalFile::getInstance(); }
    static UpCheck& checker() { return global().upCheck(); }

    // Stores a reply as an earlier run would have. With "<xml/>" there is a cached reply without
    // configuration, so the check is not treated as a first run.
    static void cache(const QByteArray& text)
    {
        pugi::xml_document document;
        document.load_buffer(text.constData(), size_t(text.size()));
        global().cacheFile().setUpFile(document);
    }
    // Gives the cached reply as unformatted text for comparison. "(none)" stands for no reply and
    // cannot be mistaken for XML.
    static QString cached()
    {
        const auto document = global().cacheFile().upFile();
        if (!document)
            return QStringLiteral("(none)");
        std::ostringstream text;
        document->save(text, "", pugi::format_raw | pugi::format_no_declaration);
        return QString::fromStdString(text.str());
    }

    // Starts a check and waits for its end. The result says whether it ended in time, not what it
    // found.
    static bool check(UpCheck::ShowTip showTip = UpCheck::ShowTip::No)
    {
        checker().startCheck(showTip);
        return waitFor([] { return !checker().isChecking(); });
    }

    // Tips are picked out of the captured trace, so they add up over a test; a loop has to count
    // from where its row began.
    QStringList tips() const { return tipsIn(m_traces); }

    platform::TraceCapture m_traces;
    TempFolder m_storage;
    // Held by pointer so that a test can swap in new servers halfway through.
    std::unique_ptr<UpdateServers> m_servers = std::make_unique<UpdateServers>();
};

// Nothing is cached and the version offered equals the app's own, so there is no dialog and the
// configuration is applied straight away. The two values read before the check show what was still
// made from the old base.
TEST_F(UpCheckTest, TheFirstRunAsksOnceAndTakesANewConfigurationAtOnce)
{
    m_servers->firstUpdates.setUpdateReply(reply("1.2", "<module userurl=\"" + kMoved + "\"/>"));
    const QString startBase = NetPath::fileURL();
    const QString loadPath = global().shareLoadPath();

    // The home screen and the top bar both ask.
    EXPECT_TRUE(global().firstRun());
    EXPECT_FALSE(global().firstRun());
    ASSERT_TRUE(waitFor([] { return !checker().isChecking(); }));

    const auto requests = m_servers->first.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/update/upPhone.xml");
    const double tag = requests[0].queryValue("tag").toDouble();
    EXPECT_GE(tag, 0.0);
    EXPECT_LT(tag, 1.0);
    EXPECT_TRUE(m_servers->second.requests().empty());
    EXPECT_EQ(NetPath::fileURL(), kMoved);
    EXPECT_TRUE(cached().contains(kMoved));
    // What was made at start keeps the built-in base.
    EXPECT_EQ(global().shareLoadPath(), loadPath);
    EXPECT_EQ(NetPath::USER_NET_FILE(), startBase + "asp/userfile.asp");
    EXPECT_FALSE(checker().upDialog());
    // The address of the update server must not appear in the trace.
    for (const QString& line : m_traces.lines())
        EXPECT_FALSE(line.contains(m_servers->first.baseUrl())) << qPrintable(line);
}

// With a newer version on offer the reply is cached, but the bases stay as they are for the rest
// of this run. The second start plays the next run and shows when they change.
TEST_F(UpCheckTest, ANewerVersionIsOfferedAndItsConfigurationWaitsForTheNextStart)
{
    cache("<xml/>");
    m_servers->firstUpdates.setUpdateReply(reply("1.3", "<module userurl=\"" + kMoved + "\"/>"));
    const QString builtIn = NetPath::fileURL();

    ASSERT_TRUE(check());

    const auto dialog = checker().upDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->title(), "升级提示");
    EXPECT_EQ(dialog->description(), "新版本");
    EXPECT_TRUE(cached().contains("<version>1.3</version>"));
    EXPECT_EQ(NetPath::fileURL(), builtIn);

    start();
    // Starting alone does not apply the cached configuration; it is startCheck that does so,
    // before it returns.
    EXPECT_EQ(NetPath::fileURL(), builtIn);
    checker().startCheck();
    // Taken from the cached reply before any request went out.
    EXPECT_EQ(NetPath::fileURL(), kMoved);
    // Lets the second check finish, so that no request is still running when the fixture is taken
    // down.
    ASSERT_TRUE(waitFor([] { return !checker().isChecking(); }));
}

TEST_F(UpCheckTest, OnlyAGreaterDecimalVersionCountsAsNewer)
{
    struct Case
    {
        QString app;
        QByteArray reply;
        bool newer;
    };
    // Versions are compared as decimal numbers: "1.10" is 1.1 and so less than 1.2. "1.3.1",
    // "0x10" and "2a" are not plain decimals and count as not newer, as does a reply without a
    // version. In the last row the app's own "v1.2.1" is no decimal either, so even 9 is not
    // newer.
    const std::vector<Case> cases = {
        {"v1.2", reply("1.3"), true},
        {"v1.2", reply("1.2"), false},
        {"v1.2", reply("1.10"), false},
        {"v1.2", reply("1.3.1"), false},
        {"v1.2", reply("0x10"), false},
        {"v1.2", reply("2a"), false},
        {"v1.2", "<xml><description>x</description></xml>", false},
        {"v1.2.1", reply("9"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        start(c.app);
        m_servers->firstUpdates.setUpdateReply(c.reply);
        // Earlier rows have left their tips in the trace, so only those after this count belong to
        // the row.
        const qsizetype before = tips().size();
        ASSERT_TRUE(check(UpCheck::ShowTip::Yes));
        EXPECT_EQ(bool(checker().upDialog()), c.newer);
        if (!c.newer) {
            EXPECT_EQ(tips().mid(before), QStringList{"未找到新版本，您当前" + c.app + "是最高版本。"});
        }
    }
}

TEST_F(UpCheckTest, ACheckWithTipsRunsAgainAndLeavesTheConfigurationAlone)
{
    cache("<xml/>");
    m_servers->firstUpdates.setUpdateReply(reply("1.2", "<module userurl=\"" + kMoved + "\"/>"));
    const QString builtIn = NetPath::fileURL();
    ASSERT_TRUE(check());
    // Undoes what the first check applied and cached. If the second check took the configuration
    // over again, the comparisons at the end would show it.
    NetPath::setFileURL(builtIn);
    cache("<xml/>");
    const QString before = cached();

    ASSERT_TRUE(check(UpCheck::ShowTip::Yes));

    EXPECT_EQ(m_servers->first.requests().size(), 2u);
    EXPECT_EQ(tips(), QStringList{"未找到新版本，您当前v1.2是最高版本。"});
    EXPECT_EQ(NetPath::fileURL(), builtIn);
    EXPECT_EQ(cached(), before);
}

// The two replies differ in version but have the same module, and the cached text stays at 1.0. So
// it is the configuration that is compared, not the whole reply. The moved base in force comes
// from the cached reply.
TEST_F(UpCheckTest, TheSameConfigurationAsTheCachedOneChangesNothing)
{
    const QByteArray earlier = reply("1.0", "<module userurl=\"" + kMoved + "\"/>");
    cache(earlier);
    const QString stored = cached();
    m_servers->firstUpdates.setUpdateReply(reply("1.1", "<module userurl=\"" + kMoved + "\"/>"));

    ASSERT_TRUE(check());

    EXPECT_EQ(cached(), stored);
    EXPECT_EQ(NetPath::fileURL(), kMoved);
}

TEST_F(UpCheckTest, AChangedConfigurationReplacesOnlyWhatItNames)
{
    cache("<xml/>");
    const QString port = QString::number(QUrl(m_servers->firstUpdates.bbsWeb()).port());
    m_servers->firstUpdates.setUpdateReply(
        reply("1.2", "<module userurl=\"\" bbsUI=\":" + port +
                         "/forum.aspx?source=\" useLen=\"100.300\" checkTime=\"50\" joinTime=\"7000\"/>"));
    const QString fileURL = NetPath::fileURL();
    const QString netURL = NetPath::netURL();

    ASSERT_TRUE(check());

    EXPECT_EQ(NetPath::bbsUI(), "http://127.0.0.1:" + port + "/forum.aspx?source=");
    EXPECT_EQ(NetPath::fileURL(), fileURL);
    EXPECT_EQ(NetPath::netURL(), netURL);
    EXPECT_EQ(global().useLen(), "100.300");
    // "100.300" is two numbers joined by a dot, not a fraction: 100 before it and 300 after it.
    EXPECT_EQ(global().localUseLen(), 100u);
    EXPECT_EQ(global().shareUseLen(), 300u);
    // The configured 50 reads back as 5000, whereas the 7000 for joining is kept as given.
    EXPECT_EQ(global().shareCheckTime(), 5000u);
    EXPECT_EQ(global().shareJoinTime(), 7000u);
}

TEST_F(UpCheckTest, ConfiguredBasesThatAreNotHttpOrHttpsAreIgnored)
{
    const NetPath::Bases builtIn = NetPath::builtIn();
    const QString port = QString::number(QUrl(builtIn.bbsWeb).port());
    const auto bases = [] {
        return QStringList{NetPath::fileURL(), NetPath::bbsWeb(), NetPath::bbsUI(), NetPath::netURL()};
    };
    const QStringList unchanged = {builtIn.fileURL, builtIn.bbsWeb, builtIn.bbsUI, builtIn.netURL};
    struct Case
    {
        const char* name;
        QString module;
        // fileURL, bbsWeb, bbsUI and netURL afterwards.
        QStringList bases;
        int ignored;
    };
    // In "localhost:9990/qx/" the part before the colon reads as a scheme, so it is refused like
    // file and data. In the second row the refused bbsWeb leaves the built-in host to complete
    // netURL. In the third the scheme may be in capitals, and ":8080" is joined to the new bbsWeb
    // host in place of its port 90.
    const std::vector<Case> cases = {
        {"other schemes",
         "userurl=\"file:///tmp/qxfile/\" bbsWeb=\"file:///tmp/\" bbsUI=\"data:text/plain,0\" "
         "netURL=\"localhost:9990/qx/\"",
         unchanged, 4},
        {"a forum site without a scheme of its own",
         "bbsWeb=\"bbs.example\" netURL=\":" + port + "/qx/\"",
         {builtIn.fileURL, builtIn.bbsWeb, builtIn.bbsUI, "http://127.0.0.1:" + port + "/qx/"},
         1},
        {"http, https and relative bases",
         "userurl=\"HTTPS://files.example/qxfile/\" bbsWeb=\"https://bbs.example:90/\" "
         "bbsUI=\":8080/f.aspx?source=\" netURL=\"http://misc.example/qx/\"",
         {"HTTPS://files.example/qxfile/", "https://bbs.example:90/",
          "https://bbs.example:8080/f.aspx?source=", "http://misc.example/qx/"},
         0},
    };
    // Counts over the whole trace of the test, so each row compares the count before and after its
    // check.
    const auto ignored = [&] { return m_traces.lines().filter("not an http or https address").size(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        cache("<xml/>");
        m_servers->firstUpdates.setUpdateReply(reply("1.2", "<module " + c.module + "/>"));
        const qsizetype before = ignored();
        ASSERT_TRUE(check());

        EXPECT_EQ(bases(), c.bases);
        EXPECT_EQ(ignored() - before, c.ignored);
    }
}

TEST_F(UpCheckTest, AFailedFirstServerFallsBackToTheSecond)
{
    struct Case
    {
        const char* name;
        std::function<void(UpdateServers&)> fault;
        bool tracesTheReply;
    };
    // The flag is true where a complete reply arrived but could not be parsed. A missing or
    // cut-off reply and a refused connection fail while loading, and leave no such line in the
    // trace.
    const std::vector<Case> cases = {
        {"a reply that is not XML",
         [](UpdateServers& s) { s.firstUpdates.setUpdateReply("<xml><version>1.3</version>"); }, true},
        {"an empty reply", [](UpdateServers& s) { s.firstUpdates.setUpdateReply(""); }, true},
        {"no reply there", [](UpdateServers&) {}, false},
        {"a cut-off reply",
         [](UpdateServers& s) {
             s.firstUpdates.setUpdateReply(reply("1.3"));
             s.first.setFault(FakeServer::Fault::TruncatedBody);
         },
         false},
        {"a refused connection", [](UpdateServers& s) { s.first.refuse(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fault set on a server would last into the next row, so each row gets new ones. start()
        // has to follow, because the bases still point at the old servers.
        m_servers = std::make_unique<UpdateServers>();
        start();
        c.fault(*m_servers);
        m_servers->secondUpdates.setUpdateReply(reply("1.3"));
        // A capture of its own, so that a line traced in an earlier row cannot satisfy this one.
        platform::TraceCapture traces;

        ASSERT_TRUE(check());

        EXPECT_EQ(m_servers->second.requests().size(), 1u);
        ASSERT_TRUE(checker().upDialog());
        EXPECT_EQ(traces.lines().contains("升级文件加载出错"), c.tracesTheReply);
    }
}

// The first server fails by its content and the second by its status, so no server is left to ask.
// A check without tips stays silent about that, while one with tips shows the alert.
TEST_F(UpCheckTest, BothServersFailingAlertOnlyACheckWithTips)
{
    for (const UpCheck::ShowTip showTip : {UpCheck::ShowTip::No, UpCheck::ShowTip::Yes}) {
        start();
        phone::PhAlert::resetForTests();
        m_servers->firstUpdates.setUpdateReply("not xml");
        m_servers->second.setFault(FakeServer::Fault::ServerError);

        ASSERT_TRUE(check(showTip));

        const auto alert = phone::PhAlert::current();
        EXPECT_EQ(bool(alert), showTip == UpCheck::ShowTip::Yes);
        if (alert) {
            EXPECT_EQ(alert->tip(), "升级检测失败！");
            EXPECT_EQ(alert->title(), "提示");
        }
        EXPECT_FALSE(checker().upDialog());
    }
}

TEST_F(UpCheckTest, AFirstServerThatNeverAnswersGivesWayAfterTheTimeOut)
{
    // With a virtual clock the time-out can be reached at once instead of being waited for.
    platform::Clock::useVirtual();
    m_servers->first.setDelay(300);
    m_servers->secondUpdates.setUpdateReply(reply("1.3"));

    checker().startCheck();
    // The clock may move only after the request has reached the first server; moved earlier, it
    // could pass before the time-out had begun to run.
    ASSERT_TRUE(waitFor([&] { return !m_servers->first.requests().empty(); }));
    EXPECT_TRUE(m_servers->second.requests().empty());
    platform::Clock::advance(platform::UrlLoader::defaultTimeout());
    ASSERT_TRUE(waitFor([] { return !checker().isChecking(); }));

    EXPECT_EQ(m_servers->second.requests().size(), 1u);
    EXPECT_TRUE(checker().upDialog());
}

} // namespace
