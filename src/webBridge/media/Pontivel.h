#pragma once

#include "platform/display/Bitmap.h"
#include "webBridge/media/PontivelExternal.h"

#include <QRectF>
#include <QString>
#include <memory>

namespace platform {
class LocationChangeEvent;
class WebView;
} // namespace platform

namespace webBridge {

// Whether the wrapper follows its place in the display tree at every frame.
enum class AutoUpdates { On, Off };

// Puts one native web view into the display tree. The view is drawn above everything else, in a view
// port in stage pixels: the wrapper stands where the page should appear, places the view port at its
// own origin on the stage, and attaches the view to the stage (shows it) or detaches it as its
// visibility says. It loads the pages of the working folder, offers the bridge's call and addCallback,
// and reports the bridge's built-in callbacks as PontivelEvents. PontivelDisk::initialize() has run
// before one is made.
//
// Every location change of the view goes by the bridge's rules: a page's message is run, but only
// while the view shows a page of the working folder; a local link is loaded in its place, if it leads
// to a file inside its folder; a page of the working folder may be followed; everything else is
// cancelled, the web included.
//
// "complete" and "error" of the view's page loads are sent again from the wrapper.
class Pontivel : public platform::Bitmap
{
public:
    explicit Pontivel(unsigned xpos = 0, unsigned ypos = 0, unsigned w = 400, unsigned h = 400,
                      AutoUpdates autoUpdateProps = AutoUpdates::On);
    ~Pontivel() override;

    platform::WebView& view() const { return *_view; }

    // Loads the file of an "applink:/" or "doclink:/" link; false, loading nothing, when it leads out
    // of its folder. Throws platform::Error for a text in neither form.
    bool loadLocalURL(const QString& url);
    void loadURL(const QString& url);

    void call(const QString& functionName, PontivelExternal::Callback callback = {},
              const PontivelExternal::Arguments& arguments = {});
    void addCallback(const QString& name, PontivelExternal::Callback callback);

    // The wrapper's own flag, not the display object's: the view is attached while it is set and no
    // snapshot stands in for the view; the wrapper's own bitmap shows only while a snapshot does.
    bool visible() const { return _visible; }
    void setVisible(bool visible);
    bool snapShotVisible() const { return _snapShotVisible; }
    void setSnapShotVisible(bool visible);

    // Move the wrapper and the view port with it.
    void setX(double x);
    void setY(double y);
    void setSize(unsigned w, unsigned h);
    const QRectF& viewPort() const;
    void setViewPort(const QRectF& viewPort);

    // Draws the view port into the wrapper's own bitmap; ON_GET_SNAPSHOT follows at the next frame.
    void getSnapShot();

protected:
    void init() override;

private:
    void enterBuiltInCallbacks();
    void onLocationChanging(platform::LocationChangeEvent& event);
    void onPageLoad(platform::Event& event);
    void onAddedToStage(platform::Event& event);
    void onRemovedFromStage(platform::Event& event);
    void onEnterFrame(platform::Event& event);
    void onSnapshotFrame(platform::Event& event);
    // The visibility table.
    void applyVisibility();
    void attachView();
    void detachView();
    void placeViewPort();
    // On the stage with every container above it visible.
    bool shownInTree() const;

    std::unique_ptr<platform::WebView> _view;
    std::unique_ptr<PontivelExternal> m_external;
    QRectF m_initialViewPort;
    AutoUpdates m_autoUpdates;
    bool _visible = true;
    bool _snapShotVisible = false;
    bool m_reachedStage = false;
};

} // namespace webBridge
