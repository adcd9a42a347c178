#include "driver/AppStage.h"

#include "app/BrisloomP.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"

namespace driver {

std::shared_ptr<platform::Stage> makeAppStage()
{
    // Timers wait for the script from the first one on (the splash's delay among them).
    platform::Clock::useVirtual();
    auto stage = platform::make<platform::Stage>();
    stage->setSize(480, 800);
    stage->addChild(platform::make<app::BrisloomP>());
    return stage;
}

} // namespace driver
