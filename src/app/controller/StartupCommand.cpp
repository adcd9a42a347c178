/*
 * Takes the stage from the notification and registers first the mediator, then the proxy.
 */
#include "app/controller/StartupCommand.h"

#include "app/model/LoadSkinProxy.h"
#include "app/view/StageMediator.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"

namespace app {

void StartupCommand::execute(const platform::Notification& note)
{
    // The cast needs this exact shared_ptr type; another body throws std::bad_any_cast.
    const auto stage = std::any_cast<std::shared_ptr<platform::Stage>>(note.body());
    facade().registerMediator(std::make_shared<StageMediator>(stage));
    facade().registerProxy(std::make_shared<LoadSkinProxy>());
}

} // namespace app
