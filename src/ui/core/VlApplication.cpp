/*
 * Sets a container up as the application's root, registering it with the system manager once its
 * content pane exists.
 */
#include "ui/core/VlApplication.h"

#include "ui/managers/VlSystemManager.h"

namespace ui {

VlApplication::VlApplication() = default;

VlApplication::~VlApplication() = default;

void VlApplication::initialize()
{
    VlContainer::initialize();
    VlSystemManager::instance().setRoot(std::static_pointer_cast<platform::Container>(shared_from_this()));
}

} // namespace ui
