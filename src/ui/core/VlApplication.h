#pragma once

#include "ui/core/VlContainer.h"

namespace ui {

// The root container of a toolkit application: it hands itself to the system manager when made, so
// that the manager's layers lie above the content it holds when it joins the stage.
class VlApplication : public VlContainer
{
public:
    VlApplication();
    ~VlApplication() override;

protected:
    void initialize() override;
};

} // namespace ui
