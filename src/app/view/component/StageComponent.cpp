#include "app/view/component/StageComponent.h"

namespace app {

StageComponent::StageComponent() : ScreenCanvas({}, {}, true) {}

StageComponent::~StageComponent() = default;

} // namespace app
