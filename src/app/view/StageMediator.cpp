#include "app/view/StageMediator.h"

#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/model/VoName.h"
#include "app/view/component/help/StartImg.h"
#include "calendar/config/Global.h"
#include "platform/core/DelayedCall.h"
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
}

void StageMediator::onSkinLoadError(const QString& message)
{
    platform::trace(message);
    if (const auto splash = GlobalFile::getInstance().startImg())
        splash->showError(message);
    _quit = platform::callLater(ERROR_QUIT_DELAY, [] { platform::AppServices::quit(ERROR_EXIT_CODE); });
}

} // namespace app
