/*
 * Drives a web page view against a fake web view and checks what it loads, shows, sends to the
 * page and dispatches. Adding the view to the stage creates its inner view and starts the load, so
 * page() may be used only after that. What the page says arrives as simulated location changes,
 * while delays and redraws are stepped by advance and frames. A loaded page still has to report
 * itself ready before it counts as complete.
 */
#include "webBridge/WebStageView.h"

#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/ValueBuilders.h"
#include "webBridge/WebBridgeFixture.h"
#include "webBridge/media/Pontivel.h"
#include "webBridge/media/PontivelDisk.h"
#include "webBridge/media/PontivelDiskEvent.h"

#include <gtest/gtest.h>

using platform::Event;
using platform::FakeWebView;
using platform::Value;
using webBridge::PontivelDisk;
using webBridge::PontivelDiskEvent;
using webBridge::WebStageView;

namespace {

const QString readyMessage = QStringLiteral(R"({"method":"___onDeviceReady","arguments":[]})");

// Keeps event types in order of arrival, so one comparison shows which events came, how often and
// in what sequence.
struct Recorder : platform::Trackable
{
    QStringList heard;
    void hear(Event& event) { heard.append(event.type()); }
};

// A web page view of the list page as list mode makes it, with a recorder on its events.
class WebStageViewTest : public WebBridgeFixture
{
protected:
    WebStageViewTest()
    {
        // The name must match the one in the settings of m_web, and the plain <head> is where the
        // preparation inserts its script.
        m_root.write("app/www/planlist.html", "<html><head></head><body></body></html>");
        for (const QString& type : {Event::COMPLETE, WebStageView::SELECT, WebStageView::LOAD_ERROR})
            m_web->addEventListener(type, &m_recorder, &Recorder::hear);
    }

    ~WebStageViewTest() override
    {
        // A test may have taken the view off already or never added it, so the parent is checked
        // first.
        if (m_web->parent())
            stage().removeChild(*m_web);
    }

    FakeWebView& page() { return FakeWebViews::of(m_web->view()->view()); }

    // The page as the page script would bring it up: loaded, then ready.
    void ready()
    {
        page().simulateComplete();
        page().simulateLocationChange(pageMessage(readyMessage));
    }

    // The list page taps with this text.
    void pageCalls(const QString& text)
    {
        // The text goes into the JSON as it is, so callers bring their own quotes: "\"3\"" arrives
        // as a string, "3" as a number.
        page().simulateLocationChange(
            pageMessage(QStringLiteral(R"({"method":"CalledApp","arguments":[%1]})").arg(text)));
    }

    // Builds the value of one list call: batch({0, 1}) gives two rows with uids 0 and 1 under
    // "arr", and page 0.
    static Value batch(std::initializer_list<int> uids)
    {
        Value rows = Value::array();
        for (const int uid : uids)
            rows.push(objectOf({{"title", "工"}, {"uid", uid}}));
        return objectOf({{"arr", rows}, {"pageId", 0}});
    }

    // The page and its snapshots measure 480 by 600 but are displayed at 240 by 300, so a mix-up
    // of the two sizes shows in the tests.
    std::shared_ptr<WebStageView> m_web = platform::make<WebStageView>(
        WebStageView::Settings{480, 600, 240, 300, QStringLiteral("planlist.html")});
    Recorder m_recorder;
};

TEST_F(WebStageViewTest, TheFirstAdditionPreparesAndLoadsThePageWhichShowsOnceItIsReady)
{
    Recorder disk;
    PontivelDisk::addEventListener(PontivelDiskEvent::START_DISK_PARSING, &disk, &Recorder::hear);
    EXPECT_EQ(m_web->view(), nullptr);
    // Both calls come before there is a view and must leave nothing behind: the batch is not kept
    // for later, and this hide does not stop the page from showing once it is ready.
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION, batch({0}));
    m_web->hide();

    stage().addChild(m_web);
    ASSERT_NE(m_web->view(), nullptr);
    // Eighteen characters reach through <html><head> into the inserted element, enough to tell the
    // prepared copy from the source page.
    EXPECT_EQ(m_root.read("storage/wwwSource/planlist.html")->left(18), "<html><head><scrip");
    EXPECT_EQ(page().loadedUrls(), QStringList{url("storage/wwwSource/planlist.html")});
    EXPECT_EQ(m_web->view()->parent(), nullptr) << "it loads detached";
    EXPECT_FALSE(page().shown());
    EXPECT_TRUE(page().scripts().isEmpty()) << "nothing was sent before the view existed";

    page().simulateComplete();
    EXPECT_TRUE(m_recorder.heard.isEmpty()) << "a loaded page is not yet a ready one";
    page().simulateLocationChange(pageMessage(readyMessage));
    EXPECT_EQ(m_web->view()->parent(), m_web.get());
    EXPECT_TRUE(page().shown());
    EXPECT_EQ(page().viewPort(), QRectF(0, 0, 480, 600));
    // A repeated ready message must not dispatch a second COMPLETE.
    page().simulateLocationChange(pageMessage(readyMessage));
    EXPECT_EQ(m_recorder.heard, QStringList{Event::COMPLETE});

    stage().removeChild(*m_web);
    stage().addChild(m_web);
    EXPECT_EQ(disk.heard.size(), 1) << "prepared once";
}

TEST_F(WebStageViewTest, APageHiddenBeforeItIsReadyStaysHidden)
{
    stage().addChild(m_web);
    m_web->hide(false);
    ready();
    EXPECT_EQ(m_web->view()->parent(), m_web.get());
    EXPECT_FALSE(page().shown());
    m_web->show();
    EXPECT_TRUE(page().shown());
}

TEST_F(WebStageViewTest, APageThatFailsOrNeverReportsReadyEndsInAnError)
{
    stage().addChild(m_web);
    platform::TraceCapture traces;
    // A second failure and then the expired timeout follow the first error; the three together may
    // give just one event and one trace.
    page().simulateLoadError();
    page().simulateLoadError();
    advance(WebStageView::kReadyTimeoutMs);
    EXPECT_EQ(m_recorder.heard, QStringList{WebStageView::LOAD_ERROR});
    EXPECT_EQ(traces.lines(), QStringList{QStringLiteral("WebStageView: the page could not be loaded")});
}

TEST_F(WebStageViewTest, APageThatIsSlowToReportReadyEndsInAnErrorAndStillShowsWhenItIsReady)
{
    stage().addChild(m_web);
    page().simulateComplete();
    // Stopping one millisecond short of the limit proves that the error comes at the limit and not
    // earlier.
    advance(WebStageView::kReadyTimeoutMs - 1);
    EXPECT_TRUE(m_recorder.heard.isEmpty());
    advance(1);
    EXPECT_EQ(m_recorder.heard, QStringList{WebStageView::LOAD_ERROR});
    page().simulateLocationChange(pageMessage(readyMessage));
    EXPECT_EQ(m_recorder.heard, QStringList({WebStageView::LOAD_ERROR, Event::COMPLETE}));
    EXPECT_TRUE(page().shown());
}

TEST_F(WebStageViewTest, APagePathOutsideTheWorkingFolderIsAnErrorAtOnce)
{
    // From storage/wwwSource this path climbs to storage/pntv.init, so it must be refused before
    // any URL is loaded.
    const auto outside =
        platform::make<WebStageView>(WebStageView::Settings{480, 600, 480, 600, "../pntv.init"});
    Recorder heard;
    outside->addEventListener(WebStageView::LOAD_ERROR, &heard, &Recorder::hear);
    stage().addChild(outside);
    EXPECT_EQ(heard.heard, QStringList{WebStageView::LOAD_ERROR});
    EXPECT_TRUE(FakeWebViews::of(outside->view()->view()).loadedUrls().isEmpty());
    // The fixture's destructor removes only m_web, so this view is taken off here.
    stage().removeChild(*outside);
}

TEST_F(WebStageViewTest, EachTapOfARowOfTheListIsSelectedAfterItsOwnDelay)
{
    stage().addChild(m_web);
    ready();
    // The first call starts the list and the second adds to it, which makes uid 3 a valid row
    // beside 0, 1 and 2.
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION, batch({0, 1, 2}));
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION_NEW, batch({3}));
    QStringList selected;
    // The text is read while the event is being dispatched, since a later tap replaces what
    // dataSelect gives.
    auto select = m_web->on(WebStageView::SELECT, [&](Event&) { selected.append(m_web->dataSelect()); });

    // The taps come at 0 and 50 ms and each waits 100 ms: nothing is selected at 99, "3" follows
    // at 100 and "1000000" at 150.
    pageCalls("\"3\"");
    advance(50);
    pageCalls("\"1000000\"");
    advance(49);
    EXPECT_TRUE(selected.isEmpty());
    advance(1);
    EXPECT_EQ(selected, QStringList{"3"});
    advance(50);
    EXPECT_EQ(selected, QStringList({"3", "1000000"})) << "two taps within 100 ms, each with its own text";
    EXPECT_EQ(m_web->select(), QStringLiteral("1000000"));

    // Anything but a row of the list on show, or the request for the next batch.
    platform::TraceCapture traces;
    // These eleven texts and the empty argument list below account for the twelve traces.
    for (const char* text : {"\"4\"", "\"-1\"", "\"03\"", "\"3 \"", "\"+3\"", "\"abc\"", "\"\"", "3", "null",
                             "\"1000000x\"", "\"3<img src=x>\""})
        pageCalls(QString::fromUtf8(text));
    page().simulateLocationChange(pageMessage(R"({"method":"CalledApp","arguments":[]})"));
    advance(200);
    EXPECT_EQ(selected, QStringList({"3", "1000000"}));
    EXPECT_EQ(traces.lines().size(), 12);

    // A new list: the rows of the old one are gone.
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION, batch({0, 1}));
    pageCalls("\"3\"");
    pageCalls("\"1\"");
    advance(100);
    EXPECT_EQ(selected, QStringList({"3", "1000000", "1"}));
}

TEST_F(WebStageViewTest, CallsReachThePageWithTheirValue)
{
    stage().addChild(m_web);
    ready();
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION, batch({0}));
    // Getting ready sends no script of its own, so the call is the only one.
    ASSERT_EQ(page().scripts().size(), 1);
    EXPECT_TRUE(page().scripts().front().startsWith(QStringLiteral(
        R"(Pontivel.doCall('{"method":"callJSFunction","arguments":[{"arr":[{"title":"\u5de5","uid":0}],"pageId":0}]}')")))
        << page().scripts().front().toStdString();
}

TEST_F(WebStageViewTest, ASnapshotStandsInForThePageUntilTheLivePageHasDrawnAgain)
{
    stage().addChild(m_web);
    ready();
    page().setPageColor(0x417A6B);
    m_web->hide();
    ASSERT_EQ(m_web->numChildren(), 2);
    const auto snapshot = std::dynamic_pointer_cast<platform::Bitmap>(m_web->getChildAt(1));
    ASSERT_TRUE(snapshot) << "the snapshot is the top child";
    EXPECT_EQ(snapshot->bitmapData()->width(), 480);
    EXPECT_EQ(snapshot->bitmapData()->height(), 600);
    EXPECT_DOUBLE_EQ(snapshot->width(), 240);
    EXPECT_DOUBLE_EQ(snapshot->height(), 300);
    // Row 300 lies just outside a picture of 240 by 300, so this pixel also proves that the page
    // was drawn at its full size.
    EXPECT_EQ(snapshot->bitmapData()->getPixel(200, 300), 0x417A6Bu);
    EXPECT_FALSE(page().shown());

    page().setPageColor(0xF7F5F0);
    m_web->hide();
    ASSERT_EQ(m_web->numChildren(), 2) << "one snapshot, the newer one";
    const auto newer = std::dynamic_pointer_cast<platform::Bitmap>(m_web->getChildAt(1));
    EXPECT_EQ(newer->bitmapData()->getPixel(200, 300), 0xF7F5F0u);
    // The test's own pointer keeps the replaced bitmap alive, so its emptied pixel data can still
    // be examined.
    EXPECT_EQ(snapshot->bitmapData()->width(), 0) << "the older one's pixels are freed";

    m_web->show();
    EXPECT_TRUE(page().shown());
    EXPECT_EQ(m_web->numChildren(), 2) << "under the page until the next frame";
    frames(1);
    EXPECT_EQ(m_web->numChildren(), 1);
    m_web->hide(false);
    EXPECT_EQ(m_web->numChildren(), 1) << "hiding uncovers no old picture";
    m_web->show();
    EXPECT_TRUE(page().shown());
    EXPECT_EQ(m_web->numChildren(), 1) << "no snapshot taken";

    // A snapshot right after a show is not swept away with the one before it.
    m_web->hide();
    m_web->show();
    m_web->hide();
    // The show above leaves a removal pending for the next frame. It must take only the snapshot
    // it was meant for, and the second frame would reveal a late removal.
    frames(2);
    EXPECT_EQ(m_web->numChildren(), 2);
}

TEST(WebStageViewTextTest, PageTextsBecomeOneLineOfTextThatNoPageReadsAsMarkup)
{
    struct Case
    {
        QString in;
        QString out;
    };
    // The ampersand has to be replaced before the other characters, or the entities made for them
    // would be escaped again. An entity already in the text is treated as plain text, so "&lt;"
    // becomes "&amp;lt;". Line breaks vanish without a space, and opening and closing quotes get
    // the same entity.
    const std::vector<Case> cases = {
        {QStringLiteral("他说\"好\"，'行'"), QStringLiteral("他说&ldquo;好&ldquo;，&lsquo;行&lsquo;")},
        {QStringLiteral("一\r\n二\n三\r"), QStringLiteral("一二三")},
        {QStringLiteral("<img src=x onerror=alert(1)>"),
         QStringLiteral("&lt;img src=x onerror=alert(1)&gt;")},
        {QStringLiteral("a & b &lt; c"), QStringLiteral("a &amp; b &amp;lt; c")},
        {QStringLiteral("</script>\"'"), QStringLiteral("&lt;/script&gt;&ldquo;&lsquo;")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebStageView::replaceStr(c.in), c.out) << c.in.toStdString();
}

} // namespace
