#pragma once

#include "ui/core/VlComponent.h"

#include <memory>

namespace ui {

class VlContentPane;

// A component that holds a content pane, made with it and kept for life as its child. The container
// is laid out again when a child first asks for a layout.
class VlContainer : public VlComponent
{
public:
    VlContainer();
    ~VlContainer() override;

    std::shared_ptr<VlComponent> contentPane() const;

protected:
    void initialize() override;

private:
    std::shared_ptr<VlContentPane> _contentPane;
};

} // namespace ui
