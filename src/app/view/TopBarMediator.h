#pragma once

#include "platform/mvc/Mediator.h"

#include <memory>

namespace platform {
class Container;
}

namespace app {

class StageComponent;
class TopBar;

// Puts the top bar on the home screen. Registered under the framework's default name; nothing looks
// it up.
class TopBarMediator : public platform::Mediator
{
public:
    static inline const QString NAME = QStringLiteral("Mediator");
    static inline const QString INSTALL_BTN = QStringLiteral("installBtn");

    explicit TopBarMediator(const std::shared_ptr<StageComponent>& homeScreen);
    ~TopBarMediator() override;

    // The home screen; held as a link up.
    std::shared_ptr<platform::Container> stage() const;

    QStringList listNotificationInterests() const override;
    // Nothing sends the one interest; it is left without effect.
    void handleNotification(const platform::Notification&) override {}

private:
    std::shared_ptr<TopBar> m_topBar;
};

} // namespace app
