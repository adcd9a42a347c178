/*
 * Wraps a native web view in a bitmap display object, since the native view is no part of the
 * display list. Position and visibility are therefore carried over by hand, and the object's own
 * bitmap shows a captured picture when the native view must give way. Page and app talk through
 * m_external: a message from the page arrives as an attempted change of location, which is
 * stopped, read and passed on. init() must run before the other methods, as it creates both the
 * view and m_external.
 */
#include "webBridge/media/Pontivel.h"

#include "platform/core/Trace.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewHost.h"
#include "webBridge/media/PontivelDisk.h"
#include "webBridge/media/PontivelEvent.h"

namespace webBridge {

using platform::Event;
using platform::Value;

// Only keeps the values; init() applies them once the view exists.
Pontivel::Pontivel(unsigned xpos, unsigned ypos, unsigned w, unsigned h, AutoUpdates autoUpdateProps)
    : m_initialViewPort(xpos, ypos, w, h), m_autoUpdates(autoUpdateProps)
{
}

Pontivel::~Pontivel() = default;

void Pontivel::init()
{
    Bitmap::init();
    _view = platform::WebView::create();
    // The size alone: the position needs stage coordinates, which setX() and setY() work out
    // below.
    _view->setViewPort(QRectF(0, 0, m_initialViewPort.width(), m_initialViewPort.height()));
    // Nothing is attached before the visibility says so.
    _view->setVisible(false);
    // Must exist before the built-in callbacks are entered, because addCallback() hands them to
    // it. It reaches the page through loadURL().
    m_external = std::make_unique<PontivelExternal>([this](const QString& url) { loadURL(url); });
    enterBuiltInCallbacks();
    _view->addEventListener(platform::LocationChangeEvent::LOCATION_CHANGING, this,
                            &Pontivel::onLocationChanging);
    _view->addEventListener(Event::COMPLETE, this, &Pontivel::onPageLoad);
    _view->addEventListener(platform::WebView::LOAD_ERROR, this, &Pontivel::onPageLoad);
    // Through the overrides, so the native view port moves along with the bitmap.
    setX(m_initialViewPort.x());
    setY(m_initialViewPort.y());
    setSize(unsigned(m_initialViewPort.width()), unsigned(m_initialViewPort.height()));
    // The own bitmap shows only in place of the view.
    Bitmap::setVisible(false);
    addEventListener(Event::ADDED_TO_STAGE, this, &Pontivel::onAddedToStage);
}

void Pontivel::enterBuiltInCallbacks()
{
    // The page gets its folders and the cached extensions as one record, put together at each call
    // so that it holds the current values.
    addCallback(QStringLiteral("___getFilePaths"), [](const PontivelExternal::Arguments&) {
        Value record = Value::object();
        record.set(QStringLiteral("rootPath"), PontivelDisk::getRootPath());
        record.set(QStringLiteral("sourcePath"), PontivelDisk::getSourceRootPath());
        record.set(QStringLiteral("docsPath"),
                   platform::Paths::toFileUrl(platform::Folders::documentsFolder()));
        Value extensions = Value::array();
        for (const QString& extension : PontivelDisk::getCachedExtensions())
            extensions.push(extension);
        record.set(QStringLiteral("extensions"), extensions);
        return record;
    });
    addCallback(QStringLiteral("___onDeviceReady"), [this](const PontivelExternal::Arguments&) {
        dispatchEvent(PontivelEvent(PontivelEvent::DEVICE_READY));
        return Value();
    });
    // The event carries the page's first argument, or null when it sent none.
    addCallback(QStringLiteral("___onDomReady"), [this](const PontivelExternal::Arguments& arguments) {
        dispatchEvent(
            PontivelEvent(PontivelEvent::DOM_LOADED, arguments.empty() ? Value::null() : arguments.front()));
        return Value();
    });
}

// False means that the link has no path in its folder and nothing was loaded. True says only that
// the load was asked for; its outcome comes as the view's complete or error event.
bool Pontivel::loadLocalURL(const QString& url)
{
    const std::optional<QString> path = PontivelDisk::getFilePath(url);
    if (!path) {
        platform::trace(QStringLiteral("Pontivel: a local link that leads out of its folder was not loaded"));
        return false;
    }
    _view->loadUrl(platform::Paths::toFileUrl(*path));
    return true;
}

void Pontivel::loadURL(const QString& url)
{
    _view->loadUrl(url);
}

void Pontivel::call(const QString& functionName, PontivelExternal::Callback callback,
                    const PontivelExternal::Arguments& arguments)
{
    m_external->call(functionName, std::move(callback), arguments);
}

void Pontivel::addCallback(const QString& name, PontivelExternal::Callback callback)
{
    m_external->addCallback(name, std::move(callback));
}

// Sorts each attempted location into one of four kinds. Only the last kind may go ahead as a
// navigation; the others are prevented, so the current page stays while they are handled.
void Pontivel::onLocationChanging(platform::LocationChangeEvent& event)
{
    const PontivelExternal::LocationReading reading =
        PontivelExternal::readLocation(event.location(), PontivelDisk::SENDING_PROTOCOL());
    switch (reading.kind) {
    case PontivelExternal::LocationKind::Message:
        // Prevented before the message is parsed, as its location is a carrier for text and no
        // page to go to.
        event.preventDefault();
        // Only the app's own pages talk to it.
        if (PontivelDisk::isInWorkingFolder(_view->location()))
            m_external->parseCallBack(reading.text);
        else
            platform::trace(
                QStringLiteral("Pontivel: a message of a page outside the working folder was dropped"));
        return;
    case PontivelExternal::LocationKind::LocalLink:
        // The link is replaced by a load of the file it stands for, after loadLocalURL() has
        // checked its path.
        event.preventDefault();
        loadLocalURL(reading.text);
        return;
    case PontivelExternal::LocationKind::Dropped:
        event.preventDefault();
        return;
    case PontivelExternal::LocationKind::Other:
        // Ordinary navigation is held to the working folder.
        if (!PontivelDisk::isInWorkingFolder(event.location()))
            event.preventDefault();
        return;
    }
}

void Pontivel::onPageLoad(Event& event)
{
    // A new event of the same type, sent by this object, so listeners need not know the inner
    // view.
    dispatchEvent(Event(event.type()));
}

void Pontivel::setVisible(bool visible)
{
    _visible = visible;
    applyVisibility();
}

void Pontivel::setSnapShotVisible(bool visible)
{
    _snapShotVisible = visible;
    applyVisibility();
}

void Pontivel::applyVisibility()
{
    // At most one of the two shows. Visible with the snapshot flag gives the bitmap, visible
    // without it the native view, and not visible neither, whatever the flag says.
    const bool snapshot = _visible && _snapShotVisible;
    Bitmap::setVisible(snapshot);
    if (_visible && !snapshot)
        attachView();
    else
        detachView();
}

void Pontivel::attachView()
{
    // The stage kept by PontivelDisk, not this object's own, so the search for a window does not
    // depend on being in the display list.
    const std::shared_ptr<platform::Stage> stage = PontivelDisk::stage();
    QWidget* const host = stage ? platform::WebViewHost::of(*stage) : nullptr;
    if (!host) {
        platform::trace(QStringLiteral("Pontivel: no window shows the stage; the page stays hidden"));
        return;
    }
    _view->attach(*host);
    _view->setVisible(true);
}

void Pontivel::detachView()
{
    // Hidden but not taken from its host.
    _view->setVisible(false);
}

void Pontivel::setX(double x)
{
    // The base moves first, because placeViewPort() reads the new position back through
    // localToGlobal().
    Bitmap::setX(x);
    placeViewPort();
}

void Pontivel::setY(double y)
{
    Bitmap::setY(y);
    placeViewPort();
}

void Pontivel::setSize(unsigned w, unsigned h)
{
    // Changes the size only; the corner stays where placeViewPort() put it.
    QRectF port = _view->viewPort();
    port.setSize(QSizeF(w, h));
    _view->setViewPort(port);
}

const QRectF& Pontivel::viewPort() const
{
    return _view->viewPort();
}

void Pontivel::setViewPort(const QRectF& viewPort)
{
    // Taken as given, in the native view's coordinates. The next setX() or setY() moves the corner
    // again but keeps this size.
    _view->setViewPort(viewPort);
}

void Pontivel::placeViewPort()
{
    QRectF port = _view->viewPort();
    // The native view knows nothing of parents, so it needs the global corner: x 10 in an unscaled
    // parent at x 100 gives 110.
    port.moveTopLeft(localToGlobal(QPointF(0, 0)));
    _view->setViewPort(port);
}

void Pontivel::onAddedToStage(Event&)
{
    if (m_reachedStage)
        return;
    m_reachedStage = true;
    removeEventListener(Event::ADDED_TO_STAGE, this, &Pontivel::onAddedToStage);
    if (_visible)
        attachView();
    // Placed again, since the parents' offsets were not known while the object was detached.
    placeViewPort();
    // Only this mode follows the parents frame by frame; otherwise the owner switches the
    // visibility itself.
    if (m_autoUpdates == AutoUpdates::On) {
        addEventListener(Event::ENTER_FRAME, this, &Pontivel::onEnterFrame);
        addEventListener(Event::REMOVED_FROM_STAGE, this, &Pontivel::onRemovedFromStage);
    }
}

void Pontivel::onRemovedFromStage(Event&)
{
    detachView();
    removeEventListener(Event::ENTER_FRAME, this, &Pontivel::onEnterFrame);
    removeEventListener(Event::REMOVED_FROM_STAGE, this, &Pontivel::onRemovedFromStage);
}

void Pontivel::onEnterFrame(Event&)
{
    // A hidden parent does not hide a native view, so the parents are asked anew each frame.
    if (shownInTree())
        applyVisibility();
    else
        detachView();
}

bool Pontivel::shownInTree() const
{
    // Tests the stage and the parents only; the object's own flag is left to applyVisibility().
    if (!stage())
        return false;
    for (const platform::Container* above = parent(); above; above = above->parent()) {
        if (!above->visible())
            return false;
    }
    return true;
}

void Pontivel::getSnapShot()
{
    // Fills the own bitmap without showing it, which takes setSnapShotVisible(true). The event
    // follows at the next frame, so a listener added right after this call still hears it.
    setBitmapData(_view->capture());
    addEventListener(Event::ENTER_FRAME, this, &Pontivel::onSnapshotFrame);
}

void Pontivel::onSnapshotFrame(Event&)
{
    // One event per request: without this it would be sent again every frame.
    removeEventListener(Event::ENTER_FRAME, this, &Pontivel::onSnapshotFrame);
    dispatchEvent(PontivelEvent(PontivelEvent::ON_GET_SNAPSHOT));
}

} // namespace webBridge
