#pragma once

#include "platform/display/Container.h"

namespace platform {
class Event;
}

namespace app {

// The document class: the app's root object on the stage. It makes the app context with every
// singleton, and ends it when it goes. Once it is on the stage it starts the facade and puts up the
// splash picture, which stays beneath every screen until the home screen removes it. Made with
// make<BrisloomP>() and added to the stage.
class BrisloomP : public platform::Container
{
public:
    BrisloomP() = default;
    ~BrisloomP() override;

protected:
    void init() override;

private:
    void onAddedToStage(platform::Event& event);
};

} // namespace app
