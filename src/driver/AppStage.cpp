#include "driver/AppStage.h"

#include "app/ApplicationFacade.h"
#include "app/BrisloomP.h"
#include "app/model/LoadSkinProxy.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace driver {

namespace {

// The start-up reads a few local files; far more than that means something hangs.
constexpr int StartupTimeoutMs = 30000;

bool startupSettled()
{
    const auto proxy = std::dynamic_pointer_cast<app::LoadSkinProxy>(
        app::ApplicationFacade::getInstance().retrieveProxy(app::LoadSkinProxy::NAME));
    return proxy && (proxy->state() == app::LoadSkinProxy::State::Done ||
                     proxy->state() == app::LoadSkinProxy::State::Failed);
}

} // namespace

std::shared_ptr<platform::Stage> makeAppStage()
{
    // Timers wait for the script from the first one on (the splash's delay among them).
    platform::Clock::useVirtual();
    auto stage = platform::make<platform::Stage>();
    stage->setSize(480, 800);
    stage->addChild(platform::make<app::BrisloomP>());
    const QDeadlineTimer deadline(StartupTimeoutMs);
    while (!startupSettled()) {
        if (deadline.hasExpired()) {
            platform::trace(
                QStringLiteral("driver: the start-up has not ended after %1 ms").arg(StartupTimeoutMs));
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return stage;
}

} // namespace driver
