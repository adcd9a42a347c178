/*
 * Runs the account singleton against a fake forum and account server and checks what it leaves
 * behind. A test starts a login, registration, profile save or logout, waits for the tip, event or
 * callback that ends it, then looks at the requests the server received, the records in the cache
 * and the secret in the credential storage. A login asks the forum first and the account server
 * second; a registration goes from the forum to a save on the account server. The fixture has to
 * swap in temporary storage before it starts the app, and a restart within a test makes the app
 * anew while that storage stays, which is how the tests see what the next start finds.
 */
#include "app/view/component/user/User.h"

#include "_public/_control/Cache.h"
#include "_public/_net/XmlElement.h"
#include "app/data/NetPath.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/user/UserData.h"
#include "app/view/events/UserEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/io/CredentialStore.h"
#include "platform/io/Folders.h"
#include "platform/io/MemoryCredentialStore.h"
#include "platform/io/PendingIo.h"
#include "platform/io/UrlLoader.h"
#include "support/AppReset.h"
#include "support/FakeAskUser.h"
#include "support/FakeServer.h"
#include "support/FixedNow.h"
#include "support/KitLayer.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "support/fake_server/AccountServer.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using app::NetPath;
using app::User;
using app::UserBox;
using app::UserData;
using app::UserEvent;
using platform::Value;

namespace {

// Characters that would cut or split an address or a forum command if they went into it unencoded.
const QString kPassword = QStringLiteral("p&w=1#中 +%*x");
const QString kNetworkTip = QStringLiteral("对不起,可能是网络等原因,登陆失败,请重新登陆!");
const QString kWrongTip = QStringLiteral("用户名或密码错误,登陆失败!");
// Takes the place of kWrongTip from the fourth wrong password in a row onwards.
const QString kWrongAgainTip = QStringLiteral("用户名或密码错误,请用电脑版本找回密码!");

// The account that the login tests use. forumId and bbsid hold the same 501, so a plain login
// finds the record complete; one test empties bbsid to make the account fetch it from the forum.
AccountServer::Account alice()
{
    AccountServer::Account account;
    account.usernum = QStringLiteral("10001");
    account.pw = kPassword;
    account.email = QStringLiteral("alice@example.org");
    account.forumId = QStringLiteral("501");
    account.id = QStringLiteral("7");
    account.bbsid = QStringLiteral("501");
    account.name = QStringLiteral("小明");
    account.face = QStringLiteral("3");
    account.sex = QStringLiteral("0");
    account.level = 2;
    account.record = 9;
    return account;
}

// Holds no more than a user types into the login form. Name, level and the rest are not set here,
// so finding them after a login shows that they came from the server's record.
std::shared_ptr<UserData> typed(const QString& usernum, const QString& pw)
{
    auto ud = std::make_shared<UserData>(usernum);
    ud->pw = pw;
    return ud;
}

// Field names in the order they were sent, repeats included, so comparing the list also catches an
// added, absent or moved field.
QStringList keys(const platform::FormFields& fields)
{
    QStringList names;
    for (const auto& field : fields)
        names.append(field.first);
    return names;
}

// Fixture that joins the fake server, temporary storage and a freshly started app. The app is a
// set of singletons, so SetUp and TearDown both clear it to keep one test's user out of the next.
class UserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Folder and credential storage are replaced before restart(), so that the app already
        // finds the temporary ones when it starts.
        platform::Folders::setStorageFolder(m_storage.path());
        platform::CredentialStore::setInstance(std::make_unique<platform::MemoryCredentialStore>());
        ASSERT_NO_FATAL_FAILURE(m_kit.load());
        restart();
        m_accounts.addAccount(alice());
    }

    void TearDown() override
    {
        // Runs even after a test stopped at a failed ASSERT, so a virtual clock does not reach the
        // next test.
        platform::Clock::useReal();
        // The app goes first, while the storages it works with are still in place.
        resetApp();
        platform::CredentialStore::setInstance(nullptr);
        platform::Folders::reset();
    }

    // The app started anew on that fake server, the store read again from storage.
    void pointAt(const AccountServer& accounts)
    {
        // The reset comes before everything else: the skins and the fake dialog are installed into
        // the new app. Since m_ask is replaced here, a tip count taken before a restart says
        // nothing about the tips after it.
        resetApp();
        m_kit.install();
        m_ask = &FakeAskUser::install();
        // Starts from the built-in addresses and replaces the four that the fake server offers;
        // the other members of Bases keep their values.
        NetPath::Bases bases = NetPath::builtIn();
        bases.fileURL = accounts.fileURL();
        bases.bbsUI = accounts.bbsUI();
        bases.netURL = accounts.netURL();
        bases.bbsWeb = accounts.bbsWeb();
        NetPath::setBuiltIn(bases);
    }
    // A new process on the fixture's server.
    void restart() { pointAt(m_accounts); }

    static User& user() { return User::getInstance(); }

    const QStringList& tips() const { return m_ask->tips; }
    // Waits for at least this many tips, so an extra one does not end in a time-out. Tests that
    // need an exact number compare the whole list afterwards.
    bool waitForTips(qsizetype count) const
    {
        return waitFor([&] { return tips().size() >= count; });
    }

    // Tells a key without a text, "(none)", from a key that holds an empty text, "". The
    // difference matters after a logout, which empties the record instead of leaving it absent.
    static QString stored(const QString& key)
    {
        const Value value = pub::Cache::getInstance().getData(key);
        return value.isString() ? value.stringValue() : QStringLiteral("(none)");
    }
    // Writes to the cache directly, past the account, to set up a record as an earlier run would
    // have left it.
    static void store(const QString& key, const QString& text)
    {
        pub::Cache::getInstance().saveData(Value(text), key);
    }
    // Gives "(missing)" both for text that does not parse and for a record without the attribute.
    // An attribute that is present but empty gives "", which is what a stored record must show for
    // pw.
    static QString attribute(const QString& recordText, const QString& name)
    {
        const auto xml = pub::XmlElement::parse(recordText);
        return xml && xml->hasAttribute(name) ? xml->attribute(name) : QStringLiteral("(missing)");
    }

    // The password in the credential storage, or none.
    static std::optional<QString> credential()
    {
        // The flag is needed beside the optional: std::nullopt is a valid answer, meaning that no
        // secret is stored, and could not be told from an answer that has not come yet.
        bool read = false;
        std::optional<QString> secret;
        platform::CredentialStore::instance().read(User::CACHE_PW, [&](std::optional<QString> value) {
            secret = std::move(value);
            read = true;
        });
        EXPECT_TRUE(waitFor([&] { return read; }));
        return secret;
    }
    static void keepCredential(const QString& secret)
    {
        platform::CredentialStore::instance().write(User::CACHE_PW, secret, {});
    }

    // The bytes of everything the store wrote to storage.
    QByteArray storeFiles() const
    {
        // Joins the raw bytes of the files, so one search for the UTF-8 form of a password covers
        // them together, whatever their format.
        QByteArray bytes;
        for (const QString& name : QDir(m_storage.path()).entryList(QDir::Files)) {
            QFile file(m_storage.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    // Matches the path without its query and keeps the order of the server's list. The results are
    // copies, so they outlast a later clearRequests().
    std::vector<FakeRequest> requestsTo(const QString& path) const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& request : m_server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }

    // A login that ends with a tip; returns the tip.
    QString attempt(const QString& pw, User::AutoInto autoInto = User::AutoInto::Yes,
                    User::SavePw savePw = User::SavePw::Yes)
    {
        // The count taken first makes the result independent of earlier tips: with three tips
        // present it waits for a fourth and returns the one at index 3. If none comes, value()
        // yields an empty string, which matches no expected tip.
        const qsizetype before = tips().size();
        user().into(typed(QStringLiteral("10001"), pw), autoInto, savePw);
        EXPECT_TRUE(waitForTips(before + 1));
        return tips().value(before);
    }

    // Declared first, so it is built before the server and the other members and destroyed after
    // them.
    platform::TraceCapture m_traces;
    // The owner of the callbacks a test hands to the account.
    platform::Trackable m_owner;
    FakeServer m_server;
    // Built from m_server, which therefore has to stay declared above it.
    AccountServer m_accounts{m_server};
    TempFolder m_storage;
    // Made anew by each start.
    FakeAskUser* m_ask = nullptr;
    // The login window's skins and screen layer.
    KitLayer m_kit;
};

// Follows one successful login through its results: the event and the box, the user data, both
// requests, the cache records and the credential storage.
TEST_F(UserTest, ALoginTakesTheServersRecordAndRemembersTheUserWithoutThePassword)
{
    const auto box = platform::make<UserBox>();
    box->addToStage();
    // The box is connected before the login, so that the test can count the call to callShowUser
    // and see that the box ends up not shown.
    user().setUserBox(box);
    int refreshes = 0;
    box->callShowUser = {&m_owner, [&] { ++refreshes; }};
    int intos = 0;
    const auto connection = user().on(UserEvent::INTO, [&](platform::Event&) { ++intos; });

    user().into(typed(QStringLiteral("10001"), kPassword));
    // Logged in, unconfirmed, while the servers answer.
    EXPECT_TRUE(user().isInto());
    ASSERT_TRUE(waitForTips(1));

    // Comparing the whole list also proves that there was exactly one tip.
    EXPECT_EQ(tips(), QStringList{"登陆成功！"});
    EXPECT_EQ(intos, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(box->isShown());
    const auto ud = user().userData();
    ASSERT_TRUE(ud);
    EXPECT_EQ(ud->usernum, "10001");
    EXPECT_EQ(ud->name, "小明");
    EXPECT_EQ(ud->id, "7");
    EXPECT_EQ(ud->bbsid, "501");
    EXPECT_EQ(ud->sex, "0");
    EXPECT_EQ(ud->Email, "alice@example.org");
    EXPECT_EQ(ud->level, 2u);
    EXPECT_EQ(ud->record, 9u);
    EXPECT_EQ(ud->pw, kPassword);

    const auto forum = requestsTo("/Brisloom.aspx");
    ASSERT_EQ(forum.size(), 1u);
    // The forum takes a single command whose parts are separated by asterisks. This checks the
    // decoded text; the next check needs the raw address, because decoding hides whether the
    // password was encoded.
    EXPECT_EQ(forum[0].queryValue("source"), "loginsoft*0*10001*" + kPassword);
    // The separators stay bare while the password's own asterisk becomes %2A. In the same way &
    // becomes %26, # becomes %23, the space %20 and + becomes %2B; a bare & or # would end the
    // parameter early.
    EXPECT_EQ(forum[0].target, "/Brisloom.aspx?source=loginsoft*0*10001*p%26w%3D1%23%E4%B8%AD%20%2B%25%2Ax");
    const auto account = requestsTo("/qxfile/asp/intoUser.asp");
    ASSERT_EQ(account.size(), 1u);
    EXPECT_EQ(account[0].method, "POST");
    EXPECT_EQ(account[0].form,
              (platform::FormFields{{"pw", kPassword}, {"record", "2"}, {"usernum", "10001"}}));
    const double tag = account[0].queryValue("tag").toDouble();
    EXPECT_GE(tag, 0.0);
    EXPECT_LT(tag, 1.0);

    // Both records keep the user but have an empty pw attribute. The password itself is expected
    // in the credential storage alone, which the next checks confirm.
    for (const QString& key : {User::CACHE_ID, User::CACHE_PW}) {
        EXPECT_EQ(attribute(stored(key), "u"), "10001") << qPrintable(key);
        EXPECT_EQ(attribute(stored(key), "pw"), "") << qPrintable(key);
    }
    EXPECT_EQ(credential(), kPassword);
    EXPECT_FALSE(storeFiles().contains(kPassword.toUtf8()));
    // The password travels in the forum address, so a trace line that printed the address would
    // give it away. That is why the server's base address must not appear either.
    for (const QString& line : m_traces.lines()) {
        EXPECT_FALSE(line.contains(kPassword)) << qPrintable(line);
        EXPECT_FALSE(line.contains(m_server.baseUrl())) << qPrintable(line);
    }
}

// Covers the three combinations in which at least one choice is No; the test above covers Yes for
// both, the default of into().
TEST_F(UserTest, TheLoginsChoicesDecideWhatTheNextStartFinds)
{
    struct Case
    {
        User::AutoInto autoInto;
        User::SavePw savePw;
    };
    // Storage is not cleared between the cases. The second one therefore also has to undo the
    // CACHE_ID record that the first one left.
    for (const Case& c : std::vector<Case>{{User::AutoInto::Yes, User::SavePw::No},
                                           {User::AutoInto::No, User::SavePw::Yes},
                                           {User::AutoInto::No, User::SavePw::No}}) {
        const bool remember = c.autoInto == User::AutoInto::Yes;
        const bool keepPw = c.savePw == User::SavePw::Yes;
        SCOPED_TRACE(testing::Message() << "autoInto " << remember << ", savePw " << keepPw);
        // A secret is put there beforehand, so that declining to save the password is seen to
        // delete an old one and not just to skip writing.
        keepCredential("earlier");
        ASSERT_EQ(attempt(kPassword, c.autoInto, c.savePw), "登陆成功！");

        EXPECT_EQ(attribute(stored(User::CACHE_ID), "u"), remember ? "10001" : "(missing)");
        EXPECT_EQ(attribute(stored(User::CACHE_PW), "u"), keepPw ? "10001" : "(missing)");
        EXPECT_EQ(credential(), keepPw ? std::optional<QString>(kPassword) : std::nullopt);

        // CACHE_ID alone decides whether the next start has a user. In the second case the
        // CACHE_PW record and the credential are kept, yet restoreUser() logs nobody in.
        restart();
        user().restoreUser();
        EXPECT_EQ(user().isInto(), remember);
    }
}

TEST_F(UserTest, TheFourthWrongPasswordInARowSendsTheUserToTheDesktopVersion)
{
    // Attempts one to three give the ordinary tip, four and five the other one, so the count stays
    // past its limit until something resets it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(attempt("wrong"), kWrongTip);
        EXPECT_FALSE(user().isInto());
    }
    EXPECT_EQ(attempt("wrong"), kWrongAgainTip);
    EXPECT_EQ(attempt("wrong"), kWrongAgainTip);
    EXPECT_FALSE(user().isInto());
    // The forum turns the password down first, so the account server is not asked at all.
    EXPECT_TRUE(requestsTo("/qxfile/asp/intoUser.asp").empty());
    EXPECT_EQ(stored(User::CACHE_ID), "(none)");
}

TEST_F(UserTest, ANetworkFailureStartsTheCountOfWrongPasswordsAgain)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(attempt("wrong"), kWrongTip);
    // The count stands at three here. Without the reset, the first wrong password after the
    // failure would already be the fourth and give kWrongAgainTip; instead it takes three more
    // before that tip appears.
    m_server.setFault(FakeServer::Fault::ServerError);
    EXPECT_EQ(attempt("wrong"), kNetworkTip);
    m_server.setFault(FakeServer::Fault::None);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(attempt("wrong"), kWrongTip);
    EXPECT_EQ(attempt("wrong"), kWrongAgainTip);
}

TEST_F(UserTest, ASuccessStartsTheCountOfWrongPasswordsAgain)
{
    // Three wrong passwords, then a success: the next wrong one would be the fourth if the success
    // had not set the count back.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(attempt("wrong"), kWrongTip);
    EXPECT_EQ(attempt(kPassword), "登陆成功！");
    EXPECT_EQ(attempt("wrong"), kWrongTip);
}

// The forum accepts the password in each case and the account server is the one that fails, so the
// login must be undone after its first half succeeded.
TEST_F(UserTest, AnAccountServerThatRefusesTheLoginLeavesNobodyLoggedIn)
{
    struct Case
    {
        const char* name;
        FakeReply reply;
        QString tip;
    };
    // Three outcomes are told apart: a record with into="False" blames the password, a reply
    // without a readable record blames the user number, and an error status counts as a network
    // failure.
    const std::vector<Case> cases = {
        {"into False", {200, "<r><i u=\"10001\" into=\"False\"/></r>"}, "登陆失败,密码错误!"},
        {"an empty reply", {200, ""}, "登陆失败,用户号有误!"},
        {"no record", {200, "<r/>"}, "登陆失败,用户号有误!"},
        {"a reply that is not XML", {200, "<r><i u=\"10001\""}, "登陆失败,用户号有误!"},
        {"an error status", {503, "busy"}, kNetworkTip},
    };
    int intos = 0;
    const auto connection = user().on(UserEvent::INTO, [&](platform::Event&) { ++intos; });
    for (const Case& c : cases) {
        // Replaces the account server's answer for this pass. The reply is captured by copy
        // because the handler stays in m_server, which outlives the list of cases.
        m_server.on("POST", "/qxfile/asp/intoUser.asp",
                    [reply = c.reply](const FakeRequest&) { return reply; });
        EXPECT_EQ(attempt(kPassword), c.tip) << c.name;
        EXPECT_FALSE(user().isInto()) << c.name;
    }
    EXPECT_EQ(intos, 0);
    // Checked once after the loop, since one record written in any of the cases would still be
    // there.
    EXPECT_EQ(stored(User::CACHE_ID), "(none)");
    EXPECT_EQ(stored(User::CACHE_PW), "(none)");
    EXPECT_EQ(credential(), std::nullopt);
}

TEST_F(UserTest, FaultsOfTheConnectionEndAsTheNetworkTip)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeServer&)> fault;
    };
    const std::vector<Case> cases = {
        {"an error status", [](FakeServer& server) { server.setFault(FakeServer::Fault::ServerError); }},
        {"a cut-off reply", [](FakeServer& server) { server.setFault(FakeServer::Fault::TruncatedBody); }},
        {"a refused connection", [](FakeServer& server) { server.refuse(); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own server, so that a refused connection or a fault does not carry
        // over into the next. The app is pointed at it before the fault is set.
        FakeServer server;
        AccountServer accounts(server);
        accounts.addAccount(alice());
        pointAt(accounts);
        c.fault(server);
        EXPECT_EQ(attempt(kPassword), kNetworkTip) << c.name;
        EXPECT_FALSE(user().isInto()) << c.name;
    }
}

TEST_F(UserTest, AServerThatNeverAnswersEndsTheLoginAfterTheTimeOut)
{
    // Switched before the login starts, so that the loader's time-out runs on the virtual clock.
    platform::Clock::useVirtual();
    // Long enough that a loaded machine still times out before the reply comes.
    m_server.setDelay(2000);
    user().into(typed(QStringLiteral("10001"), kPassword));
    // The request has to be under way before the clock moves; time advanced earlier would not
    // count towards its time-out.
    ASSERT_TRUE(waitFor([&] { return !m_server.requests().empty(); }));
    platform::Clock::advance(platform::UrlLoader::defaultTimeout());
    ASSERT_TRUE(waitForTips(1));
    EXPECT_EQ(tips(), QStringList{kNetworkTip});
    EXPECT_FALSE(user().isInto());
}

// The account made anew (as a restart does) or logged out while a login waits on the forum: the reply
// reaches nobody, the login goes no further, and a login after it works.
TEST_F(UserTest, ALoginCutShortByARestartOrALogoutGoesNoFurther)
{
    struct Case
    {
        const char* name;
        std::function<void()> cut;
    };
    for (const Case& c :
         std::vector<Case>{{"a restart", [this] { restart(); }}, {"a logout", [] { user().exit(); }}}) {
        SCOPED_TRACE(c.name);
        // The second pass must not take the first pass's requests for its own, either in the wait
        // or in the check that the account server was not asked.
        m_server.clearRequests();
        // Holds the forum's reply back long enough for the cut to happen while the login is still
        // waiting.
        m_server.setDelay(100);
        user().into(typed(QStringLiteral("10001"), kPassword));
        c.cut();
        // Counted after the cut, because a restart replaces the fake dialog and its list. The
        // listener below is added after it for the same reason: a restart makes a new account
        // object.
        const qsizetype tipsBefore = tips().size();
        int intos = 0;
        const platform::ScopedConnection into =
            user().on(UserEvent::INTO, [&](platform::Event&) { ++intos; });
        // Waits until the request reached the server and no I/O is pending, so the late reply has
        // had its chance to do harm. Pending events are then processed, to let a queued callback
        // show itself.
        ASSERT_TRUE(waitFor([&] { return !m_server.requests().empty() && platform::PendingIo::idle(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(tips().size(), tipsBefore);
        EXPECT_EQ(intos, 0);
        EXPECT_FALSE(user().isInto());
        EXPECT_TRUE(requestsTo("/qxfile/asp/intoUser.asp").empty());

        m_server.setDelay(0);
        EXPECT_EQ(attempt(kPassword), "登陆成功！");
        // Shows that the listener was working, which gives the zero counted above its meaning.
        EXPECT_EQ(intos, 1);
        user().exit();
    }
}

TEST_F(UserTest, ARecordWithoutForumIdIsCompletedFromTheForumAndSaved)
{
    AccountServer::Account account = alice();
    // Added again under the same number with an empty bbsid, while forumId still holds 501 for the
    // account to find.
    account.bbsid.clear();
    m_accounts.addAccount(account);
    bool changed = false;
    const auto connection = user().on(UserEvent::CHANGE, [&](platform::Event&) { changed = true; });

    ASSERT_EQ(attempt(kPassword), "登陆成功！");
    // The missing id is fetched after the success tip, so the login's end is not enough to wait
    // for; CHANGE marks the completed record.
    ASSERT_TRUE(waitFor([&] { return changed; }));

    const auto forum = requestsTo("/Brisloom.aspx");
    ASSERT_EQ(forum.size(), 2u);
    // The second forum request uses the command "login", where the login itself used "loginsoft".
    // Its answer goes into the user data and on to the account server through addUser.asp.
    EXPECT_EQ(forum[1].queryValue("source"), "login*0*10001*" + kPassword);
    EXPECT_EQ(user().userData()->bbsid, "501");
    EXPECT_EQ(m_accounts.account("10001")->bbsid, "501");
    const auto saves = requestsTo("/qxfile/asp/addUser.asp");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].formValue("bbsid"), "501");
    EXPECT_EQ(credential(), kPassword);
    EXPECT_EQ(attribute(stored(User::CACHE_ID), "pw"), "");
}

TEST_F(UserTest, RegistrationTakesOnlyAFreeNumberAndEmail)
{
    struct Case
    {
        const char* name;
        QString usernum;
        QString email;
        std::function<void(FakeServer&)> setup;
        QString tip;
    };
    const QString takenTip = QStringLiteral("对不起，您的用户名已被占用或Email已注册过。");
    // The third case uses a free number and e-mail, so the reply "ok 5" is the sole cause of the
    // refusal: a reply that is not a number is treated like a taken name.
    const std::vector<Case> cases = {
        {"a taken number", "10001", "new@example.org", {}, takenTip},
        {"a taken e-mail", "20002", "alice@example.org", {}, takenTip},
        {"a reply that is not a number", "20002", "new@example.org",
         [](FakeServer& server) {
             server.on("GET", "/Brisloom.aspx", [](const FakeRequest&) { return FakeReply{200, "ok 5"}; });
         },
         takenTip},
        {"no connection", "20002", "new@example.org", [](FakeServer& server) { server.refuse(); },
         "对不起,可能是网络等原因,注册失败,请重新注册。"},
    };
    for (const Case& c : cases) {
        FakeServer server;
        AccountServer accounts(server);
        accounts.addAccount(alice());
        pointAt(accounts);
        if (c.setup)
            c.setup(server);
        const qsizetype before = tips().size();
        auto ud = typed(c.usernum, "secret");
        ud->Email = c.email;
        bool completed = false;
        // In this class login() registers a new account, while into() logs an existing one in.
        user().login(ud, {&m_owner, [&] { completed = true; }});
        ASSERT_TRUE(waitForTips(before + 1)) << c.name;
        EXPECT_EQ(tips().value(before), c.tip) << c.name;
        EXPECT_FALSE(completed) << c.name;
        EXPECT_FALSE(user().isInto()) << c.name;
        // The registration day is stored on success alone, so a refused attempt leaves no trace of
        // it.
        EXPECT_EQ(stored(User::CACHE_LOGIN), "(none)") << c.name;
    }
}

TEST_F(UserTest, ARegisteredAccountIsSavedWithItsForumIdWithoutLoggingIn)
{
    // A second before midnight: the day stored must be the day the test expects.
    const FixedNow fixed(platform::Date(2014, 2, 9, 23, 59, 59));
    const auto box = platform::make<UserBox>();
    box->addToStage();
    user().setUserBox(box);
    int intos = 0;
    const auto into = user().on(UserEvent::INTO, [&](platform::Event&) { ++intos; });
    bool changed = false;
    const auto change = user().on(UserEvent::CHANGE, [&](platform::Event&) { changed = true; });
    auto ud = typed("20002", "新密码&1");
    ud->Email = QStringLiteral("bob+cal@example.org");
    bool completed = false;

    user().login(ud, {&m_owner, [&] { completed = true; }});
    // CHANGE comes at the end of the chain, after the forum gave an id and the account server took
    // the record, so everything below can be checked without further waiting.
    ASSERT_TRUE(waitFor([&] { return changed; }));

    EXPECT_TRUE(completed);
    // Compares pointers: the account adopts the very object it was given and writes the forum's
    // id, 1001, into it.
    EXPECT_EQ(user().userData(), ud);
    EXPECT_EQ(ud->bbsid, "1001");
    EXPECT_EQ(intos, 0);
    EXPECT_FALSE(box->isShown());
    const auto forum = requestsTo("/Brisloom.aspx");
    ASSERT_EQ(forum.size(), 1u);
    EXPECT_EQ(forum[0].queryValue("source"), "register*0*20002*新密码&1*bob+cal@example.org");
    const auto saved = m_accounts.account("20002");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->bbsid, "1001");
    EXPECT_EQ(saved->email, "bob+cal@example.org");
    // The stored value is the day of the month from the fixed date, 9.
    EXPECT_EQ(pub::Cache::getInstance().getData(User::CACHE_LOGIN).toInt32(), 9);
}

TEST_F(UserTest, AProfileSaveSendsThePasswordOnlyWhenThereIsOne)
{
    struct Case
    {
        QString pw;
        QStringList fields;
    };
    // An empty password leaves the pw field out altogether instead of sending it empty, which
    // would ask the server to store an empty one. The lists also fix the order of the fields.
    const std::vector<Case> cases = {
        {"", {"name", "face", "sex", "bbsid", "usernum"}},
        {"new pw", {"name", "pw", "face", "sex", "bbsid", "usernum"}},
    };
    for (const Case& c : cases) {
        m_server.clearRequests();
        auto ud = typed("10001", c.pw);
        ud->name = QStringLiteral("新名字");
        ud->bbsid = QStringLiteral("501");
        bool completed = false;
        user().change(ud, {&m_owner, [&] { completed = true; }});
        ASSERT_TRUE(waitFor([&] { return completed; })) << qPrintable(c.pw);

        const auto saves = requestsTo("/qxfile/asp/addUser.asp");
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(keys(saves[0].form), c.fields) << qPrintable(c.pw);
        EXPECT_EQ(saves[0].formValue("name"), "新名字");
        // A successful save makes the given object the current user data, even though nobody
        // logged in before.
        EXPECT_EQ(user().userData(), ud);
    }
    EXPECT_EQ(m_accounts.account("10001")->pw, "new pw");
}

TEST_F(UserTest, AProfileSaveKeepsThePasswordOnlyWhereTheUserChoseToRememberIt)
{
    struct Case
    {
        const char* name;
        bool remembered;
        bool rememberedUser;
        QString pw;
        std::optional<QString> credential;
    };
    // The CACHE_PW record stands for the choice to keep the password. With it, a new password
    // replaces the secret and an empty one leaves "earlier" alone; without it, the old secret is
    // removed even though a new password was typed.
    const std::vector<Case> cases = {
        {"remembered, a new password", true, true, "new pw", QString("new pw")},
        {"remembered, no password typed", true, false, "", QString("earlier")},
        {"declined", false, true, "new pw", std::nullopt},
    };
    // Carries an old name, so that a rewritten record can be told from one left as it was.
    const QString earlierRecord = QStringLiteral("<i u=\"10001\" n=\"旧\" pw=\"\"/>");
    for (const Case& c : cases) {
        // An empty text stands for a choice that was declined. The save must not turn it into a
        // record, hence "(missing)" below.
        store(User::CACHE_PW, c.remembered ? earlierRecord : QString());
        store(User::CACHE_ID, c.rememberedUser ? earlierRecord : QString());
        keepCredential("earlier");
        auto ud = typed("10001", c.pw);
        ud->name = QStringLiteral("新名字");
        bool completed = false;
        user().change(ud, {&m_owner, [&] { completed = true; }});
        ASSERT_TRUE(waitFor([&] { return completed; })) << c.name;

        EXPECT_EQ(credential(), c.credential) << c.name;
        EXPECT_EQ(attribute(stored(User::CACHE_PW), "n"), c.remembered ? "新名字" : "(missing)") << c.name;
        EXPECT_EQ(attribute(stored(User::CACHE_ID), "n"), c.rememberedUser ? "新名字" : "(missing)")
            << c.name;
        EXPECT_FALSE(storeFiles().contains("new pw")) << c.name;
    }
}

TEST_F(UserTest, AFailedProfileSaveChangesNothing)
{
    ASSERT_EQ(attempt(kPassword), "登陆成功！");
    const auto before = user().userData();
    const QString remembered = stored(User::CACHE_ID);
    m_server.setFault(FakeServer::Fault::ServerError);

    user().change(typed("10001", "other"));
    // The first tip belongs to the login above, the second to the failed save.
    ASSERT_TRUE(waitForTips(2));
    EXPECT_EQ(tips().value(1), "对不起,可能是网络等原因,修改失败。");
    // The same object as before, so the typed data was not adopted ahead of the server's answer.
    EXPECT_EQ(user().userData(), before);
    EXPECT_EQ(stored(User::CACHE_ID), remembered);
}

TEST_F(UserTest, LogoutForgetsTheUserAndThePasswordButKeepsTheRecord)
{
    ASSERT_EQ(attempt(kPassword), "登陆成功！");
    ASSERT_EQ(credential(), kPassword);
    const QString record = stored(User::CACHE_PW);
    int exits = 0;
    const auto connection = user().on(UserEvent::EXIT, [&](platform::Event&) { ++exits; });

    user().exit();

    EXPECT_FALSE(user().isInto());
    EXPECT_EQ(exits, 1);
    // Empty and not "(none)": logout overwrites the remembered user. The CACHE_PW record stays as
    // it was, but its secret is gone from the credential storage.
    EXPECT_EQ(stored(User::CACHE_ID), "");
    EXPECT_EQ(stored(User::CACHE_PW), record);
    EXPECT_EQ(credential(), std::nullopt);
    restart();
    user().restoreUser();
    EXPECT_FALSE(user().isInto());
}

TEST_F(UserTest, TheRememberedUserIsRestoredWithoutAskingAnyServer)
{
    struct Case
    {
        QString stored;
        bool restored;
        QString usernum;
        QString name;
    };
    // A record without a number still restores a user, with number "0", and one without a name
    // gives an empty name. Text that is empty or cut off restores nobody.
    const std::vector<Case> cases = {
        {"<i id=\"7\" bbsid=\"501\" f=\"3\" n=\"小明\" u=\"10001\" l=\"2\" s=\"0\" r=\"9\" e=\"a@b\" "
         "pw=\"\"/>",
         true, "10001", "小明"},
        {"<i n=\"无号\"/>", true, "0", "无号"},
        {"<i u=\"10002\"/>", true, "10002", ""},
        {"", false, "", ""},
        {"<i u=", false, "", ""},
    };
    for (const Case& c : cases) {
        // Stored before the restart, so that the new app has to find the record in storage.
        store(User::CACHE_ID, c.stored);
        restart();
        user().restoreUser();
        ASSERT_EQ(user().isInto(), c.restored) << qPrintable(c.stored);
        if (!c.restored)
            continue;
        EXPECT_EQ(user().userData()->usernum, c.usernum) << qPrintable(c.stored);
        EXPECT_EQ(user().userData()->name, c.name) << qPrintable(c.stored);
    }
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(UserTest, ARecordStoredWithItsPasswordIsReadOnceAndRewrittenWithoutIt)
{
    // Records in the form that still carries the password as an attribute.
    store(User::CACHE_ID, "<i u=\"10001\" n=\"小明\" pw=\"old secret\"/>");
    store(User::CACHE_PW, "<i u=\"10001\" n=\"小明\" pw=\"old secret\"/>");

    user().restoreUser();

    // The first restore hands the password over in memory and moves it to the credential storage,
    // while both records are rewritten with pw empty and the name kept.
    EXPECT_EQ(user().userData()->pw, "old secret");
    for (const QString& key : {User::CACHE_ID, User::CACHE_PW}) {
        EXPECT_EQ(attribute(stored(key), "pw"), "") << qPrintable(key);
        EXPECT_EQ(attribute(stored(key), "n"), "小明") << qPrintable(key);
    }
    EXPECT_FALSE(storeFiles().contains("old secret"));
    EXPECT_EQ(credential(), "old secret");

    restart();
    user().restoreUser();
    // The rewritten record has no password to give, and restoreUser() does not fill pw from the
    // credential storage.
    EXPECT_EQ(user().userData()->pw, "");
    EXPECT_EQ(user().userData()->usernum, "10001");
}

TEST_F(UserTest, TheNumberCheckAndTheForumLogoutReachTheirAddresses)
{
    // Four characters are one too few, so the check ends with a tip before any request and the
    // callback must stay silent.
    user().checkNum("1234",
                    {&m_owner, [](const QString&) { ADD_FAILURE() << "a short number is not sent"; }});
    ASSERT_TRUE(waitForTips(1));
    EXPECT_EQ(tips(), QStringList{"用户号不能小于五位"});

    QStringList replies;
    const platform::Callback<void(const QString&)> heard(
        &m_owner, [&](const QString& reply) { replies.append(reply); });
    user().checkNum("10001", heard);
    // Without encoding, this number would add a checksort parameter of its own beside the real
    // one, "k".
    user().checkNum("a&checksort=x", heard, "k");
    user().bbsLoginOut();
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2 && requestsTo("/Brisloom.aspx").size() == 1; }));

    // The two checks run at the same time and may be answered in either order, so replies and
    // requests are sorted before they are compared.
    replies.sort();
    EXPECT_EQ(replies, QStringList({"0", "1"}));
    const auto checks = requestsTo("/qxfile/asp/checknum.asp");
    ASSERT_EQ(checks.size(), 2u);
    QStringList numbers;
    for (const FakeRequest& check : checks)
        numbers.append(check.queryValue("checknum") + "|" + check.queryValue("checksort"));
    numbers.sort();
    // The first check gave no sort and sends it empty, hence "10001|"; the second arrives whole,
    // with its & still inside the number.
    EXPECT_EQ(numbers, QStringList({"10001|", "a&checksort=x|k"}));
    EXPECT_EQ(requestsTo("/Brisloom.aspx")[0].queryValue("source"), "logout");
}

} // namespace
