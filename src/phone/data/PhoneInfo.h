#pragma once

#include "platform/core/ScopedConnection.h"

#include <memory>

namespace app {
class AppContext;
}
namespace platform {
class Container;
}

namespace phone {

// The screen size that the views lay themselves out by, and the screen layer that every screen and
// window adds itself to. The stage mediator stores the stage size here, then sets the layer; from
// then on every stage resize is written here too.
class PhoneInfo
{
public:
    static PhoneInfo& getInstance();

    // The layer; none until the stage mediator has set it. Held weakly: the stage owns it.
    std::shared_ptr<platform::Container> currentStage() const { return _currentStage.lock(); }
    // Follows the stage's resizes once the layer is on the stage, at once or when it arrives there.
    void setCurrentStage(const std::shared_ptr<platform::Container>& value);

    unsigned scrWidth = 720;
    unsigned scrHeight = 1080;

private:
    friend class app::AppContext;
    PhoneInfo() = default;

    void followStage();

    std::weak_ptr<platform::Container> _currentStage;
    platform::ScopedConnection m_arrival;
    platform::ScopedConnection m_resize;
};

} // namespace phone
