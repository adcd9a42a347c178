/*
 * Runs the start-up loads as a chain of callbacks: each completion handler lets go of its own
 * source, moves _state on and starts the next load, so the order lies in which handler starts
 * which file. The last handler sets the calendar's switches and announces the end. A failure at
 * any step goes through fail, which starts nothing further.
 */
#include "app/model/LoadSkinProxy.h"

#include "_public/_net/FaceLibrary.h"
#include "_public/_net/GetCSS.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/LoadData.h"
#include "_public/_net/Skin.h"
#include "app/model/NetUrl.h"
#include "app/model/VoName.h"
#include "calendar/config/Debug.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "platform/core/Callback.h"
#include "platform/core/Event.h"
#include "platform/core/Trace.h"

namespace app {

namespace {

// The class that the calendar cannot do without; a sheet without it is not the calendar's sheet.
const QString CalendarTextClass = QStringLiteral("globalTextFormat");

} // namespace

LoadSkinProxy::LoadSkinProxy() : Proxy(NAME)
{
    calendar::GetCSS& css = calendar::GetCSS::getInstance();
    css.addEventListener(platform::Event::COMPLETE, this, &LoadSkinProxy::onCalendarCss);
    css.addEventListener(platform::Event::IO_ERROR, this, &LoadSkinProxy::onCalendarCssFailed);
    // A path that is already set is kept. The listeners go on first, so that no event of a load
    // started here can be missed.
    if (css.cssPath().isEmpty())
        css.setCssPath(NetUrl::getFile(NetUrl::CSS_PATH));
}

void LoadSkinProxy::onCalendarCss(platform::Event&)
{
    calendar::GetCSS& css = calendar::GetCSS::getInstance();
    // The style sheet holder is shared and lives on: with the listeners left in place, a later
    // load of the sheet would run this handler again and start the rest of the chain a second
    // time.
    css.removeAllListenersOf(this);
    // A finished load only proves that some text arrived, so a class is looked up before the chain
    // goes on.
    if (css.styleSheet().getStyle(CalendarTextClass).isEmpty()) {
        fail(css.cssPath(), QStringLiteral("%1: no class %2").arg(css.cssPath(), CalendarTextClass));
        return;
    }
    _state = State::ComponentStyleSheet;
    // Kept in a local and captured by value, since the failure callback may run after this method
    // has returned.
    const QString path = NetUrl::getFile(NetUrl::PH_COMPONENT_CSS);
    pub::LoadData::getInstance()->loadXML(
        path, pub::LoadData::TextHandler(platform::Callback(this, &LoadSkinProxy::onComponentCss)),
        pub::LoadData::CodePage::Keep, platform::Callback<void()>(this, [this, path] {
            calendar::Debug::traced({QStringLiteral("CSS加载失败")});
            fail(path, path + QStringLiteral(": cannot be read"));
        }));
}

void LoadSkinProxy::onCalendarCssFailed(platform::Event&)
{
    calendar::GetCSS& css = calendar::GetCSS::getInstance();
    css.removeAllListenersOf(this);
    // The holder has traced it.
    fail(css.cssPath());
}

void LoadSkinProxy::onComponentCss(const QString& text)
{
    // The shared sheet may hold classes already: the text alone tells whether it is a style sheet.
    platform::StyleSheet probe;
    probe.parseCSS(text);
    // Text that yields no class counts as damaged, an empty file included, and never reaches the
    // shared sheet.
    if (probe.styleNames().isEmpty()) {
        const QString path = NetUrl::getFile(NetUrl::PH_COMPONENT_CSS);
        fail(path, path + QStringLiteral(": no style class"));
        return;
    }
    pub::GetCSS::getInstance().styleSheet().parseCSS(text);
    _state = State::MainSkin;
    auto library = std::make_shared<pub::FaceLibrary>();
    pub::Skin::setFaceLibrary(library);
    // Listening comes before load, so that neither outcome is missed even if the library reports
    // at once.
    listenTo(*library, &LoadSkinProxy::onMainSkin);
    library->load(NetUrl::getFile(NetUrl::SKIN_MAIN_LIB));
}

void LoadSkinProxy::onMainSkin(platform::Event& event)
{
    // The library that finished is taken from the event, so no member has to remember it. The cast
    // holds because this handler is registered through listenTo alone, which takes only a
    // FaceLibrary.
    stopListening(static_cast<pub::FaceLibrary&>(*event.target()));
    _state = State::ComponentSkin;
    auto library = std::make_shared<pub::FaceLibrary>();
    listenTo(*library, &LoadSkinProxy::onComponentSkin);
    library->load(NetUrl::getFile(NetUrl::SKIN_COMPONENT_LIB));
    // In the search list while it still loads: a lookup meanwhile finds nothing there, no harm.
    pub::Skin::librarys().addLib(library);
}

void LoadSkinProxy::onComponentSkin(platform::Event& event)
{
    stopListening(static_cast<pub::FaceLibrary&>(*event.target()));
    calendar::Global& global = calendar::Global::getInstance();
    // The switches are set before the notification goes out, so that whoever builds screens on it
    // reads the final values.
    global.setUseAnimate(false);
    global.useMenu = true;
    global.setUseShare(false);
    global.autoID = true;
    global.setUsePW(true);
    global.setUseRemind(true);
    _state = State::Done;
    sendNotification(VoName::SKIN_LOAD_COMPLETE);
}

void LoadSkinProxy::onSkinFailed(platform::Event& event)
{
    // Serves both skin libraries; the event's target tells which one failed and so which path the
    // message names.
    auto& library = static_cast<pub::FaceLibrary&>(*event.target());
    stopListening(library);
    // The library has traced its error.
    fail(library.filePath());
}

void LoadSkinProxy::listenTo(pub::FaceLibrary& library, void (LoadSkinProxy::*completed)(platform::Event&))
{
    library.addEventListener(platform::Event::COMPLETE, this, completed);
    library.addEventListener(pub::FaceLibrary::ERROR, this, &LoadSkinProxy::onSkinFailed);
}

void LoadSkinProxy::stopListening(pub::FaceLibrary& library)
{
    library.removeAllListenersOf(this);
}

void LoadSkinProxy::fail(const QString& file, const QString& detail)
{
    // Set before the notification, so that a receiver asking state() already sees the failure.
    _state = State::Failed;
    // An empty detail skips only the trace; the notification is sent either way.
    if (!detail.isEmpty())
        platform::trace(QStringLiteral("start-up: ") + detail);
    sendNotification(VoName::SKIN_LOAD_ERROR,
                     QStringLiteral("启动失败：应用文件 %1 缺失或已损坏，请重新安装。").arg(file));
}

} // namespace app
