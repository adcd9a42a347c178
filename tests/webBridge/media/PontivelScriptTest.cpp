// The page script in a bare script engine, with a page around it whose clock, timers, events and
// location the test drives.

#include "platform/codec/Json.h"

#include <QFile>
#include <QJSEngine>
#include <gtest/gtest.h>
#include <optional>

using platform::Json;
using platform::Value;

namespace {

// What the page script meets in a browser, made to be driven: the clock stands still until advance()
// moves it, timers run in order of their time (then of their making), the location records what it is
// set to, and btoa refuses characters above U+00FF as browsers do.
const char* const pageHarness = R"JS(
var harness = { now: 10000, timers: [], made: 0, sent: [] };
Date.now = function () { return harness.now; };
window.setTimeout = function (fn, ms) {
    harness.timers.push({ at: harness.now + Math.max(0, ms || 0), made: harness.made++, fn: fn });
};
harness.advance = function (ms) {
    var end = harness.now + ms;
    for (;;) {
        var due = harness.timers.filter(function (t) { return t.at <= end; })
            .sort(function (a, b) { return a.at - b.at || a.made - b.made; })[0];
        if (!due)
            break;
        harness.timers.splice(harness.timers.indexOf(due), 1);
        harness.now = due.at;
        due.fn();
    }
    harness.now = end;
};
function eventTarget(object) {
    var listeners = {};
    object.addEventListener = function (type, fn, options) {
        var listener = options && options.once ? function (event) {
            object.removeEventListener(type, listener);
            fn.call(object, event);
        } : fn;
        (listeners[type] = listeners[type] || []).push(listener);
    };
    object.removeEventListener = function (type, fn) {
        listeners[type] = (listeners[type] || []).filter(function (f) { return f !== fn; });
    };
    object.dispatchEvent = function (event) {
        (listeners[event.type] || []).slice().forEach(function (fn) { fn.call(object, event); });
        return true;
    };
    return object;
}
eventTarget(window);
var document = eventTarget({ title: '' });
window.Event = function (type) { this.type = type; };
window.navigator = { userAgent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 QtWebEngine/6.4.2' };
window.location = {};
Object.defineProperty(window.location, 'href', {
    set: function (address) { harness.sent.push({ at: harness.now, address: address }); }
});
window.btoa = function (text) {
    var digits = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
    var out = '';
    for (var i = 0; i < text.length; i += 3) {
        var codes = [text.charCodeAt(i), text.charCodeAt(i + 1), text.charCodeAt(i + 2)];
        codes.forEach(function (c) {
            if (c > 0xFF)
                throw new Error('InvalidCharacterError');
        });
        var n = (codes[0] << 16) | ((codes[1] || 0) << 8) | (codes[2] || 0);
        out += digits[(n >> 18) & 63] + digits[(n >> 12) & 63] +
            (i + 1 < text.length ? digits[(n >> 6) & 63] : '=') + (i + 2 < text.length ? digits[n & 63] : '=');
    }
    return out;
};
)JS";

// Reads the script from the Qt resources. The expectation does not stop the test: if the resource
// cannot be opened, the text is empty and later uses of Pontivel fail instead.
QString pageScript()
{
    QFile file(QStringLiteral(":/webBridge/Pontivel.js"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// One message that left the page: when, and its JSON text.
struct Sent
{
    // Milliseconds counted from the start of the test, not the clock's own value: the clock begins
    // at 10000, so a message leaving at 10500 has 500 here.
    double at;
    QString json;
};

// GoogleTest makes a new fixture for each test, so each one has its own engine, page, clock and
// list of sent messages. Time does not pass by itself: a test queues work with run() and lets it
// happen with advance().
class PontivelScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As in a browser, window is the global object itself, so what is set on window is also
        // found by its bare name. This has to come before the harness, which writes to window.
        m_engine.globalObject().setProperty(QStringLiteral("window"), m_engine.globalObject());
        run(QString::fromUtf8(pageHarness));
        m_start = run(QStringLiteral("harness.now")).toNumber();
        // Comes last, so that the script finds the harness's clock, timers, events and location
        // from its first line on.
        run(pageScript());
    }

    QJSValue run(const QString& script)
    {
        // A thrown Error comes back as the result and fails the test, but does not stop it: the
        // caller still gets the value. Code run by a timer is covered too, since an exception in
        // it leaves through harness.advance().
        const QJSValue result = m_engine.evaluate(script);
        EXPECT_FALSE(result.isError()) << result.toString().toStdString() << "\n" << script.toStdString();
        return result;
    }

    // Runs the timers due up to and including the new time, also those set on the way if they fall
    // due in it. With 0 the clock stays, but timers due now still run.
    void advance(double ms) { run(QStringLiteral("harness.advance(%1)").arg(ms)); }
    double now() { return run(QStringLiteral("harness.now")).toNumber(); }

    // Every message sent so far, decoded as the app decodes it; a message that is not one fails.
    std::vector<Sent> sent()
    {
        std::vector<Sent> messages;
        const QJSValue list = run(QStringLiteral("harness.sent"));
        const int length = list.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < length; ++i) {
            const QString address = list.property(quint32(i)).property(QStringLiteral("address")).toString();
            // The address is this prefix followed by the base64 of the message's UTF-8 bytes. A
            // wrong prefix fails the test but the loop goes on, so the indexes still match
            // harness.sent.
            const QString prefix = QStringLiteral("tuoba:[PNTData]");
            EXPECT_TRUE(address.startsWith(prefix)) << address.toStdString();
            const QByteArray json = QByteArray::fromBase64(address.mid(prefix.size()).toLatin1());
            const std::optional<Value> message = Json::parse(json);
            EXPECT_TRUE(message && message->isObject()) << address.toStdString();
            messages.push_back({list.property(quint32(i)).property(QStringLiteral("at")).toNumber() - m_start,
                                QString::fromUtf8(json)});
        }
        return messages;
    }

    QStringList sentMethods()
    {
        QStringList methods;
        for (const Sent& s : sent())
            methods.append((*Json::parse(s.json.toUtf8()))[QStringLiteral("method")].toString());
        return methods;
    }

    // The page's start-up up to the path record from the app.
    void startUp()
    {
        run(QStringLiteral("document.dispatchEvent(new Event('DOMContentLoaded'));"
                           "window.dispatchEvent(new Event('load'));"));
        advance(1000);
        // rootPath and sourcePath differ, so a mapped address shows which of the two was chosen.
        run(QStringLiteral(R"(Pontivel.doCall('{"method":"[PNTMethod]___getFilePaths","arguments":[{)"
                           R"("rootPath":"file:///s/wwwSource","sourcePath":"file:///app/www",)"
                           R"("docsPath":"file:///docs","extensions":["html","htm","css","js"]}]}'))"));
        advance(0);
    }

    QJSEngine m_engine;
    double m_start = 0;
};

TEST_F(PontivelScriptTest, StartUpFetchesThePathsThenReportsThePageReady)
{
    // -1 stands for a callback not yet run, as the clock starts at 10000. What the domLoaded
    // function returns is expected as the argument of ___onDomReady.
    run(QStringLiteral("var readyAt = -1; Pontivel.deviceReady(function () { readyAt = harness.now; });"
                       "Pontivel.domLoaded(function () { return 'dom'; });"));
    run(QStringLiteral("document.dispatchEvent(new Event('DOMContentLoaded'));"
                       "window.dispatchEvent(new Event('load'));"
                       "document.dispatchEvent(new Event('DOMContentLoaded'));"));
    advance(1000);
    std::vector<Sent> messages = sent();
    ASSERT_EQ(messages.size(), 2u) << "each start-up event counts once";
    EXPECT_EQ(messages[0].json,
              QStringLiteral(
                  R"({"method":"___onDomReady","arguments":["dom"],"callBack":"[PNTMethod]___onDomReady"})"));
    EXPECT_EQ(messages[1].json,
              QStringLiteral(
                  R"({"method":"___getFilePaths","arguments":[],"callBack":"[PNTMethod]___getFilePaths"})"));
    // The script was loaded at 0, so the first message leaves one call delay of 500 ms later and
    // the second one delay after that.
    EXPECT_EQ(messages[0].at, 500);
    EXPECT_EQ(messages[1].at, 1000);

    run(QStringLiteral(R"(Pontivel.doCall('{"method":"[PNTMethod]___getFilePaths","arguments":[{)"
                       R"("rootPath":"file:///s/wwwSource","sourcePath":"file:///app/www",)"
                       R"("docsPath":"file:///docs","extensions":["html","htm","css","js"]}]}'))"));
    EXPECT_EQ(run(QStringLiteral("readyAt")).toInt(), -1) << "app messages run on a timer, not at once";
    advance(0);
    EXPECT_EQ(run(QStringLiteral("readyAt")).toNumber(), now());
    // The title takes the clock's value in the same timer run: 10000 + 1000 = 11000.
    EXPECT_EQ(run(QStringLiteral("document.title")).toString(), QString::number(now()));
    advance(600);
    messages = sent();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].json, QStringLiteral(R"({"method":"___onDeviceReady","arguments":[]})"));
    EXPECT_EQ(messages[2].at, 1500) << "one call delay after the message before it";
}

TEST_F(PontivelScriptTest, MessagesLeaveOneCallDelayApartInTheOrderTheyWereSent)
{
    // Two in a burst right after the start, a third 600 ms after the second was sent: it waits for
    // the second, which has not left yet.
    run(QStringLiteral("Pontivel.call('a', null, 1); Pontivel.call('b', null, 2);"));
    advance(600);
    run(QStringLiteral("Pontivel.call('c', null, 3);"));
    advance(2000);
    std::vector<Sent> messages = sent();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(sentMethods(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(messages[0].at, 500);
    EXPECT_EQ(messages[1].at, 1000);
    // Timed from its own call at 600, c would leave at 1100, only 100 ms after b.
    EXPECT_EQ(messages[2].at, 1500);

    // Long after the last one left, a call leaves at once.
    advance(600);
    // The clock stands at 600 + 2000 + 600 = 3200 here, 1700 ms after c left, so the delay of 500
    // has run out.
    const double calledAt = now() - m_start;
    run(QStringLiteral("Pontivel.call('d', null);"));
    advance(0);
    messages = sent();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[3].at, calledAt);

    // A shorter delay spaces them closer.
    run(QStringLiteral("Pontivel.setCallDelay(50); Pontivel.call('e', null); Pontivel.call('f', null);"));
    advance(200);
    messages = sent();
    ASSERT_EQ(messages.size(), 6u);
    // d left at calledAt, and e and f follow in steps of 50 ms from there: the new delay already
    // applies to the next call.
    EXPECT_EQ(messages[4].at, calledAt + 50);
    EXPECT_EQ(messages[5].at, calledAt + 100);
}

TEST_F(PontivelScriptTest, MessagesCarryTheirArgumentsAndAResultNameOnlyWithACallback)
{
    // The callback is null, left out, or a function. Only the function should add callBack to the
    // message.
    run(QStringLiteral(
        "Pontivel.call('CalledApp', null, '17');"
        "Pontivel.call('CalledApp');"
        "Pontivel.call('askApp', function (r) { window.answer = r; }, '中文 “引号” 😀', 2, {k: [1]});"));
    advance(2000);
    const std::vector<Sent> messages = sent();
    ASSERT_EQ(messages.size(), 3u) << "characters above U+00FF travel too";
    EXPECT_EQ(messages[0].json, QStringLiteral(R"({"method":"CalledApp","arguments":["17"]})"));
    EXPECT_EQ(messages[1].json, QStringLiteral(R"({"method":"CalledApp","arguments":[]})"));
    // The harness's btoa throws above U+00FF, so this text arrives only if the script first turns
    // it into UTF-8 bytes, which sent() reads back.
    EXPECT_EQ(
        messages[2].json,
        QStringLiteral(
            R"({"method":"askApp","arguments":["中文 “引号” 😀",2,{"k":[1]}],"callBack":"[PNTMethod]askApp"})"));

    // The app answers by calling the callBack name as a method, and the waiting function gets the
    // arguments.
    run(QStringLiteral(R"(Pontivel.doCall('{"method":"[PNTMethod]askApp","arguments":["ok"]}'))"));
    advance(0);
    EXPECT_EQ(run(QStringLiteral("window.answer")).toString(), QStringLiteral("ok"));
    // Nothing waits under the plain call's name.
    run(QStringLiteral(R"(Pontivel.doCall('{"method":"[PNTMethod]CalledApp","arguments":["x"]}'))"));
    advance(0);
    // An answer that nobody waits for causes neither a script error nor a message in return.
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(PontivelScriptTest, AppMessagesReachGlobalAndDottedFunctionsAndSendTheirResultBack)
{
    run(QStringLiteral("window.calls = [];"
                       "window.callJSFunction = function (batch) { calls.push(batch.arr.length); };"
                       "window.list = { rows: { count: function (a, b) { calls.push(this === list.rows); "
                       "return a + b; } } };"
                       "window.nothing = function () {};"));
    // The last four cannot be carried out: an unknown function, a dotted name broken in the
    // middle, a name that is an array, and a text that is not JSON. They must be dropped quietly,
    // as an exception would come out of advance() and fail run(). Stringifying each text adds
    // quotes and escapes, which makes it a JavaScript string literal.
    for (const char* json :
         {R"({"method":"callJSFunction","arguments":[{"arr":[1,2,3],"pageId":0}]})",
          R"({"method":"list.rows.count","arguments":[2,3],"callBack":"[PNTMethod]list.rows.count"})",
          R"({"method":"nothing","arguments":[],"callBack":"[PNTMethod]nothing"})",
          R"({"method":"missing","arguments":[]})", R"({"method":"list.none.count","arguments":[]})",
          R"({"method":"calls","arguments":[]})", "not json"})
        run(QStringLiteral("Pontivel.doCall(%1)").arg(Json::stringify(Value(json))));
    advance(2000);
    // 3 is the length of [1,2,3]; true says that count ran with list.rows as its this.
    EXPECT_EQ(run(QStringLiteral("JSON.stringify(calls)")).toString(), QStringLiteral("[3,true]"));
    const std::vector<Sent> messages = sent();
    ASSERT_EQ(messages.size(), 2u);
    // The sum 2 + 3 goes back with the callBack name as its method. callJSFunction came without
    // such a name, so nothing is sent for it.
    EXPECT_EQ(messages[0].json, QStringLiteral(R"({"method":"[PNTMethod]list.rows.count","arguments":[5]})"));
    // A function without a result still answers: undefined becomes null in a JSON array.
    EXPECT_EQ(messages[1].json, QStringLiteral(R"({"method":"[PNTMethod]nothing","arguments":[null]})"));
}

TEST_F(PontivelScriptTest, FilePathsMapIntoTheRootOrTheSourceByExtensionOnceThePathsAreThere)
{
    // The script itself catches what is thrown and gives its text. An Error object would read
    // "Error: ..." here, so the exact match rules that out.
    EXPECT_EQ(m_engine
                  .evaluate(QStringLiteral("var message = ''; try { Pontivel.getFilePath('jsfile:/a.html'); }"
                                           " catch (e) { message = e; } message"))
                  .toString(),
              QStringLiteral("Pontivel.getFilePath('jsfile:/a.html').Paths still not set. Listen to "
                             "document.deviceready event before access this method."));
    startUp();
    struct Case
    {
        const char* name;
        const char* url;
    };
    // Listed extensions lead to the root, in upper or lower case, and others to the source.
    // xhtml/a.png goes to the root although it ends in png, while the bare name html goes to the
    // source, so the match is not simply on the end of the name.
    const std::vector<Case> cases = {
        {"jsfile:/planlist.css", "file:///s/wwwSource/planlist.css"},
        {"jsfile:/js/list.JS", "file:///s/wwwSource/js/list.JS"},
        {"jsfile:/img/a.png", "file:///app/www/img/a.png"},
        {"jsfile:/xhtml/a.png", "file:///s/wwwSource/xhtml/a.png"},
        {"jsfile:/html", "file:///app/www/html"},
        {"jsdocfile:/QxFile/a.qxf", "file:///docs/QxFile/a.qxf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString call = QStringLiteral("Pontivel.getFilePath('%1')").arg(QString::fromUtf8(c.name));
        EXPECT_EQ(run(call).toString(), QString::fromUtf8(c.url));
        // A result must not depend on an earlier call, for instance through state kept between
        // calls.
        EXPECT_EQ(run(call).toString(), QString::fromUtf8(c.url)) << "the same the second time";
    }
    // An address with neither of the two schemes gives undefined, not an exception.
    EXPECT_TRUE(run(QStringLiteral("Pontivel.getFilePath('http://x/a.html')")).isUndefined());
}

} // namespace
