#include "platform/web/FakeWebView.h"

#include <QImage>

namespace platform {

LocationOutcome FakeWebView::simulateLocationChange(const QString& location)
{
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
    deliverScriptResult(done, QVariant());
}

void FakeWebView::paintViewPort(QImage& image)
{
    image.fill(QColor::fromRgb(m_pageColor));
}

} // namespace platform
