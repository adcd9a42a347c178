/*
 * Pins down how the fake web view treats addresses, scripts, visibility, captures and disposal
 * without a browser engine. Addresses come in two ways: simulateLocationChange acts as the page
 * and reports the change to the listener, while loadUrl acts as the app and reports only custom
 * schemes. The tests then compare the outcome, the current location and the lists of loaded URLs,
 * scripts and reported changes. Script answers come through the event loop, so a test has to
 * process events before it looks for one.
 */
#include "platform/web/FakeWebView.h"

#include "platform/display/BitmapData.h"
#include "platform/web/LocationChangeEvent.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::Event;
using platform::FakeWebView;
using platform::LocationChangeEvent;
using platform::LocationOutcome;

namespace {

const QString startPage = QStringLiteral("file:///app/www/start.html");

// Looked up anew for each event, so a test can switch the listener between cases without
// subscribing again.
enum class Listener { Allows, Prevents };

// A fake on its start page, with a listener that records every location change and may prevent it.
class FakeWebViewTest : public ::testing::Test
{
protected:
    // Gives the view a location to stay on, which is what a refused change is measured against.
    void SetUp() override
    {
        m_view.loadUrl(startPage);
        m_changing = m_view.on<LocationChangeEvent>(
            LocationChangeEvent::LOCATION_CHANGING, [this](LocationChangeEvent& event) {
                m_changes.append(event.location());
                if (m_listener == Listener::Prevents)
                    event.preventDefault();
            });
    }

    FakeWebView m_view;
    Listener m_listener = Listener::Allows;
    QStringList m_changes;
    platform::Connection m_changing;
};

TEST_F(FakeWebViewTest, PageLocationChangesGoAheadUnlessCancelledAndCustomSchemesNever)
{
    struct Case
    {
        const char* location;
        Listener listener;
        LocationOutcome expected;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/forum/list", Listener::Allows, LocationOutcome::Followed},
        {"https://127.0.0.1/update", Listener::Prevents, LocationOutcome::Cancelled},
        {"file:///app/www/planlist.html", Listener::Allows, LocationOutcome::Followed},
        {"about:blank", Listener::Allows, LocationOutcome::Followed},
        {"data:text/html,%3Cp%3Ehi", Listener::Allows, LocationOutcome::Followed},
        {"HTTP://127.0.0.1/Upper", Listener::Allows, LocationOutcome::Followed},
        // The bridge's messages: reported, never followed, even when no listener cancels them.
        {"tuoba:[PNTData]eyJtZXRob2QiOiJ4In0=", Listener::Allows, LocationOutcome::Cancelled},
        {"brisloom-test://hello?x=1", Listener::Prevents, LocationOutcome::Cancelled},
        {"mailto:someone@example.com", Listener::Allows, LocationOutcome::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // A followed case leaves the view elsewhere, so each case goes back to the start page. The
        // list is cleared after that load and then holds just the one report that the case itself
        // causes.
        m_view.loadUrl(startPage);
        m_changes.clear();
        m_listener = c.listener;

        EXPECT_EQ(m_view.simulateLocationChange(QString::fromUtf8(c.location)), c.expected);
        EXPECT_EQ(m_changes, QStringList{QString::fromUtf8(c.location)});
        EXPECT_EQ(m_view.location(),
                  c.expected == LocationOutcome::Followed ? QString::fromUtf8(c.location) : startPage);
    }
}

TEST_F(FakeWebViewTest, AppLoadsAskNoOneScriptAddressesRunAndCustomSchemesGoNowhere)
{
    struct Case
    {
        const char* url;
        QString location;       // afterwards
        QStringList loaded;     // besides the start page
        QStringList scripts;
        QStringList changes;    // location changes reported
    };
    // In the first script %22 turns into a quote and %25 into a percent sign, so %22100%25%22
    // arrives as "100%" with its quotes. The script scheme is recognised in mixed case too and cut
    // off: JavaScript:go() runs go(). A custom scheme is reported and then dropped, even though
    // the app itself asked for it.
    const std::vector<Case> cases = {
        {"file:///app/www/planlist.html", "file:///app/www/planlist.html", {"file:///app/www/planlist.html"}, {}, {}},
        {"http://127.0.0.1:8080/help", "http://127.0.0.1:8080/help", {"http://127.0.0.1:8080/help"}, {}, {}},
        // Percent escapes are undone as a browser does; the script's own \u escapes stay.
        {"javascript:Pontivel.doCall('{\\u0022a\\u0022:%22100%25%22}')", startPage, {},
         {"Pontivel.doCall('{\\u0022a\\u0022:\"100%\"}')"}, {}},
        {"JavaScript:go()", startPage, {}, {"go()"}, {}},
        {"tuoba:[PNTData]e30=", startPage, {}, {}, {"tuoba:[PNTData]e30="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        FakeWebView view;
        view.loadUrl(startPage);
        QStringList changes;
        // Even a listener that lets it go cannot send the view to a custom scheme.
        auto changing = view.on<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING,
                                                     [&](LocationChangeEvent& e) { changes.append(e.location()); });

        view.loadUrl(QString::fromUtf8(c.url));

        EXPECT_EQ(view.location(), c.location);
        EXPECT_EQ(view.loadedUrls(), QStringList{startPage} + c.loaded);
        EXPECT_EQ(view.scripts(), c.scripts);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST(FakeWebView, ScriptResultsArriveLaterAndNeverAfterTheViewHasGone)
{
    enum class End { Kept, Disposed, Destroyed };
    for (End end : {End::Kept, End::Disposed, End::Destroyed}) {
        SCOPED_TRACE(int(end));
        auto view = std::make_unique<FakeWebView>();
        // Empty means that no answer came; an invalid QVariant inside means that one came without
        // a value. The checks below rely on telling these apart.
        std::optional<QVariant> answer;
        view->runScript(QStringLiteral("1 + 1"), [&](const QVariant& result) { answer = result; });
        EXPECT_FALSE(answer) << "inside the call";
        // The view goes between the call and the event loop's next turn, the moment at which an
        // answer is still on its way.
        if (end == End::Disposed)
            view->dispose();
        if (end == End::Destroyed)
            view.reset();

        QCoreApplication::processEvents();

        ASSERT_EQ(answer.has_value(), end == End::Kept);
        if (answer) {
            EXPECT_FALSE(answer->isValid()) << "the fake's scripts answer nothing";
        }
    }
}

TEST(FakeWebView, ShownOnlyWhileAttachedAndVisibleAndNotPastItsHost)
{
    FakeWebView view;
    auto host = std::make_unique<QWidget>();
    EXPECT_FALSE(view.shown()) << "starts detached";
    view.setVisible(false);
    view.attach(*host);
    EXPECT_TRUE(view.attached());
    EXPECT_FALSE(view.shown());
    view.setVisible(true);
    EXPECT_TRUE(view.shown());
    view.detach();
    EXPECT_FALSE(view.shown());
    view.attach(*host);
    // Destroys the host while the view is attached; the view must notice without a call to
    // detach().
    host.reset();
    EXPECT_FALSE(view.attached()) << "the host is gone";
    EXPECT_FALSE(view.shown());
}

TEST(FakeWebView, CaptureIsTheViewPortInWholePixelsInThePagesColour)
{
    FakeWebView view;
    // Width and height are rounded by themselves, 300.2 to 300 and 199.6 to 200. Rounding the
    // edges would give another size: 10.4 to 10 and 310.6 to 311 make 301 wide, 20.6 to 21 and
    // 220.2 to 220 make 199 high.
    view.setViewPort(QRectF(10.4, 20.6, 300.2, 199.6));
    view.setPageColor(0x417A6B);
    const std::shared_ptr<platform::BitmapData> first = view.capture();
    view.setPageColor(0xD0B892);
    const std::shared_ptr<platform::BitmapData> second = view.capture();

    EXPECT_EQ(first->width(), 300);
    EXPECT_EQ(first->height(), 200);
    EXPECT_FALSE(first->transparent());
    EXPECT_EQ(first->getPixel(0, 0), 0x417A6Bu);
    EXPECT_EQ(first->getPixel(299, 199), 0x417A6Bu) << "a capture keeps its pixels";
    EXPECT_EQ(second->getPixel(150, 100), 0xD0B892u);
}

TEST_F(FakeWebViewTest, DisposedViewLoadsRunsAndReportsNothing)
{
    int completes = 0;
    auto complete = m_view.on(Event::COMPLETE, [&](Event&) { ++completes; });
    // Shows that the listener works while the view lives, so that the unchanged count at the end
    // can be put down to dispose().
    m_view.simulateComplete();
    ASSERT_EQ(completes, 1);

    m_view.dispose();
    m_view.loadUrl(QStringLiteral("file:///app/www/other.html"));
    m_view.loadUrl(QStringLiteral("javascript:go()"));
    m_view.runScript(QStringLiteral("go()"));
    m_view.simulateComplete();

    // A living view would follow this http address, as the fixture's listener allows it; a
    // disposed one refuses it and does not even report it.
    EXPECT_EQ(m_view.simulateLocationChange(QStringLiteral("http://127.0.0.1/")), LocationOutcome::Cancelled);
    EXPECT_TRUE(m_view.disposed());
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(m_changes.isEmpty());
    EXPECT_EQ(m_view.loadedUrls(), QStringList{startPage});
    EXPECT_TRUE(m_view.scripts().isEmpty());
    EXPECT_EQ(m_view.location(), startPage);
}

} // namespace
