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
    struct LoadedString
    {
        QString text;
        QString mimeType;
        QString base;
    };

    QString location() const override { return m_location; }
    QString title() const override { return m_title; }
    bool canGoHistory(HistoryStep step) const override
    {
        return step == HistoryStep::Back ? m_canGoBack : m_canGoForward;
    }

    // The pages loadUrl() went to and the scripts run (by runScript() or a script address), in order.
    const QStringList& loadedUrls() const { return m_loadedUrls; }
    const QStringList& scripts() const { return m_scripts; }
    // The texts loadString() showed, in order; the view's location becomes the base.
    const QList<LoadedString>& strings() const { return m_strings; }
    // History steps, reloads, stops and focus requests, in order, as "back", "forward", "reload",
    // "stop", "focus none", "focus top" or "focus bottom".
    const QStringList& requests() const { return m_requests; }

    void setTitle(const QString& title) { m_title = title; }
    void setHistory(bool canGoBack, bool canGoForward)
    {
        m_canGoBack = canGoBack;
        m_canGoForward = canGoForward;
    }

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
    void showContent(const QByteArray& content, const QString& mimeType, const QUrl& base) override;
    void stepHistory(HistoryStep step) override;
    void reloadPage() override { m_requests.append(QStringLiteral("reload")); }
    void stopLoading() override { m_requests.append(QStringLiteral("stop")); }
    void takeFocus(FocusDirection direction) override;
    void paintViewPort(QImage& image) override;
    void release() override {}

private:
    QString m_location;
    QStringList m_loadedUrls;
    QStringList m_scripts;
    QList<LoadedString> m_strings;
    QStringList m_requests;
    QString m_title;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    quint32 m_pageColor = 0xFFFFFF;
};

} // namespace platform
