#pragma once

#include "platform/core/DelayedCall.h"
#include "platform/mvc/Mediator.h"

#include <memory>

namespace platform {
class Stage;
}

namespace app {

// The first view object of the app: it waits for the end of the skin loading, on which it sizes the
// layout, builds the home screen with its grid and bars and lays the loading indicator on top. When the
// loading fails it shows the message on the splash and quits.
class StageMediator : public platform::Mediator
{
public:
    static inline const QString NAME = QStringLiteral("StageMediator");
    // Time to read the message before the app quits.
    static constexpr double ERROR_QUIT_DELAY = 10000;
    static constexpr int ERROR_EXIT_CODE = 1;
    // How much wider than the screen the calendar area is.
    static constexpr double AREA_EXTRA_WIDTH = 40;
    // The room the date bar takes under the grid at 480 px.
    static constexpr double DATE_BAR_HEIGHT = 100;

    // Stores the stage in the facade.
    explicit StageMediator(const std::shared_ptr<platform::Stage>& viewComponent);
    ~StageMediator() override;

    // The host window owns the stage; none once it has gone.
    std::shared_ptr<platform::Stage> stage() const;

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& note) override;

private:
    void onSkinLoadEnd();
    void onSkinLoadError(const QString& message);
    // The stage size into the screen size record.
    void recordSize();

    platform::DelayedCall _quit;
};

} // namespace app
