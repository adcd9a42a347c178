#include "platform/web/WebEngineView.h"

#include "platform/core/Callback.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Error.h"
#include "platform/io/PendingIo.h"
#include "platform/web/WebEnginePage.h"
#include "platform/web/WebEngineSetup.h"

#include <QImage>
#include <QPainter>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace platform {

WebEngineView::WebEngineView()
{
    if (!WebEngineSetup::prepared())
        throw Error(QStringLiteral("WebEngineView: WebEngineSetup::prepare() was not called before the "
                                   "application object was made"));
    // The page may outlive the view (see release()): its filter and its signal then reach nothing,
    // and every navigation is refused.
    m_page = std::make_unique<WebEnginePage>(
        [this, life = lifeToken()](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
            if (life.expired())
                return false;
            // The app's own loads are decided already.
            if (type == QWebEnginePage::NavigationTypeTyped)
                return !isCustomScheme(url);
            // The location is the main frame's; frames load what they like but custom schemes.
            if (!isMainFrame)
                return !isCustomScheme(url);
            return locationChanging(url.toString(QUrl::FullyEncoded)) == LocationOutcome::Followed;
        });
    QObject::connect(m_page.get(), &QWebEnginePage::loadingChanged, m_page.get(),
                     Callback(this, &WebEngineView::loadingChanged));
    m_view = new QWebEngineView;
    m_view->setPage(m_page.get());
    m_view->hide();
}

WebEngineView::~WebEngineView()
{
    dispose();
}

QString WebEngineView::location() const
{
    return m_page ? m_page->url().toString(QUrl::FullyEncoded) : QString();
}

QString WebEngineView::title() const
{
    return m_page ? m_page->title() : QString();
}

bool WebEngineView::canGoHistory(HistoryStep step) const
{
    if (!m_page)
        return false;
    const QWebEngineHistory* const history = m_page->history();
    return step == HistoryStep::Back ? history->canGoBack() : history->canGoForward();
}

void WebEngineView::placementChanged()
{
    if (!m_view)
        return;
    QWidget* const target = host();
    if (m_view->parentWidget() != target)
        m_view->setParent(target);
    m_view->setGeometry(viewPortPixels());
    m_view->setVisible(shown());
    if (shown())
        m_view->raise();
}

void WebEngineView::navigate(const QUrl& url)
{
    trackLoad(url);
    m_page->load(url);
}

void WebEngineView::trackLoad(const QUrl& url)
{
    m_loading = std::make_shared<char>();
    PendingIo::track(m_loading, QStringLiteral("web view load"), url.toString());
}

void WebEngineView::showContent(const QByteArray& content, const QString& mimeType, const QUrl& base)
{
    trackLoad(base);
    m_page->setContent(content, mimeType, base);
}

void WebEngineView::stepHistory(HistoryStep step)
{
    QWebEngineHistory* const history = m_page->history();
    step == HistoryStep::Back ? history->back() : history->forward();
}

void WebEngineView::reloadPage()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebEngineView::stopLoading()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineView::takeFocus(FocusDirection direction)
{
    if (!m_view)
        return;
    // The engine moves the focus to the page's first or last element for a tab or a back tab.
    static constexpr Qt::FocusReason reasons[] = {Qt::OtherFocusReason, Qt::TabFocusReason,
                                                  Qt::BacktabFocusReason};
    m_view->setFocus(reasons[int(direction)]);
}

void WebEngineView::evaluate(const QString& script, ScriptResult done)
{
    if (!done) {
        m_page->runJavaScript(script);
        return;
    }
    // The engine answers scripts still pending with nothing while it deletes the page; the delivery
    // drops those.
    m_page->runJavaScript(
        script, Callback<void(const QVariant&)>(this, [this, done = std::move(done)](const QVariant& result) {
            deliverScriptResult(done, result);
        }));
}

void WebEngineView::paintViewPort(QImage& image)
{
    if (!m_view)
        return;
    QPainter painter(&image);
    painter.drawPixmap(0, 0, m_view->grab());
}

void WebEngineView::release()
{
    m_loading.reset();
    if (m_page->asking()) {
        // A listener disposed of the view while the engine was asking about a navigation: the engine
        // goes on using the page when the question returns.
        if (m_view)
            m_view->deleteLater();
        m_page.release()->deleteLater();
        return;
    }
    delete m_view.data();
    m_page.reset();
}

void WebEngineView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    LoadResult result;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        result = LoadResult::Succeeded;
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // A custom scheme never loads: that refusal is ours, not the page's failure.
        if (isCustomScheme(info.url()))
            return;
        result = LoadResult::Failed;
        break;
    default:
        return;
    }
    // Listeners may dispose of the view: they hear of the load once the engine is done with it. The
    // load stays pending until they have.
    callSoon(Callback<void()>(this, [this, result, loading = std::move(m_loading)] { pageLoaded(result); }));
}

} // namespace platform
