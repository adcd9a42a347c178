#include "platform/io/UrlLoader.h"

#include "support/WaitFor.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <memory>

using platform::Clock;
using platform::Folders;
using platform::Paths;
using platform::UrlLoader;

namespace {

// What one request reported, and whether it reported inside the call that started it.
struct Outcome
{
    int completions = 0;
    int errors = 0;
    QByteArray bytes;
    bool reportedInsideTheCall = false;

    bool done() const { return completions + errors > 0; }
    UrlLoader::BytesHandler onBytes()
    {
        return [this](const QByteArray& b) {
            ++completions;
            bytes = b;
        };
    }
    UrlLoader::ErrorHandler onError()
    {
        return [this] { ++errors; };
    }
};

class UrlLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Folders::setInstallFolder(m_tmp.filePath("assets"));
        m_tmp.write("assets/face/default/skin.xml", "<library/>");
        m_tmp.write("secret.txt", "outside the install folder");
        m_server.on("GET", "/xml/info.txt", [](const FakeRequest&) {
            return FakeReply{200, "<xml v=\"2\"/>"};
        });
    }
    void TearDown() override
    {
        Clock::useReal();
        UrlLoader::setLegacyCodePage(false);
        Folders::reset();
    }

    // Starts a GET and waits for its one report.
    Outcome get(const QString& address)
    {
        Outcome outcome;
        m_loader.get(address, outcome.onBytes(), outcome.onError());
        outcome.reportedInsideTheCall = outcome.done();
        EXPECT_TRUE(waitFor([&] { return outcome.done(); })) << address.toStdString();
        return outcome;
    }

    static void expectError(const Outcome& outcome, const QString& what)
    {
        EXPECT_EQ(outcome.errors, 1) << what.toStdString();
        EXPECT_EQ(outcome.completions, 0) << what.toStdString();
        EXPECT_FALSE(outcome.reportedInsideTheCall) << what.toStdString();
    }

    // Refusals and time-outs are traced; keep them out of the test output.
    platform::TraceCapture m_traces;
    TempFolder m_tmp;
    FakeServer m_server;
    UrlLoader m_loader;
};

TEST_F(UrlLoaderTest, GetDeliversTheReplyLaterWithTheQueryTheCallerBuilt)
{
    const Outcome outcome = get(m_server.url("xml/info.txt?user=%E5%BC%A0%E4%B8%89&tag=7"));
    EXPECT_FALSE(outcome.reportedInsideTheCall);
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_EQ(outcome.bytes, QByteArray("<xml v=\"2\"/>"));

    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/xml/info.txt");
    EXPECT_EQ(requests[0].queryValue("user"), "张三");
    EXPECT_EQ(requests[0].queryValue("tag"), "7");
}

TEST_F(UrlLoaderTest, PostFormSendsUtf8PercentEncodedFieldsInOrder)
{
    m_server.on("POST", "/asp/addUser.asp", [](const FakeRequest&) { return FakeReply{200, "ok"}; });
    Outcome outcome;
    m_loader.postForm(m_server.url("asp/addUser.asp?tag=42"),
                      {{"name", "张三"}, {"pw", "a b&c=d+e%"}, {"face", ""}, {"usernum", "10086"}},
                      outcome.onBytes(), outcome.onError());
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.bytes, QByteArray("ok"));

    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const FakeRequest& seen = requests[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_TRUE(seen.contentType.startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(seen.body, QByteArray("name=%E5%BC%A0%E4%B8%89&pw=a%20b%26c%3Dd%2Be%25&face=&usernum=10086"));
    const platform::FormFields expected = {
        {"name", "张三"}, {"pw", "a b&c=d+e%"}, {"face", ""}, {"usernum", "10086"}};
    EXPECT_EQ(seen.form, expected);
    EXPECT_EQ(seen.queryValue("tag"), "42");
}

TEST_F(UrlLoaderTest, PostBytesSendsTheBodyAsItIs)
{
    m_server.on("POST", "/asp/addByteFile.asp", [](const FakeRequest& r) { return FakeReply{200, r.body}; });
    const QByteArray body("PK\x03\x04\x00\xff\x00zip", 10);
    struct Case
    {
        QString contentType;
        QString sent;
    };
    for (const Case& c :
         std::vector<Case>{{"application/zip", "application/zip"}, {"", "application/octet-stream"}}) {
        m_server.clearRequests();
        Outcome outcome;
        m_loader.postBytes(m_server.url("asp/addByteFile.asp"), body, c.contentType, outcome.onBytes(),
                           outcome.onError());
        ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.bytes, body);
        ASSERT_EQ(m_server.requests().size(), 1u);
        EXPECT_EQ(m_server.requests()[0].body, body);
        EXPECT_EQ(m_server.requests()[0].contentType, c.sent);
    }
}

TEST_F(UrlLoaderTest, ServerFailuresReportTheErrorWithTheStatus)
{
    m_server.on("GET", "/busy", [](const FakeRequest&) { return FakeReply{503, "busy"}; });
    expectError(get(m_server.url("asp/none.asp")), "404");
    EXPECT_EQ(m_loader.status(), 404);
    expectError(get(m_server.url("busy")), "503");
    EXPECT_EQ(m_loader.status(), 503);
    get(m_server.url("xml/info.txt"));
    EXPECT_EQ(m_loader.status(), 200);

    m_server.setFault(FakeServer::Fault::ServerError);
    expectError(get(m_server.url("xml/info.txt")), "500");

    m_server.setFault(FakeServer::Fault::TruncatedBody);
    expectError(get(m_server.url("xml/info.txt")), "truncated");
}

TEST_F(UrlLoaderTest, ARefusedConnectionReportsTheError)
{
    const QString address = m_server.url("xml/info.txt");
    m_server.refuse();
    expectError(get(address), "refused");
    EXPECT_EQ(m_loader.status(), 0);
}

TEST_F(UrlLoaderTest, TheTimeOutOnThePlatformClockReportsTheErrorAndAbortsTheRequest)
{
    Clock::useVirtual();
    m_server.setDelay(300);
    struct Case
    {
        std::optional<double> timeout;
        double expected;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, 30000}, {1500, 1500}}) {
        UrlLoader loader;
        if (c.timeout)
            loader.setTimeout(*c.timeout);
        Outcome outcome;
        const std::size_t before = m_server.requests().size();
        loader.get(m_server.url("xml/info.txt"), outcome.onBytes(), outcome.onError());
        ASSERT_TRUE(waitFor([&] { return m_server.requests().size() > before; }));

        Clock::advance(c.expected - 1);
        EXPECT_FALSE(outcome.done());
        EXPECT_TRUE(loader.busy());
        Clock::advance(1);
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_FALSE(loader.busy());

        // The reply the server still sends meets an aborted request.
        Outcome later;
        UrlLoader next;
        next.get(m_server.url("xml/info.txt"), later.onBytes(), later.onError());
        ASSERT_TRUE(waitFor([&] { return later.done(); }));
        EXPECT_EQ(outcome.completions, 0);
        EXPECT_EQ(outcome.errors, 1);
    }
}

TEST_F(UrlLoaderTest, TheTimeOutCountsFromTheLastBytesThatArrived)
{
    Clock::useVirtual();
    const auto stream = std::make_shared<FakeStream>();
    m_server.on("GET", "/xml/file7/file.xml", [stream](const FakeRequest&) {
        return FakeReply{200, {}, "application/zip", stream};
    });
    Outcome outcome;
    m_loader.get(m_server.url("xml/file7/file.xml"), outcome.onBytes(), outcome.onError());

    // A slow download runs for four time-outs while its bytes come less than one apart...
    qint64 sent = 0;
    for (int i = 0; i < 4; ++i) {
        const QByteArray piece(1000, char('a' + i));
        stream->write(piece);
        sent += piece.size();
        ASSERT_TRUE(waitFor([&] { return m_loader.received() == sent; })) << i;
        Clock::advance(UrlLoader::defaultTimeout() - 1);
        ASSERT_FALSE(outcome.done()) << i;
    }
    // ...and ends once they stop for a whole time-out.
    Clock::advance(1);
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.completions, 0);
    EXPECT_FALSE(m_loader.busy());
}

TEST_F(UrlLoaderTest, AReplyOverTheLimitEndsAsAnError)
{
    const QByteArray limitBody(1000, 'x');
    m_server.on("GET", "/xml/limit.txt", [limitBody](const FakeRequest&) {
        return FakeReply{200, limitBody};
    });
    m_server.on("GET", "/xml/over.txt", [limitBody](const FakeRequest&) {
        return FakeReply{200, limitBody + 'y'};
    });
    m_tmp.write("assets/limit.txt", limitBody);
    m_tmp.write("assets/over.txt", limitBody + 'y');
    m_loader.setReplyLimit(limitBody.size());

    for (const QString& address : {m_server.url("xml/limit.txt"), QStringLiteral("limit.txt"),
                                   Paths::toFileUrl(m_tmp.filePath("assets/limit.txt"))}) {
        const Outcome outcome = get(address);
        EXPECT_EQ(outcome.completions, 1) << qPrintable(address);
        EXPECT_EQ(outcome.bytes, limitBody) << qPrintable(address);
    }
    for (const QString& address : {m_server.url("xml/over.txt"), QStringLiteral("over.txt"),
                                   Paths::toFileUrl(m_tmp.filePath("assets/over.txt"))})
        expectError(get(address), address);
}

TEST_F(UrlLoaderTest, AReplyThatGrowsPastTheLimitIsAbortedWhileItIsStillComing)
{
    const auto stream = std::make_shared<FakeStream>();
    m_server.on("GET", "/xml/file7/file.xml", [stream](const FakeRequest&) {
        return FakeReply{200, {}, "application/zip", stream};
    });
    m_loader.setReplyLimit(4000);
    Outcome outcome;
    m_loader.get(m_server.url("xml/file7/file.xml"), outcome.onBytes(), outcome.onError());
    // The server never ends this reply.
    for (int i = 0; i < 5; ++i)
        stream->write(QByteArray(1000, 'z'));
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_FALSE(m_loader.busy());
}

TEST_F(UrlLoaderTest, AbortingOrDestroyingALoaderDropsItsHandlers)
{
    m_server.setDelay(150);
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "abort");
        auto loader = std::make_unique<UrlLoader>();
        Outcome dropped;
        const std::size_t before = m_server.requests().size();
        loader->get(m_server.url("xml/info.txt"), dropped.onBytes(), dropped.onError());
        ASSERT_TRUE(waitFor([&] { return m_server.requests().size() > before; }));
        if (destroy)
            loader.reset();
        else
            loader->abort();

        // Started after the dropped one reached the server, so its reply comes after the dropped one's.
        Outcome later;
        UrlLoader next;
        next.get(m_server.url("xml/info.txt"), later.onBytes(), later.onError());
        ASSERT_TRUE(waitFor([&] { return later.done(); }));
        EXPECT_EQ(later.completions, 1);
        EXPECT_FALSE(dropped.done());
    }
}

TEST_F(UrlLoaderTest, AbortingAFileOrRefusedRequestDropsItsHandlersToo)
{
    for (const char* address : {"face/default/skin.xml", "../secret.txt"}) {
        Outcome dropped;
        m_loader.get(address, dropped.onBytes(), dropped.onError());
        m_loader.abort();
        const Outcome later = get("face/default/skin.xml");
        EXPECT_EQ(later.completions, 1);
        EXPECT_FALSE(dropped.done()) << address;
    }
}

TEST_F(UrlLoaderTest, AHandlerMayDestroyItsLoader)
{
    auto loader = std::make_unique<UrlLoader>();
    bool called = false;
    loader->get(
        m_server.url("xml/info.txt"),
        [&](const QByteArray&) {
            called = true;
            loader.reset();
        },
        nullptr);
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(loader, nullptr);
}

TEST_F(UrlLoaderTest, InstallFolderPathsAndFileUrlsLoadFromDisk)
{
    const Outcome skin = get("face/default/skin.xml");
    EXPECT_FALSE(skin.reportedInsideTheCall);
    EXPECT_EQ(skin.bytes, QByteArray("<library/>"));

    m_tmp.write("docs/QxFile/新建 日程.qxf", "PK");
    const Outcome note = get(Paths::toFileUrl(m_tmp.filePath("docs/QxFile/新建 日程.qxf")));
    EXPECT_EQ(note.completions, 1);
    EXPECT_EQ(note.bytes, QByteArray("PK"));
}

TEST_F(UrlLoaderTest, AddressesThatEscapeAreUnknownOrMissingReportTheError)
{
    const std::vector<QString> addresses = {
        "../secret.txt",
        "face/../../secret.txt",
        m_tmp.filePath("secret.txt"),
        "face/default/missing.xml",
        Paths::toFileUrl(m_tmp.filePath("docs/missing.qxf")),
        "ftp://127.0.0.1/secret.txt",
        "",
    };
    for (const QString& address : addresses)
        expectError(get(address), address);
}

TEST_F(UrlLoaderTest, OnlyHttpAddressesTakeAPost)
{
    Outcome outcome;
    m_loader.postForm("face/default/skin.xml", {{"a", "1"}}, outcome.onBytes(), outcome.onError());
    EXPECT_FALSE(outcome.done());
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.errors, 1);
}

TEST_F(UrlLoaderTest, TextDecodesByTheCodePageSwitchWhenTheReplyArrives)
{
    const QString text = "中文日程：周一";
    const QByteArray gb = QStringEncoder("GB18030").encode(text);
    ASSERT_NE(gb, text.toUtf8());
    m_server.on("GET", "/gb", [gb](const FakeRequest&) { return FakeReply{200, gb, "text/plain"}; });

    QString received;
    bool called = false;
    m_loader.get(m_server.url("gb"), UrlLoader::asText([&](const QString& t) {
                     received = t;
                     called = true;
                 }),
                 nullptr);
    // Switched after the start: the value at decoding counts.
    UrlLoader::setLegacyCodePage(true);
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(received, text);
}

TEST_F(UrlLoaderTest, DecodingFollowsTheSwitch)
{
    const QString text = "中文";
    struct Case
    {
        bool legacy;
        QByteArray bytes;
        QString decoded;
    };
    const std::vector<Case> cases = {
        {false, text.toUtf8(), text},
        {false, "\xEF\xBB\xBF" + text.toUtf8(), text},
        {true, QByteArray("\xD6\xD0\xCE\xC4"), text},
        {true, QByteArray("plain ascii"), "plain ascii"},
    };
    for (const Case& c : cases) {
        UrlLoader::setLegacyCodePage(c.legacy);
        EXPECT_EQ(UrlLoader::legacyCodePage(), c.legacy);
        EXPECT_EQ(UrlLoader::decodeText(c.bytes), c.decoded) << c.bytes.toHex().toStdString();
    }
    UrlLoader::setLegacyCodePage(false);
    EXPECT_NE(UrlLoader::decodeText("\xD6\xD0\xCE\xC4"), text);
}

} // namespace
