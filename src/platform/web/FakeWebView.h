#pragma once

#include "platform/web/WebView.h"

#include <QStringList>

namespace platform {

// A web view with no engine, for unit tests: it records what it is asked to load and run, and a test
// plays the page's part (location changes, a finished load). Scripts answer nothing, later. Captures
// show the whole view port in one colour.
class FakeWebView : public WebView
{
public:
    QString location() const override { return m_location; }

    // The pages loadUrl() went to and the scripts run (by runScript() or a script address), in order.
    const QStringList& loadedUrls() const { return m_loadedUrls; }
    const QStringList& scripts() const { return m_scripts; }

    // The page asks to go to the location: the view follows unless a listener cancels it or the scheme
    // is custom.
    LocationOutcome simulateLocationChange(const QString& location);
    void simulateComplete() { pageLoaded(LoadResult::Succeeded); }
    // The page could not be loaded (missing, unreadable).
    void simulateLoadError() { pageLoaded(LoadResult::Failed); }

    // 0xRRGGBB of the captured pixels; white by default.
    void setPageColor(quint32 rgb) { m_pageColor = rgb; }

protected:
    void placementChanged() override {}
    void navigate(const QUrl& url) override;
    void evaluate(const QString& script, ScriptResult done) override;
    void paintViewPort(QImage& image) override;
    void release() override {}

private:
    QString m_location;
    QStringList m_loadedUrls;
    QStringList m_scripts;
    quint32 m_pageColor = 0xFFFFFF;
};

} // namespace platform
