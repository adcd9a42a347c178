#include "driver/AppStage.h"

#include "platform/core/Make.h"
#include "platform/display/Stage.h"

namespace driver {

std::shared_ptr<platform::Stage> makeAppStage()
{
    return platform::make<platform::Stage>();
}

} // namespace driver
