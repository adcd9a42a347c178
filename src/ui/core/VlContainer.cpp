/*
 * Builds the content pane during initialization and keeps it both as a child and in a typed field
 * for contentPane().
 */
#include "ui/core/VlContainer.h"

#include "ui/core/VlContentPane.h"

namespace ui {

VlContainer::VlContainer() = default;

VlContainer::~VlContainer() = default;

void VlContainer::initialize()
{
    VlComponent::initialize();
    setConcernChildLayout(true);
    _contentPane = addChild(platform::make<VlContentPane>());
}

std::shared_ptr<VlComponent> VlContainer::contentPane() const
{
    return _contentPane;
}

} // namespace ui
