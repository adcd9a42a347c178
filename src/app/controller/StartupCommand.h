#pragma once

#include "platform/mvc/Command.h"

namespace app {

// Runs on "startup": the stage mediator first, so that it hears the end of the loading, then the
// proxy that loads the style sheets and skin libraries.
class StartupCommand : public platform::Command
{
public:
    // The body is the stage.
    void execute(const platform::Notification& note) override;
};

} // namespace app
