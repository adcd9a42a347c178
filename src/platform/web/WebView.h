#pragma once

#include "platform/core/EventDispatcher.h"

#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QImage;

namespace platform {

class BitmapData;

enum class LocationOutcome { Followed, Cancelled };
enum class LoadResult { Succeeded, Failed };

// A native web view. It is not part of the display tree: while it is attached to the stage's host
// widget and visible, it is drawn above all other content, in its view port, a rectangle in stage
// pixels (the host shows one stage pixel per widget pixel). It loads and shows its page while detached
// too.
//
// Events, all from the event loop: LocationChangeEvent::LOCATION_CHANGING before the page goes
// elsewhere (a link, a script, a redirect); the app's own loadUrl() asks no one. A listener that
// prevents it keeps the page where it is. An address of a custom scheme (anything but file, http,
// https, about and data) is how a page talks to the app: it is reported the same way and never
// followed, whatever the listeners do, and never handed to the desktop's URL opener.
// Event::COMPLETE when a page has loaded, LOAD_ERROR when it could not be loaded.
//
// After dispose() the view shows nothing, sends nothing and every call is harmless.
class WebView : public EventDispatcher
{
public:
    static inline const QString LOAD_ERROR = QStringLiteral("error");

    using ScriptResult = std::function<void(const QVariant& result)>;
    using Maker = std::function<std::unique_ptr<WebView>()>;

    ~WebView() override;

    // A new view of the engine in use: Qt WebEngine, unless a test chose another maker.
    static std::unique_ptr<WebView> create();
    // An empty maker goes back to Qt WebEngine.
    static void setMaker(Maker maker);

    void setViewPort(const QRectF& stageRect);
    const QRectF& viewPort() const { return m_viewPort; }

    // Shows the view over the host widget, above its other children, while visible.
    void attach(QWidget& host);
    void detach();
    bool attached() const { return !m_host.isNull(); }
    void setVisible(bool visible);
    bool visible() const { return m_visible; }
    // Attached and visible: on screen.
    bool shown() const { return attached() && m_visible; }

    // A file or http(s) address loads a page. A script address ("javascript:" and the script,
    // percent-encoded) runs the script in the current page instead, as a browser does. An address of a
    // custom scheme is reported as a location change and goes nowhere.
    void loadUrl(const QString& url);
    // Runs a script in the current page; the result (the value of its last statement, an invalid
    // QVariant for none) arrives later.
    void runScript(const QString& script, ScriptResult done = {});
    // The address of the page shown, percent-encoded; empty before the first load.
    virtual QString location() const = 0;

    // The view port's pixels as the view shows them now (white where it has not drawn yet), in a new
    // opaque bitmap of the view port's size. The view port must be at least one pixel wide and high.
    std::shared_ptr<BitmapData> capture();

    void dispose();
    bool disposed() const { return m_disposed; }

protected:
    WebView();

    // The host to show in, null while detached.
    QWidget* host() const { return m_host.data(); }
    // The view port in whole widget pixels.
    QRect viewPortPixels() const;
    static bool isCustomScheme(const QUrl& url);

    // Backends: the host, the visibility or the view port changed.
    virtual void placementChanged() = 0;
    virtual void navigate(const QUrl& url) = 0;
    virtual void evaluate(const QString& script, ScriptResult done) = 0;
    // Paints what the view shows into an image of the view port's size.
    virtual void paintViewPort(QImage& image) = 0;
    // Lets the engine go; called once.
    virtual void release() = 0;

    // Asks the listeners whether the page may go to the location.
    LocationOutcome locationChanging(const QString& location);
    void pageLoaded(LoadResult result);
    // Hands a script's result to its callback later, unless the view has been disposed or destroyed.
    void deliverScriptResult(const ScriptResult& done, const QVariant& result);

private:
    QRectF m_viewPort;
    QPointer<QWidget> m_host;
    bool m_visible = true;
    bool m_disposed = false;
};

} // namespace platform
