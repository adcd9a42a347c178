#pragma once

#include "platform/display/Container.h"

namespace app {

// The loading indicator on the stage; list mode shows it while the list page loads.
class LoadedTip : public platform::Container
{
public:
    LoadedTip();
    ~LoadedTip() override;

    void show();
    void hide();
};

} // namespace app
