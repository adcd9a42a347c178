#include "platform/io/NativeApplication.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

using platform::Event;
using platform::NativeApplication;

namespace {

// As the system tells Qt (the signal is what the platform plugin's report ends in).
void systemReports(Qt::ApplicationState state)
{
    QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, state));
}

} // namespace

TEST(NativeApplicationTest, DeactivateFollowsTheAppLeavingTheActiveStateOnce)
{
    NativeApplication& app = NativeApplication::nativeApplication();
    EXPECT_EQ(&app, &NativeApplication::nativeApplication());
    int deactivations = 0;
    auto listener = app.on(NativeApplication::DEACTIVATE, [&](Event&) { ++deactivations; });

    systemReports(Qt::ApplicationActive);
    systemReports(Qt::ApplicationInactive);
    EXPECT_EQ(deactivations, 1);
    systemReports(Qt::ApplicationSuspended);
    EXPECT_EQ(deactivations, 1) << "still not active: no second deactivation";
    systemReports(Qt::ApplicationActive);
    systemReports(Qt::ApplicationHidden);
    EXPECT_EQ(deactivations, 2);
}
