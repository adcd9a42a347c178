#include "app/view/StageMediator.h"

#include "_public/_device/DeviceApp.h"
#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/model/VoName.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/help/StartImg.h"
#include "app/view/component/user/User.h"
#include "calendar/config/Global.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/io/AppServices.h"

namespace app {

StageMediator::StageMediator(const std::shared_ptr<platform::Stage>& viewComponent)
    : Mediator(NAME, std::weak_ptr<platform::Stage>(viewComponent))
{
    ApplicationFacade::getInstance().setStage(viewComponent);
}

StageMediator::~StageMediator()
{
    _quit.cancel();
}

std::shared_ptr<platform::Stage> StageMediator::stage() const
{
    return std::any_cast<const std::weak_ptr<platform::Stage>&>(viewComponent()).lock();
}

QStringList StageMediator::listNotificationInterests() const
{
    return {VoName::SKIN_LOAD_COMPLETE, VoName::SKIN_LOAD_ERROR};
}

void StageMediator::handleNotification(const platform::Notification& note)
{
    if (note.name() == VoName::SKIN_LOAD_COMPLETE)
        onSkinLoadEnd();
    else if (note.name() == VoName::SKIN_LOAD_ERROR)
        onSkinLoadError(std::any_cast<QString>(note.body()));
}

void StageMediator::onSkinLoadEnd()
{
    calendar::Global::getInstance().useJieqi = true;
    recordSize();
    phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
    GlobalSet::getInstance().setScale(info.scrWidth);
    const auto s = stage();
    // Above the root object and its splash; the screen size follows the stage from now on.
    if (s)
        info.setCurrentStage(s->addChild(platform::make<platform::Container>()));
    // What the home screen does when it reaches the stage: the version text, the app state record,
    // the remembered user, the tip bar above the screens, then the note file, so that every change
    // has a file to go to and the tips of the open (a remembered file gone) reach the bar.
    GlobalFile& file = GlobalFile::getInstance();
    file.version = QStringLiteral("v") + pub::DeviceApp::getCurrentAppVersion();
    file.cacheFile().readCache();
    User::getInstance().restoreUser();
    if (s)
        phone::PhoneUI::setTipBar(s->addChild(platform::make<phone::PhTipBar>()));
    file.openRemembered();
}

void StageMediator::recordSize()
{
    const auto s = stage();
    if (!s)
        return;
    phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
    info.scrWidth = unsigned(s->stageWidth());
    info.scrHeight = unsigned(s->stageHeight());
}

void StageMediator::onSkinLoadError(const QString& message)
{
    platform::trace(message);
    if (const auto splash = GlobalFile::getInstance().startImg())
        splash->showError(message);
    _quit = platform::callLater(ERROR_QUIT_DELAY, [] { platform::AppServices::quit(ERROR_EXIT_CODE); });
}

} // namespace app
