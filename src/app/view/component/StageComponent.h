#pragma once

#include "phone/screen/ScreenCanvas.h"

namespace app {

// The home screen: the bottom page of the screen history, built without a skin or an effect. List mode
// follows its transitions.
class StageComponent : public phone::ScreenCanvas
{
public:
    StageComponent();
    ~StageComponent() override;
};

} // namespace app
