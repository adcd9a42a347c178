/*
 * Stands in for a browser engine by noting requests and answering from memory: a load only moves
 * the stored location, and it ends when a test calls simulateComplete() or simulateLoadError().
 */
#include "platform/web/FakeWebView.h"

#include <QImage>

namespace platform {

LocationOutcome FakeWebView::simulateLocationChange(const QString& location)
{
    // Asks listeners as a real navigation would, before the location moves.
    const LocationOutcome outcome = locationChanging(location);
    if (outcome == LocationOutcome::Followed)
        m_location = location;
    return outcome;
}

void FakeWebView::navigate(const QUrl& url)
{
    m_location = url.toString(QUrl::FullyEncoded);
    m_loadedUrls.append(m_location);
}

void FakeWebView::evaluate(const QString& script, ScriptResult done)
{
    m_scripts.append(script);
    // The null result still goes through the delayed delivery, so done does not run inside this
    // call.
    deliverScriptResult(done, QVariant());
}

void FakeWebView::showContent(const QByteArray& content, const QString& mimeType, const QUrl& base)
{
    m_location = base.toString(QUrl::FullyEncoded);
    m_strings.append({QString::fromUtf8(content), mimeType, m_location});
}

void FakeWebView::stepHistory(HistoryStep step)
{
    m_requests.append(step == HistoryStep::Back ? QStringLiteral("back") : QStringLiteral("forward"));
}

void FakeWebView::takeFocus(FocusDirection direction)
{
    // Indexed by the enum's value, so the order must match FocusDirection's.
    static const QStringList names = {QStringLiteral("none"), QStringLiteral("top"),
                                      QStringLiteral("bottom")};
    m_requests.append(QStringLiteral("focus ") + names[int(direction)]);
}

void FakeWebView::paintViewPort(QImage& image)
{
    image.fill(QColor::fromRgb(m_pageColor));
}

} // namespace platform
