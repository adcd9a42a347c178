#pragma once

#include "platform/mvc/Mediator.h"

#include <memory>

namespace platform {
class Container;
}

namespace app {

class BottomBar;
class StageComponent;

// Puts the bottom bar on the home screen, just above the file drawer's strip.
class BottomMediator : public platform::Mediator
{
public:
    static inline const QString NAME = QStringLiteral("BottomMediator");

    explicit BottomMediator(const std::shared_ptr<StageComponent>& homeScreen);
    ~BottomMediator() override;

    // The home screen; held as a link up.
    std::shared_ptr<platform::Container> stage() const;

    std::shared_ptr<BottomBar> bottom;
};

} // namespace app
