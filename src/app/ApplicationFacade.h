#pragma once

#include "platform/mvc/Facade.h"

#include <memory>

namespace platform {
class Stage;
}

namespace app {

// The app's facade: "startup" runs the start-up command.
class ApplicationFacade : public platform::Facade
{
public:
    static ApplicationFacade& getInstance();

    // Sends "startup" with the stage as its body.
    void startup(const std::shared_ptr<platform::Stage>& stage);

    // Set by the stage mediator; the host window owns the stage.
    std::shared_ptr<platform::Stage> stage() const { return _stage.lock(); }
    void setStage(const std::shared_ptr<platform::Stage>& stage) { _stage = stage; }

protected:
    void initializeController() override;

private:
    friend class platform::Facade;
    ApplicationFacade() = default;

    std::weak_ptr<platform::Stage> _stage;
};

} // namespace app
