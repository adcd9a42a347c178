/*
 * Gives manager tests a stage and a clean set of shared managers, resetting them in both
 * constructor and destructor.
 */
#pragma once

#include "platform/display/Stage.h"
#include "support/HeadlessStageFixture.h"
#include "ui/managers/VlPopUpManager.h"
#include "ui/managers/VlSystemManager.h"
#include "ui/managers/VlToolTipManager.h"

#include <memory>

// A headless stage and fresh toolkit managers, dropped again before the leak check.
class ManagerFixture : public HeadlessStageFixture
{
protected:
    // Done in the constructor, not in SetUp(), so a derived fixture's constructor can already
    // subscribe to a fresh manager.
    ManagerFixture() { resetManagers(); }
    ~ManagerFixture() override { resetManagers(); }

    std::shared_ptr<platform::Container> stageRoot()
    {
        return std::static_pointer_cast<platform::Container>(stage().shared_from_this());
    }

private:
    static void resetManagers()
    {
        ui::VlToolTipManager::resetForTests();
        ui::VlPopUpManager::resetForTests();
        ui::VlSystemManager::resetForTests();
    }
};
