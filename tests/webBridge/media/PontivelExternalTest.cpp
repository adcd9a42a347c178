#include "webBridge/media/PontivelExternal.h"

#include "platform/codec/Json.h"
#include "support/ValueBuilders.h"
#include "webBridge/utils/Base64.h"

#include <QJSEngine>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

using platform::Json;
using platform::Value;
using webBridge::Base64;
using webBridge::PontivelExternal;
using Kind = webBridge::PontivelExternal::LocationKind;

namespace {

const QString tuoba = QStringLiteral("tuoba:");

// The JSON text that a script address hands to the page's doCall, read as the page would: the web
// view percent-decodes what follows "javascript:", the page's parser reads the string literal.
QString doCallArgument(const QString& scriptUrl)
{
    const QString prefix = QStringLiteral("javascript:Pontivel.doCall(");
    EXPECT_TRUE(scriptUrl.startsWith(prefix)) << scriptUrl.toStdString();
    EXPECT_TRUE(scriptUrl.endsWith(QLatin1Char(')')));
    const QString script = QUrl::fromPercentEncoding(scriptUrl.toUtf8());
    QJSEngine engine;
    const QJSValue literal = engine.evaluate(script.mid(prefix.size(), script.size() - prefix.size() - 1));
    EXPECT_TRUE(literal.isString()) << script.toStdString();
    return literal.toString();
}

// The page's message as the page script sends it: Base64 of the JSON text's UTF-8 bytes.
QString pageMessage(const QString& json)
{
    return Base64::encodeString(json);
}

// An external whose messages to the page are kept, with a callback table that records its calls.
class PontivelExternalTest : public ::testing::Test
{
protected:
    PontivelExternal m_external{[this](const QString& url) { m_sent.append(url); }};
    QStringList m_sent;
    std::vector<PontivelExternal::Arguments> m_calls;

    // Enters a function that records its arguments and returns the result.
    void enter(const QString& name, Value result = {})
    {
        m_external.addCallback(name, [this, result](const PontivelExternal::Arguments& arguments) {
            m_calls.push_back(arguments);
            return result;
        });
    }

    // The messages sent to the page, as values.
    std::vector<Value> sentMessages() const
    {
        std::vector<Value> messages;
        for (const QString& url : m_sent)
            messages.push_back(*Json::parse(doCallArgument(url).toUtf8()));
        return messages;
    }
};

TEST_F(PontivelExternalTest, AnAppCallReachesThePagesDoCallWithItsJsonTextUnchanged)
{
    const QString hard = QStringLiteral("\"引号\" 'single' back\\slash 100% a+b\r\nline\u2028sep\u2029 "
                                        "</script><!-- \t\x01 😀 &amp;");
    m_external.call(QStringLiteral("callJSFunction"), {}, {Value(hard), Value(20), Value::null()});
    ASSERT_EQ(m_sent.size(), 1);
    // The script address is plain printable ASCII, and nothing in it can end a script element.
    for (const QChar c : m_sent.front())
        EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() <= 0x7E) << m_sent.front().toStdString();
    EXPECT_FALSE(m_sent.front().contains(QLatin1Char('<')));
    EXPECT_EQ(doCallArgument(m_sent.front()),
              Json::stringify(objectOf({{"method", "callJSFunction"},
                                        {"arguments", arrayOf({Value(hard), Value(20), Value::null()})}})));
}

TEST_F(PontivelExternalTest, AResultFunctionWaitsUnderTheResultNameAndTheLastOneGetsEveryAnswer)
{
    QStringList answers;
    m_external.call(QStringLiteral("getTitle"), [&](const PontivelExternal::Arguments& result) {
        answers.append(QStringLiteral("first ") + result.at(0).toString());
        return Value();
    });
    m_external.call(QStringLiteral("getTitle"), [&](const PontivelExternal::Arguments& result) {
        answers.append(QStringLiteral("second ") + result.at(0).toString());
        return Value();
    });
    m_external.call(QStringLiteral("plain"));
    const std::vector<Value> messages = sentMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0][QStringLiteral("callBack")].toString(), QStringLiteral("[PNTMethod]getTitle"));
    EXPECT_EQ(messages[0][QStringLiteral("arguments")].length(), 0);
    EXPECT_FALSE(messages[2].has(QStringLiteral("callBack")));

    for (const char* title : {"a", "b"})
        m_external.parseCallBack(
            pageMessage(QStringLiteral(R"({"method":"[PNTMethod]getTitle","arguments":["%1"]})").arg(title)));
    EXPECT_EQ(answers, QStringList({QStringLiteral("second a"), QStringLiteral("second b")}));
}

TEST_F(PontivelExternalTest, PageMessagesCallTheirFunctionAndSendBackOnlyAResultThatIsThere)
{
    struct Case
    {
        const char* json;
        Value result;
        // The arguments the function got, as JSON; none when it was not called.
        const char* arguments;
        // The message sent back, as JSON; none when nothing was.
        const char* reply;
    };
    const std::vector<Case> cases = {
        {R"({"method":"f","arguments":["1000000"]})", Value(), R"(["1000000"])", nullptr},
        {R"({"method":"f","arguments":[]})", Value(), "[]", nullptr},
        {R"({"method":"f"})", Value(), "[]", nullptr},
        {R"({"method":"f","arguments":"not a list"})", Value(), "[]", nullptr},
        {R"({"method":"f","arguments":[1,"中文",{"k":2}],"callBack":"[PNTMethod]f"})", Value(7),
         R"([1,"中文",{"k":2}])", R"({"method":"[PNTMethod]f","arguments":[7]})"},
        {R"({"method":"f","arguments":[],"callBack":"[PNTMethod]f"})", Value(), "[]", nullptr},
        {R"({"method":"f","arguments":[],"callBack":"[PNTMethod]f"})", Value::null(), "[]", nullptr},
        // Results that are there although they are false.
        {R"({"method":"f","arguments":[],"callBack":"[PNTMethod]f"})", Value(0), "[]",
         R"({"method":"[PNTMethod]f","arguments":[0]})"},
        {R"({"method":"f","arguments":[],"callBack":"[PNTMethod]f"})", Value(false), "[]",
         R"({"method":"[PNTMethod]f","arguments":[false]})"},
        {R"({"method":"f","arguments":[],"callBack":"[PNTMethod]f"})", Value(""), "[]",
         R"({"method":"[PNTMethod]f","arguments":[""]})"},
        // Dropped.
        {R"({"method":"g","arguments":[]})", Value(), nullptr, nullptr},
        {R"({"arguments":[]})", Value(), nullptr, nullptr},
        {R"({"method":1})", Value(), nullptr, nullptr},
        {R"(["f"])", Value(), nullptr, nullptr},
        {R"("f")", Value(), nullptr, nullptr},
        {R"({"method":"f",)", Value(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        m_calls.clear();
        m_sent.clear();
        enter(QStringLiteral("f"), c.result);
        m_external.parseCallBack(pageMessage(QString::fromUtf8(c.json)));
        if (c.arguments) {
            ASSERT_EQ(m_calls.size(), 1u);
            Value got = Value::array();
            for (const Value& argument : m_calls[0])
                got.push(argument);
            EXPECT_EQ(Json::stringify(got), QString::fromUtf8(c.arguments));
        } else {
            EXPECT_TRUE(m_calls.empty());
        }
        QStringList replies;
        for (const QString& url : m_sent)
            replies.append(doCallArgument(url));
        EXPECT_EQ(replies, c.reply ? QStringList{QString::fromUtf8(c.reply)} : QStringList());
    }
    // Not Base64 of JSON at all.
    m_calls.clear();
    m_external.parseCallBack(QStringLiteral("%%%%"));
    m_external.parseCallBack(QString());
    EXPECT_TRUE(m_calls.empty());
}

TEST(PontivelExternalLocationTest, LocationsAreUnescapedThenReadByTheRulesInTheirOrder)
{
    const QString data = pageMessage(QStringLiteral(R"({"method":"CalledApp","arguments":["3"]})"));
    struct Case
    {
        QString location;
        Kind kind;
        QString text;
    };
    const std::vector<Case> cases = {
        {tuoba + QStringLiteral("[PNTData]") + data, Kind::Message, data},
        // The engine gives the brackets escaped; unescaping comes first.
        {tuoba + QStringLiteral("%5BPNTData%5D") + data, Kind::Message, data},
        {tuoba + QStringLiteral("[PNTData]abc[PNTData]def"), Kind::Message, QStringLiteral("abc")},
        // A message wins over a link form.
        {tuoba + QStringLiteral("[PNTData]applink:/x.html"), Kind::Message,
         QStringLiteral("applink:/x.html")},
        // Only with the sending protocol directly before the marker.
        {QStringLiteral("about:[PNTData]") + data, Kind::Other, QStringLiteral("about:[PNTData]") + data},
        {QStringLiteral("applink:/planlist.html"), Kind::LocalLink, QStringLiteral("applink:/planlist.html")},
        {QStringLiteral("file:///x/doclink:/QxFile/a%20b.html"), Kind::LocalLink,
         QStringLiteral("file:///x/doclink:/QxFile/a b.html")},
        {QStringLiteral("applink:planlist.html"), Kind::Dropped, QString()},
        {QStringLiteral("doclink%3Aa.html"), Kind::Dropped, QString()},
        {QStringLiteral("http://127.0.0.1/%u4E2D"), Kind::Other, QStringLiteral("http://127.0.0.1/中")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        const PontivelExternal::LocationReading reading = PontivelExternal::readLocation(c.location, tuoba);
        EXPECT_EQ(reading.kind, c.kind);
        EXPECT_EQ(reading.text, c.text);
    }
}

} // namespace
