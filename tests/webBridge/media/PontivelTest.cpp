/*
 * Drives the wrapper around a web view with a fake view in the browser's place, so that a test
 * plays both the page and the app. What the page says arrives as a simulated location change,
 * which the wrapper turns into a callback, an event, a new load or a refusal. What the app says
 * leaves as a script, which doCalls() turns back into JSON. The working folder has to be prepared
 * before a wrapper is made, because making one here loads a page at once. Work tied to the stage's
 * frames, such as automatic visibility and the snapshot event, happens only when a test calls
 * frames().
 */
#include "webBridge/media/Pontivel.h"

#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/web/WebViewHost.h"
#include "webBridge/WebBridgeFixture.h"
#include "webBridge/media/PontivelDisk.h"
#include "webBridge/media/PontivelEvent.h"

#include <QUrl>
#include <gtest/gtest.h>

using platform::Container;
using platform::Event;
using platform::FakeWebView;
using platform::LocationOutcome;
using platform::Value;
using webBridge::AutoUpdates;
using webBridge::Pontivel;
using webBridge::PontivelDisk;
using webBridge::PontivelEvent;

namespace {

// A prepared (empty) page folder and a wrapper made as the app makes it, off the stage, with its page
// loaded.
class PontivelTest : public WebBridgeFixture
{
protected:
    PontivelTest()
    {
        PontivelDisk::setDebugMode();
        PontivelDisk::initialize(&stage());
    }

    // The wrapper lies at 0, 0 and measures 300 x 200, numbers which the view port and snapshot
    // tests count on. It is not yet on the stage; a test adds it where that matters.
    std::shared_ptr<Pontivel> make(AutoUpdates autoUpdates = AutoUpdates::Off)
    {
        auto wrapper = platform::make<Pontivel>(0u, 0u, 300u, 200u, autoUpdates);
        wrapper->loadLocalURL(QStringLiteral("applink:/planlist.html"));
        return wrapper;
    }

    static FakeWebView& fake(Pontivel& wrapper) { return FakeWebViews::of(wrapper.view()); }

    QWidget* host() { return platform::WebViewHost::of(stage()); }

    // The scripts the wrapper had its view run, as the JSON texts they hand to doCall.
    static QStringList doCalls(Pontivel& wrapper)
    {
        QStringList texts;
        for (const QString& script : fake(wrapper).scripts()) {
            const QString prefix = QStringLiteral("Pontivel.doCall('");
            EXPECT_TRUE(script.startsWith(prefix)) << script.toStdString();
            // Cuts off the prefix and the two closing characters, the quote and the bracket. The
            // loop then puts one character in place of each six-character escape, so 4e2d in hex
            // becomes 中, and searches on from the same place.
            QString literal = script.mid(prefix.size(), script.size() - prefix.size() - 2);
            // Enough for the plain texts of these tests: \u escapes of single characters.
            for (qsizetype at = literal.indexOf(QLatin1String("\\u")); at >= 0;
                 at = literal.indexOf(QLatin1String("\\u"), at))
                literal.replace(at, 6, QChar(literal.mid(at + 2, 4).toUShort(nullptr, 16)));
            texts.append(literal);
        }
        return texts;
    }
};

TEST_F(PontivelTest, TheVisibilityTableDecidesTheOwnBitmapAndTheView)
{
    const auto wrapper = make();
    stage().addChild(wrapper);
    struct Case
    {
        bool visible;
        bool snapshot;
        bool ownBitmap;
        bool viewShown;
    };
    // The view shows only when the wrapper is visible and no snapshot stands in; the own bitmap
    // only when both flags are set. The two are therefore never on display together.
    const std::vector<Case> cases = {
        {true, false, false, true},
        {true, true, true, false},
        {false, true, false, false},
        {false, false, false, false},
    };
    // One wrapper goes through all rows, so each row also tests the change from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible << c.snapshot);
        wrapper->setSnapShotVisible(c.snapshot);
        wrapper->setVisible(c.visible);
        EXPECT_EQ(wrapper->visible(), c.visible);
        // The qualified call passes by the wrapper's own visible(), which reports the flag as it
        // was set, and asks the base class whether the bitmap is drawn.
        EXPECT_EQ(wrapper->platform::DisplayObject::visible(), c.ownBitmap);
        EXPECT_EQ(wrapper->view().shown(), c.viewShown);
    }
    stage().removeChild(*wrapper);
}

TEST_F(PontivelTest, WithoutAutomaticUpdatesOnlyTheFlagDetachesTheView)
{
    const auto wrapper = make();
    EXPECT_FALSE(wrapper->view().shown()) << "it loads while detached";
    EXPECT_EQ(fake(*wrapper).loadedUrls(), QStringList{url("storage/wwwSource/planlist.html")});

    const auto parent = platform::make<Container>();
    stage().addChild(parent);
    parent->addChild(wrapper);
    EXPECT_TRUE(wrapper->view().shown());
    parent->setVisible(false);
    // Gives an automatic test the chance to run: with AutoUpdates::On a single frame is enough to
    // hide the view.
    frames(2);
    EXPECT_TRUE(wrapper->view().shown()) << "a hidden container above is not looked at";
    parent->removeChild(*wrapper);
    frames(1);
    EXPECT_TRUE(wrapper->view().shown()) << "nor the removal";
    wrapper->setVisible(false);
    EXPECT_FALSE(wrapper->view().shown());
    stage().removeChild(*parent);
}

TEST_F(PontivelTest, WithAutomaticUpdatesTheViewFollowsTheTreeEveryFrameUntilItsRemoval)
{
    const auto wrapper = make(AutoUpdates::On);
    const auto parent = platform::make<Container>();
    stage().addChild(parent);
    parent->addChild(wrapper);
    EXPECT_TRUE(wrapper->view().shown());
    parent->setVisible(false);
    // The container's change reaches the view only with the next frame, whereas the removal below
    // hides it without one.
    frames(1);
    EXPECT_FALSE(wrapper->view().shown());
    parent->setVisible(true);
    frames(1);
    EXPECT_TRUE(wrapper->view().shown());

    parent->removeChild(*wrapper);
    EXPECT_FALSE(wrapper->view().shown());
    parent->addChild(wrapper);
    // The wrapper is visible and back on the stage, yet stays hidden: adding it again does not
    // restart the frame test.
    frames(2);
    EXPECT_FALSE(wrapper->view().shown()) << "the test stops for good at the removal";
    stage().removeChild(*parent);
}

TEST_F(PontivelTest, TheViewPortIsPlacedAtTheFirstAdditionAndByTheWrappersOwnMoves)
{
    const auto wrapper = make();
    wrapper->setX(5);
    wrapper->setVisible(true);
    EXPECT_TRUE(wrapper->view().shown()) << "made visible before the stage, it attaches at once";
    EXPECT_EQ(fake(*wrapper).attached(), true);
    EXPECT_EQ(wrapper->viewPort(), QRectF(5, 0, 300, 200));

    const auto parent = platform::make<Container>();
    parent->setX(100);
    parent->setY(50);
    stage().addChild(parent);
    parent->addChild(wrapper);
    // The container's place plus the wrapper's own: 100 + 5 and 50 + 0.
    EXPECT_EQ(wrapper->viewPort(), QRectF(105, 50, 300, 200));
    parent->setX(0);
    EXPECT_EQ(wrapper->viewPort(), QRectF(105, 50, 300, 200)) << "a container's move leaves it";
    wrapper->setY(10);
    // The wrapper's own move works out both coordinates anew, so the container's earlier move
    // counts now: 0 + 5 and 50 + 10.
    EXPECT_EQ(wrapper->viewPort(), QRectF(5, 60, 300, 200));
    wrapper->setSize(320, 240);
    EXPECT_EQ(wrapper->viewPort(), QRectF(5, 60, 320, 240));

    // A second addition neither attaches the view nor moves the view port.
    wrapper->setVisible(false);
    parent->removeChild(*wrapper);
    parent->setX(200);
    parent->addChild(wrapper);
    EXPECT_FALSE(wrapper->view().shown());
    // Worked out again, x would be 200 + 5 = 205.
    EXPECT_EQ(wrapper->viewPort(), QRectF(5, 60, 320, 240));
    EXPECT_EQ(fake(*wrapper).viewPort(), wrapper->viewPort());
    stage().removeChild(*parent);
}

TEST_F(PontivelTest, PageLoadsOfTheViewAreHeardOnTheWrapper)
{
    const auto wrapper = make();
    QStringList heard;
    auto complete = wrapper->on(Event::COMPLETE, [&](Event& event) { heard.append(event.type()); });
    auto error =
        wrapper->on(platform::WebView::LOAD_ERROR, [&](Event& event) { heard.append(event.type()); });
    fake(*wrapper).simulateComplete();
    fake(*wrapper).simulateLoadError();
    EXPECT_EQ(heard, QStringList({Event::COMPLETE, platform::WebView::LOAD_ERROR}));
}

TEST_F(PontivelTest, TheBuiltInCallbacksReportThePageAndOnlyThePathsGoBack)
{
    const auto wrapper = make();
    QStringList heard;
    Value domData;
    auto ready = wrapper->on(PontivelEvent::DEVICE_READY, [&](Event& event) { heard.append(event.type()); });
    auto dom = wrapper->on<PontivelEvent>(PontivelEvent::DOM_LOADED, [&](PontivelEvent& event) {
        heard.append(event.type());
        domData = event.domLoadedData();
    });
    FakeWebView& view = fake(*wrapper);
    view.simulateLocationChange(pageMessage(
        R"({"method":"___onDomReady","arguments":["dom"],"callBack":"[PNTMethod]___onDomReady"})"));
    EXPECT_EQ(domData.toString(), QStringLiteral("dom"));
    // Without an argument the event carries null, and nothing is left of the "dom" from the
    // message before.
    view.simulateLocationChange(pageMessage(R"({"method":"___onDomReady","arguments":[]})"));
    EXPECT_TRUE(domData.isNull());
    view.simulateLocationChange(pageMessage(
        R"({"method":"___getFilePaths","arguments":[],"callBack":"[PNTMethod]___getFilePaths"})"));
    // This message names a callBack too, yet the list of scripts below holds only the answer with
    // the paths.
    view.simulateLocationChange(pageMessage(
        R"({"method":"___onDeviceReady","arguments":[],"callBack":"[PNTMethod]___onDeviceReady"})"));
    EXPECT_EQ(heard, QStringList({PontivelEvent::DOM_LOADED, PontivelEvent::DOM_LOADED,
                                  PontivelEvent::DEVICE_READY}));
    // Root and source are the same folder in this set-up, so %1 fills both.
    EXPECT_EQ(
        doCalls(*wrapper),
        QStringList{
            QStringLiteral(R"({"method":"[PNTMethod]___getFilePaths","arguments":[{"rootPath":"%1",)"
                           R"("sourcePath":"%1","docsPath":"%2","extensions":["html","htm","css","js"]}]})")
                .arg(url("storage/wwwSource"), url("docs"))});
}

TEST_F(PontivelTest, LocationChangesAreConfinedToTheWorkingFolder)
{
    const auto wrapper = make();
    FakeWebView& view = fake(*wrapper);
    const QString page = url("storage/wwwSource/planlist.html");
    int calls = 0;
    wrapper->addCallback(QStringLiteral("CalledApp"), [&](const auto&) {
        ++calls;
        return Value();
    });
    const QString message = pageMessage(R"({"method":"CalledApp","arguments":["1"]})");
    struct Case
    {
        QString location;
        LocationOutcome outcome;
        // What the view went on to load, if anything.
        QString loaded;
        int calls;
    };
    // A message is cancelled as a navigation but reaches its callback. A file address inside the
    // folder is followed as it is, while applink and doclink addresses are cancelled and loaded
    // anew as file addresses. The dots written as %2E must be refused like plain ones, so the
    // check has to look at the decoded path. applink without the slash after the colon is refused
    // as well.
    const std::vector<Case> cases = {
        {message, LocationOutcome::Cancelled, {}, 1},
        {url("storage/wwwSource/sub/other.html") + "#top", LocationOutcome::Followed, {}, 0},
        {QStringLiteral("applink:/sub/a.html"), LocationOutcome::Cancelled,
         url("storage/wwwSource/sub/a.html"), 0},
        {QStringLiteral("doclink:/QxFile/note.html"), LocationOutcome::Cancelled,
         url("docs/QxFile/note.html"), 0},
        {QStringLiteral("applink:/../pntv.init"), LocationOutcome::Cancelled, {}, 0},
        {QStringLiteral("applink:/%2E%2E/%2E%2E/app/app.xml"), LocationOutcome::Cancelled, {}, 0},
        {QStringLiteral("applink:sub/a.html"), LocationOutcome::Cancelled, {}, 0},
        {QStringLiteral("http://127.0.0.1/forum"), LocationOutcome::Cancelled, {}, 0},
        {QStringLiteral("https://127.0.0.1/"), LocationOutcome::Cancelled, {}, 0},
        {url("app/www/planlist.html"), LocationOutcome::Cancelled, {}, 0},
        {url("storage/pntv.init"), LocationOutcome::Cancelled, {}, 0},
        {QStringLiteral("about:blank"), LocationOutcome::Cancelled, {}, 0},
        {QStringLiteral("data:text/html,%3Cscript%3E"), LocationOutcome::Cancelled, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        // Each case starts from a page inside the folder. The doclink case leaves the view on a
        // page in the docs, from where a message would not be heard.
        view.loadUrl(page);
        // Taken after the load above, so that only loads caused by the location change are
        // compared.
        const qsizetype loadsBefore = view.loadedUrls().size();
        calls = 0;
        EXPECT_EQ(view.simulateLocationChange(c.location), c.outcome);
        const QStringList loaded = view.loadedUrls().mid(loadsBefore);
        EXPECT_EQ(loaded, c.loaded.isEmpty() ? QStringList() : QStringList{c.loaded});
        EXPECT_EQ(calls, c.calls);
    }

    // A page outside the working folder is not heard, whatever it sends.
    for (const QString& outside :
         {url("docs/QxFile/note.html"), QStringLiteral("http://127.0.0.1/page.html")}) {
        SCOPED_TRACE(outside.toStdString());
        view.loadUrl(outside);
        calls = 0;
        // Starts after the load, so the one line expected below belongs to the refused message.
        platform::TraceCapture traces;
        EXPECT_EQ(view.simulateLocationChange(message), LocationOutcome::Cancelled);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(traces.lines().size(), 1);
    }

    // A path without the applink scheme is an error to the caller, not a load that is quietly
    // skipped.
    EXPECT_THROW(wrapper->loadLocalURL(QStringLiteral("planlist.html")), platform::Error);
}

TEST_F(PontivelTest, CallsGoToThePageAsScriptsAndASnapshotStandsInForTheView)
{
    const auto wrapper = make();
    stage().addChild(wrapper);
    wrapper->call(QStringLiteral("callJSFunction"), {}, {Value(QStringLiteral("中"))});
    // No callback was given, so the message has no callBack.
    EXPECT_EQ(doCalls(*wrapper),
              QStringList{QStringLiteral(R"({"method":"callJSFunction","arguments":["中"]})")});

    fake(*wrapper).setPageColor(0x417A6B);
    int snapshots = 0;
    auto heard = wrapper->on(PontivelEvent::ON_GET_SNAPSHOT, [&](Event&) { ++snapshots; });
    wrapper->getSnapShot();
    ASSERT_TRUE(wrapper->bitmapData());
    EXPECT_EQ(wrapper->bitmapData()->width(), 300);
    EXPECT_EQ(wrapper->bitmapData()->getPixel(10, 10), 0x417A6Bu);
    // The bitmap is there as soon as getSnapShot() returns, but its event comes with a later
    // frame, and only once. A listener added right after the call can therefore still hear it.
    EXPECT_EQ(snapshots, 0);
    frames(2);
    EXPECT_EQ(snapshots, 1);
    stage().removeChild(*wrapper);
}

} // namespace
