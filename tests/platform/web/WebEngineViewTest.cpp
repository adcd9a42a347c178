/*
 * Runs the web view on the real Qt WebEngine: a local page is loaded, tries to leave for a custom
 * scheme, is captured and taken off its host; another page is timed off the screen; and the maker
 * behind WebView::create() is exchanged. The engine answers through the event loop, so a test
 * starts something and then calls waitFor on what a listener or callback fills in. PendingIo lists
 * a load until its listeners have heard the result. The tests skip themselves unless
 * WebEngineSetup::prepared() holds.
 */
#include "platform/web/WebEngineView.h"

#include "platform/display/BitmapData.h"
#include "platform/io/PendingIo.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/FakeWebView.h"
#include "platform/web/WebEngineSetup.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::BitmapData;
using platform::Event;
using platform::FakeWebView;
using platform::LocationChangeEvent;
using platform::PendingIo;
using platform::WebEngineSetup;
using platform::WebEngineView;
using platform::WebView;

namespace {

// A real browser engine: the waits are real, generous for a loaded machine, and end as soon as the
// engine has answered (normally within a second).
constexpr int engineDeadlineMs = 60000;

const QString testScheme = QStringLiteral("brisloom-test");

// Stands in for the desktop's URL opener of the test scheme, for as long as it lives.
class UrlOpenerSpy : public QObject
{
    Q_OBJECT

public:
    // Qt calls the handler by its name, so the string must match the slot below, and the class
    // needs Q_OBJECT and with it the moc include at the end.
    UrlOpenerSpy() { QDesktopServices::setUrlHandler(testScheme, this, "open"); }
    ~UrlOpenerSpy() override { QDesktopServices::unsetUrlHandler(testScheme); }

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened.append(url.toString()); }
};

TEST(WebEngineView, LocalPageStaysWhenItsCustomSchemeChangeIsCancelledAndCapturesItsViewPort)
{
    if (!WebEngineSetup::prepared())
        GTEST_SKIP() << "Qt WebEngine needs platform::WebEngineSetup::prepare() in the test main, before "
                        "the QApplication is made (tests/support/TestMain.cpp)";
    TempFolder folder;
    const QString pageUrl =
        QUrl::fromLocalFile(folder.write("www/index.html",
                                         "<!DOCTYPE html><html><head><style>html, body { margin: 0; "
                                         "height: 100%; background: #417A6B; }</style></head>"
                                         "<body></body></html>"))
            .toString(QUrl::FullyEncoded);
    UrlOpenerSpy opener;
    QWidget host;
    host.resize(480, 800);
    host.show();

    WebEngineView view;
    view.setViewPort(QRectF(10, 20, 300, 200));
    view.attach(host);
    int completes = 0;
    int errors = 0;
    QStringList changes;
    // Still pending while the listeners hear of the load: a settle waits for them.
    bool pendingWhenHeard = false;
    auto complete = view.on(Event::COMPLETE, [&](Event&) {
        ++completes;
        pendingWhenHeard = !PendingIo::idle();
    });
    auto error = view.on(WebView::LOAD_ERROR, [&](Event&) { ++errors; });
    auto changing = view.on<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING,
                                                 [&](LocationChangeEvent& event) {
                                                     changes.append(event.location());
                                                     event.preventDefault();
                                                 });

    view.loadUrl(pageUrl);
    EXPECT_EQ(PendingIo::pending(), QStringList{QStringLiteral("web view load ") + pageUrl});
    // Waits for either result, so a failed load ends the wait at once and the next line reports
    // it, instead of running into the deadline.
    ASSERT_TRUE(waitFor([&] { return completes + errors > 0; }, engineDeadlineMs));
    ASSERT_EQ(completes, 1);
    EXPECT_TRUE(pendingWhenHeard);
    EXPECT_TRUE(PendingIo::idle());
    EXPECT_EQ(view.location(), pageUrl);
    EXPECT_TRUE(changes.isEmpty()) << "the app's own load asks no one";

    view.runScript(QStringLiteral("window.marker = 'same page'; location.href = '%1://hello?x=1';").arg(testScheme));
    ASSERT_TRUE(waitFor([&] { return !changes.isEmpty(); }, engineDeadlineMs));
    // A round trip through the page: it is still the same document, and the engine has had time to
    // report anything else about the change.
    std::optional<QVariant> answer;
    view.runScript(QStringLiteral("window.marker + ' ' + location.href"),
                   [&](const QVariant& result) { answer = result; });
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }, engineDeadlineMs));
    EXPECT_EQ(changes, QStringList{testScheme + QStringLiteral("://hello?x=1")});
    EXPECT_EQ(answer->toString(), QStringLiteral("same page ") + pageUrl);
    EXPECT_EQ(view.location(), pageUrl);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(errors, 0) << "a cancelled change is no failure";
    EXPECT_TRUE(opener.opened.isEmpty()) << "a custom scheme reached the desktop's URL opener";

    // Over the host at the view port, in its pixels; the page draws in a frame or two.
    EXPECT_EQ(host.childAt(5, 5), nullptr);
    // The view port starts at (10, 20), so (5, 5) lies outside it and (15, 25) lies 5 pixels
    // inside on both axes.
    EXPECT_NE(host.childAt(15, 25), nullptr);
    std::shared_ptr<BitmapData> shot;
    // A capture taken too early may not show the page's colour yet, so new ones are taken until
    // the middle pixel has it. The last one stays in shot for the checks of size and corners,
    // where (299, 199) is the final pixel of 300 by 200.
    EXPECT_TRUE(waitFor([&] {
        shot = view.capture();
        return shot->getPixel(150, 100) == 0x417A6Bu;
    }, engineDeadlineMs)) << "the capture never showed the page";
    EXPECT_EQ(shot->width(), 300);
    EXPECT_EQ(shot->height(), 200);
    EXPECT_EQ(shot->getPixel(0, 0), 0x417A6Bu);
    EXPECT_EQ(shot->getPixel(299, 199), 0x417A6Bu);

    view.detach();
    EXPECT_EQ(host.childAt(15, 25), nullptr);
    // Loads while detached: the view needs no host to report an error. The count of errors was 0
    // up to here, so a higher one belongs to this load, and completes must stay at 1.
    view.loadUrl(QUrl::fromLocalFile(folder.filePath("www/missing.html")).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(waitFor([&] { return errors > 0; }, engineDeadlineMs)) << "no error for a missing page";
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(PendingIo::idle()) << "a failed load is over too";
}

TEST(WebEngineView, APageThatIsNotOnScreenRunsItsTimersOnTime)
{
    if (!WebEngineSetup::prepared())
        GTEST_SKIP() << "Qt WebEngine needs platform::WebEngineSetup::prepare() in the test main";
    // Four timers of 100 ms one after the other: at a wake-up a second they would take four seconds.
    TempFolder folder;
    // Counting down from 4, next() starts three more timers after the first, and its fourth call
    // stores the elapsed time in window.took: about 400 ms when the timers are on time.
    const QString pageUrl = QUrl::fromLocalFile(folder.write("www/timers.html",
                                                             "<!DOCTYPE html><html><head><script>"
                                                             "var start = performance.now(), left = 4;"
                                                             "function next() { if (--left > 0) setTimeout(next, 100);"
                                                             " else window.took = performance.now() - start; }"
                                                             "setTimeout(next, 100);"
                                                             "</script></head><body></body></html>"))
                                .toString(QUrl::FullyEncoded);
    // Not attached to a host at any point, which is what keeps the page off the screen.
    WebEngineView view;
    view.setViewPort(QRectF(0, 0, 100, 100));
    bool loaded = false;
    auto complete = view.on(Event::COMPLETE, [&](Event&) { loaded = true; });
    view.loadUrl(pageUrl);
    ASSERT_TRUE(waitFor([&] { return loaded; }, engineDeadlineMs));
    std::optional<double> took;
    // Asks the page again and again; -1 stands for not finished, which no elapsed time can be. If
    // the engine gives no answer the inner wait runs out, and returning true stops the outer one
    // with took still empty, so it is the check after the loop that fails.
    ASSERT_TRUE(waitFor([&] {
        std::optional<QVariant> answer;
        view.runScript(QStringLiteral("window.took === undefined ? -1 : window.took"),
                       [&](const QVariant& result) { answer = result; });
        if (!waitFor([&] { return answer.has_value(); }, engineDeadlineMs))
            return true;
        if (answer->toDouble() >= 0)
            took = answer->toDouble();
        return took.has_value();
    }, engineDeadlineMs));
    ASSERT_TRUE(took.has_value());
    // The limit lies between the two outcomes, about 400 ms on time and about 4000 ms at one
    // wake-up a second, with room for a slow machine.
    EXPECT_LT(*took, 2000) << "the timers of a page off the screen were held back";
}

TEST(WebEngineView, IsWhatCreateMakesUnlessAMakerWasChosen)
{
    if (!WebEngineSetup::prepared())
        GTEST_SKIP() << "Qt WebEngine needs platform::WebEngineSetup::prepare() in the test main";
    EXPECT_NE(dynamic_cast<WebEngineView*>(WebView::create().get()), nullptr);
    WebView::setMaker([] { return std::make_unique<FakeWebView>(); });
    EXPECT_NE(dynamic_cast<FakeWebView*>(WebView::create().get()), nullptr);
    // An empty maker brings the default back. The maker is static and outlives the test, so a fake
    // left in place would reach later callers of create().
    WebView::setMaker({});
    EXPECT_NE(dynamic_cast<WebEngineView*>(WebView::create().get()), nullptr);
}

} // namespace

#include "WebEngineViewTest.moc"
