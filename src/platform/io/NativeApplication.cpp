/*
 * Turns signals of the Qt application object into events on one process-wide dispatcher. The
 * connections are made once, in the constructor, so the first call of nativeApplication() has to
 * come after the application object exists; otherwise no event is ever dispatched from here.
 */
#include "platform/io/NativeApplication.h"

#include "platform/core/Callback.h"
#include "platform/core/Error.h"

#include <QGuiApplication>

namespace platform {

NativeApplication& NativeApplication::nativeApplication()
{
    static NativeApplication instance;
    return instance;
}

NativeApplication::NativeApplication()
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return;
    // Qt's signals: listeners run guarded, nothing may be thrown into Qt.
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, Callback<void()>(this, [this] {
                         runGuarded([this] { dispatchEvent(Event(EXITING)); });
                     }));
    if (auto* const gui = qobject_cast<QGuiApplication*>(app)) {
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui,
                         Callback<void(Qt::ApplicationState)>(
                             this, [this, active = gui->applicationState() == Qt::ApplicationActive](
                                       Qt::ApplicationState state) mutable {
                                 // Only the step out of the active state counts: going from active
                                 // to inactive to hidden dispatches one DEACTIVATE, at the first
                                 // step.
                                 const bool nowActive = state == Qt::ApplicationActive;
                                 const bool left = active && !nowActive;
                                 active = nowActive;
                                 if (left)
                                     runGuarded([this] { dispatchEvent(Event(DEACTIVATE)); });
                             }));
    }
}

} // namespace platform
