/*
 * Runs LoadData against real files and a fake HTTP server, asking for XML, text, pictures and raw
 * bytes. The fixture lays out the files and replies, start sends one request with the handlers of
 * an Outcome, and load also waits for the report; the Outcome logs each callback, so a test can
 * check which came and in what order. The install folder, clock, code page switch and size limits
 * are static, so TearDown puts them back for the next test. Handlers write into their Outcome by
 * address, so it has to stay in place until the request has reported.
 */
#include "_public/_net/LoadData.h"

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QBuffer>
#include <QImage>
#include <QStringEncoder>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using platform::Clock;
using platform::Folders;
using platform::UrlLoader;
using pub::LoadData;
using pub::XmlElement;

namespace {

// The id is outside ASCII, so a reply decoded with the wrong character set fails the comparisons.
const QByteArray kReplyXml = "<r a=\"1\"><f id=\"张\"/></r>";

// Encodes a picture of 3 by 2 pixels in memory. Unequal sides show up a swap of width and height,
// and colours with three different channels show up a swap of channels.
QByteArray pngBytes()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(0xFF417A6B);
    // Coordinates start at 0, so (2, 1) is the last pixel. It has a colour of its own to prove
    // that the whole picture arrives.
    image.setPixel(2, 1, 0xFFD0B892);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save can put the PNG into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What one request reported, in order of arrival.
struct Outcome
{
    // Each handler adds one entry, so the log shows a second or an unwanted callback as well as
    // the order.
    QStringList log;
    std::optional<XmlElement> xml;
    QString text;
    std::shared_ptr<platform::Bitmap> picture;
    platform::ByteBuffer bytes;
    // Filled in by load alone; a request begun with start leaves it false.
    bool reportedInsideTheCall = false;

    // Turns true with the first entry. A wait on it does not wait for a second callback that might
    // follow.
    bool done() const { return !log.isEmpty(); }

    // The handler keeps a pointer to this object, so an Outcome must not be moved or destroyed
    // while its request is under way. The same holds for the four makers below.
    LoadData::XmlHandler onXml()
    {
        return [this](const std::optional<XmlElement>& x) {
            // "no xml" stands for a missing optional only. An element that is present but null is
            // logged as "xml", a difference the parsing cases rely on.
            log += x ? QStringLiteral("xml") : QStringLiteral("no xml");
            xml = x;
        };
    }
    LoadData::TextHandler onText()
    {
        return [this](const QString& t) {
            log += QStringLiteral("text");
            text = t;
        };
    }
    LoadData::FileHandler onFile()
    {
        return [this](const std::shared_ptr<platform::Bitmap>& p) {
            log += QStringLiteral("file");
            picture = p;
        };
    }
    LoadData::BytesHandler onBytes()
    {
        return [this](platform::ByteBuffer b) {
            log += QStringLiteral("bytes");
            // The buffer arrives by value and is moved in, so the bytes are not copied a second
            // time.
            bytes = std::move(b);
        };
    }
    LoadData::ErrorHandler onError()
    {
        return [this] { log += QStringLiteral("error"); };
    }
};

enum class Kind { Xml, Text, Picture, Bytes };

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Xml:
        return "xml";
    case Kind::Text:
        return "text";
    case Kind::Picture:
        return "picture";
    case Kind::Bytes:
        return "bytes";
    }
    return "";
}

class LoadDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Addresses such as "data/reply.xml" are looked up below this folder, so it has to be set
        // before a test sends a request.
        Folders::setInstallFolder(m_tmp.filePath("install"));
        m_tmp.write("install/data/reply.xml", kReplyXml);
        m_tmp.write("install/data/img/pic.png", pngBytes());
        m_tmp.write("docs/QxFile/reply.xml", kReplyXml);
        m_tmp.write("docs/QxFile/pic.png", pngBytes());
        // Lies next to the install folder, not in it. It exists so that a refusal of
        // "../secret.xml" cannot be mistaken for a missing file.
        m_tmp.write("secret.xml", kReplyXml);
        // The route names the path only. Requests to it may add a query such as "?tag=0.5" and
        // still get this reply.
        m_server.on("GET", "/xml/reply.xml", [](const FakeRequest&) { return FakeReply{200, kReplyXml}; });
        m_server.on("GET", "/img/pic.png", [](const FakeRequest&) {
            return FakeReply{200, pngBytes(), "image/png"};
        });
    }
    void TearDown() override
    {
        // Runs after failed tests too, so a virtual clock or a lowered limit does not leak into
        // the tests that follow.
        Clock::useReal();
        UrlLoader::setLegacyCodePage(false);
        LoadData::setByteLimit(m_byteLimit);
        LoadData::setTextLimit(m_textLimit);
        Folders::reset();
    }

    QString fileUrl(const QString& relative) const
    {
        return platform::Paths::toFileUrl(m_tmp.filePath(relative));
    }

    // Starts one request of that kind and waits for its report.
    Outcome load(Kind kind, const QString& address,
                 platform::ByteBuffer::Endian endian = platform::ByteBuffer::Endian::Little)
    {
        Outcome outcome;
        start(outcome, kind, address, endian);
        // Has to be read before the wait below, which is what gives the reply time to arrive. True
        // would mean that a callback ran inside the call that sent the request.
        outcome.reportedInsideTheCall = outcome.done();
        // An ASSERT cannot be used in a function that returns a value. After a time-out the test
        // goes on with an empty log, and the checks on the log fail as well.
        EXPECT_TRUE(waitFor([&] { return outcome.done(); })) << address.toStdString();
        return outcome;
    }

    // Sends the request and returns without waiting, so several can be under way together. The
    // byte order matters to the Bytes kind alone.
    static void start(Outcome& outcome, Kind kind, const QString& address,
                      platform::ByteBuffer::Endian endian = platform::ByteBuffer::Endian::Little)
    {
        // This pointer is gone when start returns. The request still reports, because a loader
        // keeps itself alive until then.
        const auto loader = LoadData::getInstance();
        switch (kind) {
        case Kind::Xml:
            loader->loadXML(address, outcome.onXml(), LoadData::CodePage::Keep, outcome.onError());
            break;
        case Kind::Text:
            // Text and XML share loadXML; the type of the handler picks the overload. Keep leaves
            // the code page switch as it was.
            loader->loadXML(address, outcome.onText(), LoadData::CodePage::Keep, outcome.onError());
            break;
        case Kind::Picture:
            loader->loadFile(address, outcome.onFile(), outcome.onError());
            break;
        case Kind::Bytes:
            loader->loadByteArray(address, outcome.onBytes(), outcome.onError(), endian);
            break;
        }
    }

    // Refusals are traced by the platform; keep them out of the test output.
    platform::TraceCapture m_traces;
    TempFolder m_tmp;
    FakeServer m_server;
    // Read when the fixture object is built, before the test body can change a limit, so TearDown
    // has the starting values to restore.
    const qint64 m_byteLimit = LoadData::byteLimit();
    const qint64 m_textLimit = LoadData::textLimit();
};

TEST_F(LoadDataTest, EveryKindOfRequestReachesEveryKindOfAddressAndReportsLater)
{
    struct Source
    {
        const char* name;
        QString xml;
        // Pictures need an address of their own, as an XML file asked for as a picture ends as an
        // error.
        QString picture;
    };
    const std::vector<Source> sources = {
        {"install folder", "data/reply.xml", "data/img/pic.png"},
        {"file URL", fileUrl("docs/QxFile/reply.xml"), fileUrl("docs/QxFile/pic.png")},
        {"HTTP", m_server.url("xml/reply.xml?tag=0.5"), m_server.url("img/pic.png")},
    };
    for (const Source& source : sources) {
        // Three sources and four kinds make twelve requests, each with a fresh Outcome, so entries
        // cannot mix.
        for (const Kind kind : {Kind::Xml, Kind::Text, Kind::Picture, Kind::Bytes}) {
            SCOPED_TRACE(std::string(source.name) + " " + kindName(kind));
            const Outcome outcome = load(kind, kind == Kind::Picture ? source.picture : source.xml);
            EXPECT_FALSE(outcome.reportedInsideTheCall);
            // One entry means a success without an error callback beside it.
            ASSERT_EQ(outcome.log.size(), 1) << outcome.log.join(',').toStdString();
            switch (kind) {
            case Kind::Xml:
                ASSERT_TRUE(outcome.xml.has_value());
                EXPECT_EQ(outcome.xml->name(), "r");
                EXPECT_EQ(outcome.xml->child("f").attribute("id"), "张");
                break;
            case Kind::Text:
                EXPECT_EQ(outcome.text, QString::fromUtf8(kReplyXml));
                break;
            case Kind::Picture: {
                ASSERT_TRUE(outcome.picture);
                const auto& data = outcome.picture->bitmapData();
                ASSERT_TRUE(data);
                EXPECT_EQ(data->width(), 3);
                EXPECT_EQ(data->height(), 2);
                // The pixel is read without its alpha: 0xFF417A6B was written and 0x417A6B comes
                // back.
                EXPECT_EQ(data->getPixel(0, 0), 0x417A6Bu);
                EXPECT_EQ(data->getPixel(2, 1), 0xD0B892u);
                // The picture belongs to no container yet, so the receiver is free to place it.
                EXPECT_EQ(outcome.picture->parent(), nullptr);
                break;
            }
            case Kind::Bytes:
                EXPECT_EQ(outcome.bytes.data(), kReplyXml);
                // Reading starts at the first byte; the receiver does not have to rewind.
                EXPECT_EQ(outcome.bytes.position(), 0);
                break;
            }
        }
    }
}

TEST_F(LoadDataTest, VariablesMakeAPostOfAnHtmlFormAndTheirAbsenceAGet)
{
    // The same path is registered for both methods with different replies, so the reply already
    // shows which method was used.
    m_server.on("POST", "/asp/intoUser.asp", [](const FakeRequest&) {
        return FakeReply{200, "<xml><i u=\"10086\" into=\"True\"/></xml>"};
    });
    m_server.on("GET", "/asp/intoUser.asp", [](const FakeRequest&) { return FakeReply{200, "<xml/>"}; });
    const QString address = m_server.url("asp/intoUser.asp?tag=0.25");

    Outcome posted;
    // The value "a&b=c" holds the two separators of a form body. Sent without encoding, it would
    // arrive as pw "a" and another field b "c".
    LoadData::getInstance()->loadXML(
        address, posted.onXml(), LoadData::CodePage::Keep, posted.onError(),
        platform::FormFields{{"pw", "a&b=c"}, {"record", "2"}, {"usernum", "张三"}});
    ASSERT_TRUE(waitFor([&] { return posted.done(); }));
    ASSERT_EQ(posted.log, QStringList{"xml"});
    ASSERT_EQ(posted.xml->children().size(), 1u);
    EXPECT_EQ(posted.xml->children()[0].attribute("u"), "10086");

    Outcome got;
    LoadData::getInstance()->loadXML(address, got.onXml(), LoadData::CodePage::Keep, got.onError());
    ASSERT_TRUE(waitFor([&] { return got.done(); }));

    const auto requests = m_server.requests();
    // The second request went out only after the first had reported, so the server's record is in
    // a known order: the POST at 0 and the GET at 1.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    // The query stays on the address of a POST and does not move into the form.
    EXPECT_EQ(requests[0].queryValue("tag"), "0.25");
    EXPECT_TRUE(requests[0].contentType.startsWith("application/x-www-form-urlencoded"));
    const platform::FormFields expected = {{"pw", "a&b=c"}, {"record", "2"}, {"usernum", "张三"}};
    EXPECT_EQ(requests[0].form, expected);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_TRUE(requests[1].body.isEmpty());
}

TEST_F(LoadDataTest, XmlRepliesAreCutAfterTheirLastBracketAndParsed)
{
    struct Case
    {
        const char* what;
        QByteArray reply;
        // The report, in order.
        QStringList log;
        // Of the XML handed over; empty for a null element.
        QString root;
    };
    // The reply is cut behind its last ">", so "Powered by a server" goes while the comment before
    // it stays and is parsed. "<xml/><br>Powered by" is cut to "<xml/><br>", whose open br makes
    // the parse fail. "Service Unavailable" has no bracket, so nothing is left: that is reported
    // as a null element and not as an error.
    const std::vector<Case> cases = {
        {"plain", "<xml><f/></xml>", {"xml"}, "xml"},
        {"a footer after the root",
         "<xml v=\"1\"/>\r\n<!-- cache -->\r\nPowered by a server",
         {"xml"},
         "xml"},
        {"a declaration and white space",
         "<?xml version=\"1.0\"?>\n<update>\n  <version>1.3</version>\n</update>\n",
         {"xml"},
         "update"},
        {"no bracket at all: empty, no element", "Service Unavailable", {"xml"}, ""},
        {"the empty reply", "", {"xml"}, ""},
        {"unclosed element", "<xml><f></xml>", {"error", "no xml"}, ""},
        {"a footer with markup left open", "<xml/><br>Powered by", {"error", "no xml"}, ""},
        {"two roots", "<a/><b/>", {"error", "no xml"}, ""},
        {"text before the root", "Warning: x <xml/>", {"error", "no xml"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case registers the same path again and counts on the newest reply taking the place
        // of the one before.
        m_server.on("GET", "/xml/case.xml", [reply = c.reply](const FakeRequest&) {
            return FakeReply{200, reply};
        });
        const Outcome outcome = load(Kind::Xml, m_server.url("xml/case.xml"));
        // A reply that arrives but does not parse gives two callbacks, the error first and then
        // the XML handler without an element. A request that fails to load gives the error alone.
        EXPECT_EQ(outcome.log, c.log);
        // The list's endsWith compares its whole last entry, so "no xml" does not match and the
        // failed cases skip this block.
        if (c.log.endsWith("xml")) {
            ASSERT_TRUE(outcome.xml.has_value());
            // An empty root in the table marks the cases that hand over a null element.
            EXPECT_EQ(outcome.xml->isNull(), c.root.isEmpty());
            EXPECT_EQ(outcome.xml->name(), c.root);
        }
    }
}

TEST_F(LoadDataTest, WhitespaceBetweenElementsIsNoText)
{
    m_server.on("GET", "/xml/case.xml", [](const FakeRequest&) {
        return FakeReply{200,
                         "<update>\n  <version>1.3</version>\n  <module userurl=\"http://a/\"/>\n</update>"};
    });
    const Outcome outcome = load(Kind::Xml, m_server.url("xml/case.xml"));
    ASSERT_TRUE(outcome.xml.has_value());
    EXPECT_EQ(outcome.xml->child("version").text(), "1.3");
    // The line breaks and indents between the elements are gone from the tree, so they do not come
    // back when it is written out.
    EXPECT_EQ(outcome.xml->toXmlString(),
              "<update><version>1.3</version><module userurl=\"http://a/\"/></update>");
}

TEST_F(LoadDataTest, ATextRequestHandsOverTheReplyUncut)
{
    // Cut like an XML reply, this would lose " tail".
    m_server.on("GET", "/xml/netTest.txt", [](const FakeRequest&) { return FakeReply{200, "<ok> tail"}; });
    const Outcome outcome = load(Kind::Text, m_server.url("xml/netTest.txt"));
    EXPECT_EQ(outcome.log, QStringList{"text"});
    EXPECT_EQ(outcome.text, "<ok> tail");
}

TEST_F(LoadDataTest, EveryFailureCallsTheErrorCallbackAloneAndLater)
{
    // These bodies are well-formed XML, so it is the status that makes the request fail and not
    // the content.
    m_server.on("GET", "/xml/missing.xml", [](const FakeRequest&) { return FakeReply{404, "<xml/>"}; });
    m_server.on("GET", "/xml/broken.xml", [](const FakeRequest&) { return FakeReply{500, "<xml/>"}; });
    // A second server that turns connections away, so the failure comes before there is any reply.
    FakeServer closed;
    closed.refuse();
    struct Case
    {
        const char* what;
        QString address;
        std::vector<Kind> kinds;
    };
    const std::vector<Kind> all = {Kind::Xml, Kind::Text, Kind::Picture, Kind::Bytes};
    // The first six rows fail for all four kinds. The last file loads well but is no picture, so
    // it is tried with the picture kind only.
    const std::vector<Case> cases = {
        {"missing install file", "data/none.xml", all},
        {"outside the install folder", "../secret.xml", all},
        {"missing file URL", fileUrl("docs/QxFile/none.qxf"), all},
        {"status 404", m_server.url("xml/missing.xml"), all},
        {"status 500", m_server.url("xml/broken.xml"), all},
        {"connection refused", closed.url("xml/reply.xml"), all},
        {"not a picture", "data/reply.xml", {Kind::Picture}},
    };
    for (const Case& c : cases) {
        for (const Kind kind : c.kinds) {
            SCOPED_TRACE(std::string(c.what) + " " + kindName(kind));
            const Outcome outcome = load(kind, c.address);
            EXPECT_FALSE(outcome.reportedInsideTheCall);
            // The success handler is not called at all, not even with an empty result.
            EXPECT_EQ(outcome.log, QStringList{"error"});
        }
    }
}

TEST_F(LoadDataTest, EachKindOfReplyHasItsOwnSizeLimit)
{
    EXPECT_EQ(LoadData::byteLimit(), 64 * 1024 * 1024);
    EXPECT_EQ(LoadData::textLimit(), 1024 * 1024);
    // A picture, and an XML reply of the same size.
    const QByteArray picture = pngBytes();
    // The size of the PNG serves as the common size, so one number can be the limit for both
    // replies.
    const qint64 size = picture.size();
    // "<r/>" takes 4 bytes and spaces fill the rest, so the padding leaves the XML valid.
    const QByteArray xml = "<r/>" + QByteArray(size - 4, ' ');
    m_server.on("GET", "/img/sized.png", [picture](const FakeRequest&) { return FakeReply{200, picture}; });
    m_server.on("GET", "/xml/sized.xml", [xml](const FakeRequest&) { return FakeReply{200, xml}; });
    struct Case
    {
        qint64 byteLimit;
        qint64 textLimit;
        // What the text, XML, picture and bytes requests report, in turn.
        QStringList reports;
    };
    // A reply exactly as large as its limit passes and one byte more is refused. In the first row
    // the byte limit is size, so picture and bytes arrive, and the text limit is size - 1, so text
    // and XML fail. The second row is the reverse.
    const std::vector<Case> cases = {
        {size, size - 1, {"error", "error", "file", "bytes"}},
        {size - 1, size, {"text", "xml", "error", "error"}},
    };
    for (const Case& c : cases) {
        LoadData::setByteLimit(c.byteLimit);
        LoadData::setTextLimit(c.textLimit);
        QStringList reports;
        // Follows the order of the expected reports, which are compared as one list.
        for (const Kind kind : {Kind::Text, Kind::Xml, Kind::Picture, Kind::Bytes})
            reports +=
                load(kind, m_server.url(kind == Kind::Picture ? "img/sized.png" : "xml/sized.xml")).log;
        EXPECT_EQ(reports, c.reports) << c.byteLimit;
    }
}

TEST_F(LoadDataTest, TheCodePageSwitchStaysAsTheLastRequestSetIt)
{
    // In GB18030 these two characters are bytes that do not form valid UTF-8, so the text comes
    // out right only while the legacy page is on.
    const QByteArray gb = QStringEncoder("GB18030").encode(QStringLiteral("<r t=\"中文\"/>"));
    m_server.on("GET", "/xml/gb.xml", [gb](const FakeRequest&) { return FakeReply{200, gb}; });
    const QString address = m_server.url("xml/gb.xml");
    // Sends one text request with the given code page and returns what arrived. Each call may
    // change the static switch, so the order of the calls below is part of the test.
    const auto textWith = [&](LoadData::CodePage gbCode) {
        Outcome outcome;
        LoadData::getInstance()->loadXML(address, outcome.onText(), gbCode, outcome.onError());
        EXPECT_TRUE(waitFor([&] { return outcome.done(); }));
        return outcome.text;
    };

    EXPECT_NE(textWith(LoadData::CodePage::Keep), "<r t=\"中文\"/>");
    EXPECT_EQ(textWith(LoadData::CodePage::Legacy), "<r t=\"中文\"/>");
    EXPECT_TRUE(UrlLoader::legacyCodePage());
    // Asks for Keep as the first call did, yet now reads the text correctly, because the Legacy
    // request before it left the switch on.
    EXPECT_EQ(textWith(LoadData::CodePage::Keep), "<r t=\"中文\"/>");

    Outcome xml;
    // The XML path uses the same switch, still on from the Legacy request.
    LoadData::getInstance()->loadXML(address, xml.onXml(), LoadData::CodePage::Keep, xml.onError());
    ASSERT_TRUE(waitFor([&] { return xml.done(); }));
    ASSERT_TRUE(xml.xml.has_value());
    EXPECT_EQ(xml.xml->attribute("t"), "中文");

    EXPECT_NE(textWith(LoadData::CodePage::Utf8), "<r t=\"中文\"/>");
    EXPECT_FALSE(UrlLoader::legacyCodePage());
}

TEST_F(LoadDataTest, TheCodePageCountsWhenTheReplyArrives)
{
    const QByteArray gb = QStringEncoder("GB18030").encode(QStringLiteral("中文"));
    m_server.on("GET", "/xml/gb.txt", [gb](const FakeRequest&) { return FakeReply{200, gb}; });
    Outcome outcome;
    LoadData::getInstance()->loadXML(m_server.url("xml/gb.txt"), outcome.onText(), LoadData::CodePage::Utf8,
                                     outcome.onError());
    // The request itself asked for UTF-8. The switch is turned over after sending and before the
    // wait lets the reply in, so the text comes out right only if the page is looked up on
    // arrival.
    UrlLoader::setLegacyCodePage(true);
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.text, "中文");
}

TEST_F(LoadDataTest, BytesComeInTheAskedByteOrderFromTheStart)
{
    // The length is given because the data holds zero bytes; without it the array would end before
    // the first of them, after one byte.
    m_tmp.write("docs/QxFile/n.qxf", QByteArray("\x01\x00\x00\x00\x02", 5));
    const QString address = fileUrl("docs/QxFile/n.qxf");

    Outcome little = load(Kind::Bytes, address, platform::ByteBuffer::Endian::Little);
    EXPECT_EQ(little.bytes.length(), 5);
    EXPECT_EQ(little.bytes.position(), 0);
    // The first four bytes are 01 00 00 00. With the lowest byte first they make 1, and with the
    // highest first, as below, 0x01000000. The fifth byte only serves the length check.
    EXPECT_EQ(little.bytes.readInt(), 1);

    Outcome big = load(Kind::Bytes, address, platform::ByteBuffer::Endian::Big);
    EXPECT_EQ(big.bytes.readInt(), 0x01000000);
}

TEST_F(LoadDataTest, RequestsUnderWayAtOnceEachReportToTheirOwnCallbacks)
{
    m_server.on("GET", "/xml/one.xml", [](const FakeRequest&) { return FakeReply{200, "<one/>"}; });
    m_server.on("GET", "/xml/two.xml", [](const FakeRequest&) { return FakeReply{200, "<two/>"}; });
    m_tmp.write("install/data/three.xml", "<three/>");
    // Declared before the requests and kept to the end of the test, since the three sets of
    // handlers point into them.
    Outcome one, two, three;
    start(one, Kind::Xml, m_server.url("xml/one.xml"));
    start(two, Kind::Xml, m_server.url("xml/two.xml"));
    start(three, Kind::Xml, "data/three.xml");
    // Waits for all three together, as a file and two HTTP replies may finish in any order.
    ASSERT_TRUE(waitFor([&] { return one.done() && two.done() && three.done(); }));
    EXPECT_EQ(one.xml->name(), "one");
    EXPECT_EQ(two.xml->name(), "two");
    EXPECT_EQ(three.xml->name(), "three");
    // Three entries in all means that no request reported twice or into the log of another.
    EXPECT_EQ(one.log.size() + two.log.size() + three.log.size(), 3);
}

TEST_F(LoadDataTest, ALoaderLivesUntilItHasReportedAndNoLonger)
{
    // One address that succeeds and one that fails, as the loader has to be let go on both ways
    // out.
    for (const QString& address : {m_server.url("xml/reply.xml"), QStringLiteral("data/none.xml")}) {
        SCOPED_TRACE(address.toStdString());
        Outcome outcome;
        // Watches the loader without owning it, so the watching does not keep it alive.
        std::weak_ptr<LoadData> watch;
        {
            const auto loader = LoadData::getInstance();
            watch = loader;
            loader->loadXML(address, outcome.onXml(), LoadData::CodePage::Keep, outcome.onError());
        }
        // The block above dropped the test's own pointer, so what keeps the loader alive here is
        // the request under way.
        EXPECT_FALSE(watch.expired());
        ASSERT_TRUE(waitFor([&] { return outcome.done(); }));
        EXPECT_TRUE(watch.expired());
    }
}

TEST_F(LoadDataTest, TheIdReachesTheCallbacksThatTakeItAndTheLastLoaderStaysAtHand)
{
    QStringList log;
    const auto loader = LoadData::getInstance();
    // Set before the request is sent. The handlers here take the id as an extra argument, which
    // lets one handler serve several requests.
    loader->id = "n1";
    loader->loadByteArray("data/reply.xml", [&](platform::ByteBuffer bytes, const QString& id) {
        log += id + " " + QString::fromUtf8(bytes.data());
    });
    ASSERT_TRUE(waitFor([&] { return !log.isEmpty(); }));
    // No asks for the latest loader instead of a new one, so the id "n1" set above is still on it.
    // It also shows that a loader can be used again after it has reported. The bytes handler is
    // left empty, as only the error is expected.
    LoadData::getInstance(LoadData::IsNew::No)->loadByteArray("data/none.xml", {}, [&](const QString& id) {
        log += "error " + id;
    });
    ASSERT_TRUE(waitFor([&] { return log.size() == 2; }));
    EXPECT_EQ(log, QStringList({"n1 " + QString::fromUtf8(kReplyXml), "error n1"}));
    // Without the argument a new loader is made. The old one is still held, so the new one cannot
    // have its address.
    EXPECT_NE(LoadData::getInstance(), loader);
}

TEST_F(LoadDataTest, ACloseDropsTheRequestAndItsCallbacks)
{
    Outcome closed, after;
    std::weak_ptr<LoadData> watch;
    {
        const auto loader = LoadData::getInstance();
        watch = loader;
        loader->loadFile(m_server.url("img/pic.png"), closed.onFile(), closed.onError());
        loader->close();
    }
    // Closing ends the loader's hold on itself, so it goes as soon as the block drops the last
    // pointer, without waiting for a reply.
    EXPECT_TRUE(watch.expired());
    // A later request on the same server, to give the closed one time to have reported.
    start(after, Kind::Picture, m_server.url("img/pic.png"));
    ASSERT_TRUE(waitFor([&] { return after.done(); }));
    EXPECT_TRUE(closed.log.isEmpty());
}

TEST_F(LoadDataTest, ARequestThatNeverAnswersEndsAsAnErrorAfterThePlatformsTimeOut)
{
    // Has to come before the request, so that its time-out is counted on the virtual clock and the
    // test need not really wait.
    Clock::useVirtual();
    Outcome outcome;
    std::weak_ptr<LoadData> watch;
    {
        const auto loader = LoadData::getInstance();
        watch = loader;
        loader->loadXML(m_server.url("xml/reply.xml"), outcome.onXml(), LoadData::CodePage::Keep,
                        outcome.onError());
    }
    // Stops one step short of the time-out: nothing may be reported yet, and the single step that
    // follows has to bring the error.
    Clock::advance(UrlLoader::defaultTimeout() - 1);
    EXPECT_TRUE(outcome.log.isEmpty());
    Clock::advance(1);
    // Checked directly after the step, without a wait, so the time-out has to report while the
    // clock is being moved. The loader is released by then too.
    EXPECT_EQ(outcome.log, QStringList{"error"});
    EXPECT_TRUE(watch.expired());
}

} // namespace
