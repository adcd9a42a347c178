#pragma once

#include "phone/ui/PhDragCanvas.h"

namespace app {

// The file drawer at the top of the home screen. For now it only opens the remembered note file when
// it reaches the stage, and offers the login.
class FileBrow : public phone::PhDragCanvas
{
public:
    FileBrow();
    ~FileBrow() override;

    // The login window, as the drawer's own button opens it.
    void userLogin();

protected:
    void initStage(platform::Event& e) override;
};

} // namespace app
