#pragma once

#include "platform/display/Stage.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "ui/managers/VlPopUpManager.h"
#include "ui/managers/VlSystemManager.h"
#include "ui/managers/VlToolTipManager.h"

#include <memory>

// A headless stage and fresh toolkit managers, dropped again before the leak check.
class ManagerFixture : public HeadlessStageFixture
{
protected:
    ManagerFixture() { resetApp(); }
    ~ManagerFixture() override { resetApp(); }

    std::shared_ptr<platform::Container> stageRoot()
    {
        return std::static_pointer_cast<platform::Container>(stage().shared_from_this());
    }
};
