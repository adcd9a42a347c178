/*
 * Loads the list page into a web view, carries batches in and brings taps out. A list may be set
 * before or after the page is ready: the first batch is stored, and whichever of the two comes
 * second sends it. What the page reports arrives as one select event, whose text is either the
 * next-batch marker or passed on to the callback.
 */
#include "app/view/component/part/listMode/WebListPanel.h"

#include "app/data/GlobalFile.h"
#include "app/view/component/LoadedTip.h"
#include "platform/core/Make.h"
#include "webBridge/WebStageView.h"

namespace app {

using platform::Event;
using webBridge::WebStageView;

WebListPanel::WebListPanel(int width, int height, platform::Callback<void(const QString&)> callBack)
    : m_width(width), m_height(height), m_callBack(std::move(callBack))
{
}

WebListPanel::~WebListPanel() = default;

void WebListPanel::init()
{
    Container::init();
    if (const auto loadBar = GlobalFile::getInstance().loadBar())
        loadBar->show();
    _webList = platform::make<WebStageView>(
        WebStageView::Settings{m_width, m_height, m_width, m_height, QStringLiteral("planlist.html")});
    _webList->addEventListener(Event::COMPLETE, this, &WebListPanel::onWebComplete);
    _webList->addEventListener(WebStageView::SELECT, this, &WebListPanel::onWebSelect);
    _webList->addEventListener(WebStageView::LOAD_ERROR, this, &WebListPanel::onWebError);
    addChild(_webList);
}

void WebListPanel::onWebComplete(Event&)
{
    if (const auto loadBar = GlobalFile::getInstance().loadBar())
        loadBar->hide();
    m_ready = true;
    // Only the latest list counts: with batches A and then B set during loading, B alone is sent.
    if (m_firstBatch)
        _webList->callWeb(WebStageView::CALL_JS_FUNCTION, *m_firstBatch);
}

// A page that never comes must not leave the indicator turning over the screen.
void WebListPanel::onWebError(Event&)
{
    if (const auto loadBar = GlobalFile::getInstance().loadBar())
        loadBar->hide();
}

void WebListPanel::setData(const platform::Value& batch)
{
    // Kept even when the page is ready, so a page that completes again gets the current list.
    m_firstBatch = batch;
    if (m_ready)
        _webList->callWeb(WebStageView::CALL_JS_FUNCTION, batch);
}

void WebListPanel::pageData(const platform::Value& batch)
{
    // Not held back like a first batch, so it must follow readiness; a next-batch request from the
    // page proves that.
    _webList->callWeb(WebStageView::CALL_JS_FUNCTION_NEW, batch);
}

void WebListPanel::onWebSelect(Event&)
{
    const QString text = _webList->dataSelect();
    if (text == WebStageView::NEXT_BATCH)
        dispatchEvent(Event(Event::COMPLETE));
    else
        m_callBack(text);
}

} // namespace app
