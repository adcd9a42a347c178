/*
 * Runs a page's life as a chain of events: stage, prepared folder, loaded page, ready page, each
 * step removing the listener that started it. Failures from loading and from the timeout meet in
 * fail(). Afterwards callWeb() records the rows it sends, and CalledApp() checks the page's
 * answers against that record before it reports a selection. A snapshot can take the page's place
 * in the display list while the native view is hidden.
 */
#include "webBridge/WebStageView.h"

#include "_public/_utils/strUtil.h"
#include "platform/codec/UrlEscape.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/web/WebView.h"
#include "webBridge/media/Pontivel.h"
#include "webBridge/media/PontivelDisk.h"
#include "webBridge/media/PontivelDiskEvent.h"
#include "webBridge/media/PontivelEvent.h"

namespace webBridge {

using platform::Event;
using platform::Value;

WebStageView::WebStageView(Settings settings) : m_settings(std::move(settings)) {}

WebStageView::~WebStageView() = default;

void WebStageView::init()
{
    Container::init();
    addEventListener(Event::ADDED_TO_STAGE, this, &WebStageView::onAddedToStage);
}

void WebStageView::onAddedToStage(Event&)
{
    // One preparation per object: a later addition to the stage must not load the page again.
    removeEventListener(Event::ADDED_TO_STAGE, this, &WebStageView::onAddedToStage);
    // Registered before initialize(), so the end of parsing is caught even if it comes during that
    // call.
    PontivelDisk::addEventListener(PontivelDiskEvent::END_DISK_PARSING, this, &WebStageView::onDiskParsed);
    PontivelDisk::setCreateFile(true);
    PontivelDisk::setDebugMode(true);
    PontivelDisk::initialize(stage());
}

void WebStageView::onDiskParsed(Event&)
{
    PontivelDisk::removeEventListener(PontivelDiskEvent::END_DISK_PARSING, this, &WebStageView::onDiskParsed);
    // AutoUpdates::Off: the view does not watch its parents' visibility each frame, so hide() and
    // show() must switch it.
    _view = platform::make<Pontivel>(0u, 0u, unsigned(m_settings.htmlWid), unsigned(m_settings.htmlHid),
                                     AutoUpdates::Off);
    _view->addEventListener(PontivelEvent::DEVICE_READY, this, &WebStageView::onDeviceReady);
    _view->addEventListener(platform::WebView::LOAD_ERROR, this, &WebStageView::onLoadError);
    _view->addCallback(QStringLiteral("CalledApp"), [this](const PontivelExternal::Arguments& arguments) {
        CalledApp(arguments.empty() ? Value() : arguments.front());
        return Value();
    });
    // Started before the load, so that a load failing at once finds a timer to cancel. The life
    // token is tested before this object is touched, because the call may outlast it.
    m_readyTimeout = platform::callLater(kReadyTimeoutMs, [this, life = lifeToken()] {
        if (!life.expired())
            fail(QStringLiteral("the page did not report ready within 10 s"));
    });
    if (!_view->loadLocalURL(PontivelDisk::PROTOCOL_APP_LINK + m_settings.htmlUrl))
        fail(QStringLiteral("the page is not in the working folder"));
}

void WebStageView::onDeviceReady(Event&)
{
    _view->removeEventListener(PontivelEvent::DEVICE_READY, this, &WebStageView::onDeviceReady);
    _view->removeEventListener(platform::WebView::LOAD_ERROR, this, &WebStageView::onLoadError);
    m_readyTimeout.cancel();
    // Added only now, so an unready page never shows. m_failed is not consulted, which lets a late
    // ready through after an error.
    addChild(_view);
    dispatchEvent(Event(Event::COMPLETE));
}

void WebStageView::onLoadError(Event&)
{
    fail(QStringLiteral("the page could not be loaded"));
}

void WebStageView::fail(const QString& why)
{
    // Cancelled before the test, so the timer stops on every path. The flag then limits the object
    // to one error event, for example when a load error follows the timeout.
    m_readyTimeout.cancel();
    if (m_failed)
        return;
    m_failed = true;
    platform::trace(QStringLiteral("WebStageView: ") + why);
    dispatchEvent(Event(LOAD_ERROR));
}

void WebStageView::callWeb(const QString& callFun, const Value& value, PontivelExternal::Callback returnFun)
{
    if (!_view)
        return;
    // A first batch starts a new list, a further one extends it: uids 1 and 2, then 3, give {1, 2,
    // 3}; a new first batch with 9 leaves {9}.
    if (callFun == CALL_JS_FUNCTION)
        m_rows.clear();
    if (callFun == CALL_JS_FUNCTION || callFun == CALL_JS_FUNCTION_NEW) {
        const Value rows = value[QStringLiteral("arr")];
        for (qsizetype i = 0; i < rows.length(); ++i)
            m_rows.insert(rows.at(i)[QStringLiteral("uid")].toInt32());
    }
    // The rows are recorded before this call, so the page can name one of them as soon as it has
    // the list.
    _view->call(callFun, std::move(returnFun), {value});
}

// The next-batch text is tested first, as it needs no row. Other texts must survive the trip to a
// number and back: "007" reads as 7, is written as "7" and is refused even when row 7 is shown.
bool WebStageView::accepts(const Value& data) const
{
    if (!data.isString())
        return false;
    const QString& text = data.stringValue();
    if (text == NEXT_BATCH)
        return true;
    bool number = false;
    const int uid = text.toInt(&number);
    // Written as the app writes a uid, and one of the list on show.
    return number && QString::number(uid) == text && m_rows.contains(uid);
}

void WebStageView::CalledApp(const Value& data)
{
    if (!accepts(data)) {
        platform::trace(QStringLiteral("WebStageView: the page named no row of the list"));
        return;
    }
    // Each callback reports its own text, also when the next one comes before its time.
    platform::callLater(_clickWait, [this, life = lifeToken(), text = data.stringValue()] {
        if (life.expired())
            return;
        // Set before the event goes out, so a listener can read select() at once.
        _dataSelect = text;
        dispatchEvent(Event(SELECT));
    });
}

QString WebStageView::select() const
{
    // Decoded at each read; dataSelect() keeps the text as it came.
    return platform::UrlEscape::unescape(_dataSelect);
}

void WebStageView::hide(bool useBitmap)
{
    if (!_view)
        return;
    if (useBitmap)
        showBitmap();
    else
        _view->setVisible(false);
}

void WebStageView::showBitmap()
{
    if (!_view)
        return;
    removeSnapshot();
    // Starts as opaque white, so whatever the capture does not cover is white rather than
    // see-through.
    auto pixels = std::make_shared<platform::BitmapData>(m_settings.htmlWid, m_settings.htmlHid,
                                                         platform::Transparency::Opaque, 0xFFFFFFFF);
    const std::shared_ptr<platform::BitmapData> page = _view->view().capture();
    pixels->copyPixels(*page, page->rect(), QPoint(0, 0));
    m_snapshot = platform::make<platform::Bitmap>(pixels);
    // The pixels keep the view port's size and only the display is scaled: htmlWid 800 with bitWid
    // 400 shows the page at half width.
    m_snapshot->setWidth(m_settings.bitWid);
    m_snapshot->setHeight(m_settings.bitHid);
    addChild(m_snapshot);
    // Hidden last, after the capture is taken and its bitmap is in place.
    _view->setVisible(false);
}

void WebStageView::show()
{
    if (!_view)
        return;
    _view->setVisible(true);
    // Under the live page until it has drawn, then gone: a later hide must not uncover it.
    if (m_snapshot)
        addEventListener(Event::ENTER_FRAME, this, &WebStageView::onEnterFrame);
}

void WebStageView::onEnterFrame(Event&)
{
    removeSnapshot();
}

void WebStageView::removeSnapshot()
{
    // Also ends a removal that show() has left for the next frame; otherwise a snapshot taken
    // before that frame would be removed by it.
    removeEventListener(Event::ENTER_FRAME, this, &WebStageView::onEnterFrame);
    if (!m_snapshot)
        return;
    m_snapshot->bitmapData()->dispose();
    removeChild(*m_snapshot);
    m_snapshot.reset();
}

QString WebStageView::replaceStr(const QString& value)
{
    // Opening and closing quotes are not told apart: both ends of a quoted word get the same
    // entity.
    QString text = value;
    // "&" first, so that the entities made after it stay as they are.
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&ldquo;"))
        .replace(QLatin1Char('\''), QLatin1String("&lsquo;"));
    return pub::strUtil::clearLine(text);
}

} // namespace webBridge
