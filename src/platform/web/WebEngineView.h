#pragma once

#include "platform/web/WebView.h"

#include <QPointer>
#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace platform {

class WebEnginePage;

// The web view on Qt WebEngine: a QWebEngineView made a child of the host widget while attached.
// WebEngineSetup::prepare() must have run before the application object was made; platform::Error
// otherwise.
class WebEngineView : public WebView
{
public:
    WebEngineView();
    ~WebEngineView() override;

    QString location() const override;
    QString title() const override;
    bool canGoHistory(HistoryStep step) const override;

protected:
    void placementChanged() override;
    void navigate(const QUrl& url) override;
    void evaluate(const QString& script, ScriptResult done) override;
    void showContent(const QByteArray& content, const QString& mimeType, const QUrl& base) override;
    void stepHistory(HistoryStep step) override;
    void reloadPage() override;
    void stopLoading() override;
    void takeFocus(FocusDirection direction) override;
    void paintViewPort(QImage& image) override;
    void release() override;

private:
    // The app's load stays pending until its listeners have heard how it ended.
    void trackLoad(const QUrl& url);
    void loadingChanged(const QWebEngineLoadingInfo& info);

    std::unique_ptr<WebEnginePage> m_page;
    // A host that is destroyed while the view is attached takes the view with it.
    QPointer<QWebEngineView> m_view;
    // Alive from the app's load until its listeners hear how it ended.
    std::shared_ptr<char> m_loading;
};

} // namespace platform
