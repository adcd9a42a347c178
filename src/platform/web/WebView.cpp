/*
 * Holds what web views share whatever their engine: placement, address rules, events and disposal.
 * Public requests check for disposal, then pass to virtual methods such as navigate() and
 * evaluate(), which a subclass fills in. The subclass reports back through locationChanging(),
 * pageLoaded() and deliverScriptResult(), which turn engine activity into events and callbacks.
 * Once dispose() has run, requests do nothing and late reports are dropped.
 */
#include "platform/web/WebView.h"

#include "platform/core/Callback.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/WebEngineView.h"

#include <QImage>
#include <QStringList>

namespace platform {

namespace {

const QString scriptPrefix = QStringLiteral("javascript:");

WebView::Maker& maker()
{
    // Empty until setMaker() is called, and again if it is given an empty maker; create() then
    // makes a WebEngineView.
    static WebView::Maker chosen;
    return chosen;
}

} // namespace

WebView::WebView() = default;

WebView::~WebView() = default;

std::unique_ptr<WebView> WebView::create()
{
    if (maker())
        return maker()();
    return std::make_unique<WebEngineView>();
}

void WebView::setMaker(Maker chosen)
{
    maker() = std::move(chosen);
}

void WebView::setViewPort(const QRectF& stageRect)
{
    if (m_viewPort == stageRect)
        return;
    m_viewPort = stageRect;
    if (!m_disposed)
        placementChanged();
}

void WebView::attach(QWidget& host)
{
    if (m_host == &host)
        return;
    m_host = &host;
    if (!m_disposed)
        placementChanged();
}

void WebView::detach()
{
    if (!m_host)
        return;
    m_host = nullptr;
    if (!m_disposed)
        placementChanged();
}

void WebView::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (!m_disposed)
        placementChanged();
}

void WebView::loadUrl(const QString& url)
{
    if (m_disposed)
        return;
    if (url.startsWith(scriptPrefix, Qt::CaseInsensitive)) {
        // The script is percent-decoded first: javascript:f(%22a%22) runs f("a"). No callback is
        // passed, so its result goes nowhere.
        runScript(QUrl::fromPercentEncoding(url.mid(scriptPrefix.size()).toUtf8()));
        return;
    }
    const QUrl address(url);
    if (isCustomScheme(address)) {
        // Listeners hear of the address but nothing loads. The outcome can be ignored, as it is
        // Cancelled for every custom scheme.
        locationChanging(url);
        return;
    }
    navigate(address);
}

void WebView::loadString(const QString& text, const QString& mimeType, const QUrl& base)
{
    if (!m_disposed)
        showContent(text.toUtf8(), mimeType + QStringLiteral(";charset=UTF-8"), base);
}

void WebView::goHistory(HistoryStep step)
{
    if (!m_disposed)
        stepHistory(step);
}

void WebView::reload()
{
    if (!m_disposed)
        reloadPage();
}

void WebView::stop()
{
    if (!m_disposed)
        stopLoading();
}

void WebView::assignFocus(FocusDirection direction)
{
    if (!m_disposed)
        takeFocus(direction);
}

void WebView::runScript(const QString& script, ScriptResult done)
{
    if (!m_disposed)
        evaluate(script, std::move(done));
}

std::shared_ptr<BitmapData> WebView::capture()
{
    // A disposed view still gives a bitmap of the view port's size, left unpainted.
    const QRect pixels = viewPortPixels();
    auto bitmap = std::make_shared<BitmapData>(pixels.width(), pixels.height(), Transparency::Opaque);
    if (!m_disposed)
        bitmap->edit([this](QImage& image) { paintViewPort(image); });
    return bitmap;
}

void WebView::dispose()
{
    if (m_disposed)
        return;
    // Set before release(), so that whatever the engine reports while it is torn down finds the
    // view disposed, and a nested dispose() returns at once.
    m_disposed = true;
    release();
}

// A width of 10.2 gives 10 both at x 0 and at x 0.4; rounding the right edge instead would turn
// 10.6 into 11 and widen the second by a pixel.
QRect WebView::viewPortPixels() const
{
    // Rounded corner by corner would let the size wobble with the position.
    return QRect(qRound(m_viewPort.x()), qRound(m_viewPort.y()), qRound(m_viewPort.width()),
                 qRound(m_viewPort.height()));
}

bool WebView::isCustomScheme(const QUrl& url)
{
    static const QStringList pageSchemes = {QStringLiteral("file"), QStringLiteral("http"),
                                            QStringLiteral("https"), QStringLiteral("about"),
                                            QStringLiteral("data")};
    const QString scheme = url.scheme();
    // An address without a scheme, such as page.html, is not custom.
    return !scheme.isEmpty() && !pageSchemes.contains(scheme, Qt::CaseInsensitive);
}

LocationOutcome WebView::locationChanging(const QString& location)
{
    if (m_disposed)
        return LocationOutcome::Cancelled;
    const bool custom = isCustomScheme(QUrl(location));
    LocationChangeEvent event(LocationChangeEvent::LOCATION_CHANGING, location);
    // A listener may destroy the view: nothing below touches it.
    runGuarded([&] { dispatchEvent(event); });
    return custom || event.isDefaultPrevented() ? LocationOutcome::Cancelled : LocationOutcome::Followed;
}

void WebView::pageLoaded(LoadResult result)
{
    if (m_disposed)
        return;
    Event event(result == LoadResult::Succeeded ? Event::COMPLETE : LOAD_ERROR);
    runGuarded([&] { dispatchEvent(event); });
}

void WebView::deliverScriptResult(const ScriptResult& done, const QVariant& result)
{
    if (!done)
        return;
    // Delivery is put off even when the result is already there. The view may be disposed of in
    // the meantime, so that is checked again when the call comes.
    callSoon(Callback<void()>(this, [this, done, result] {
        if (!m_disposed)
            done(result);
    }));
}

} // namespace platform
