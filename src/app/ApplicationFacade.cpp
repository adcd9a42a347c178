/*
 * Links start-up to its command: startup() sends the stage as a notification, and the factory
 * registered in initializeController() makes the command that receives it.
 */
#include "app/ApplicationFacade.h"

#include "app/controller/StartupCommand.h"
#include "app/model/VoName.h"
#include "platform/display/Stage.h"

namespace app {

ApplicationFacade& ApplicationFacade::getInstance()
{
    return getInstanceAs<ApplicationFacade>();
}

void ApplicationFacade::startup(const std::shared_ptr<platform::Stage>& stage)
{
    sendNotification(VoName::STARTUP, stage);
}

void ApplicationFacade::initializeController()
{
    registerCommand(VoName::STARTUP, [] { return std::make_unique<StartupCommand>(); });
}

} // namespace app
