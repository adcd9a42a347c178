/*
 * Sets the environment variables and the Qt attribute that the web engine needs in place before it
 * starts, then records that it did, which WebEngineView's constructor checks.
 */
#include "platform/web/WebEngineSetup.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform {

namespace {

// Set last in prepare(), so a call that threw leaves it false.
bool preparedFlag = false;

} // namespace

void WebEngineSetup::prepare()
{
    if (QCoreApplication::instance())
        throw Error(
            QStringLiteral("WebEngineSetup::prepare() must run before the application object is made"));
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // A value from outside replaces this whole list; it is not added to it.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--disable-gpu --disable-background-networking --disable-component-update --disable-sync "
                "--no-first-run --disable-quic --disable-background-timer-throttling "
                "--disable-renderer-backgrounding");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    preparedFlag = true;
}

bool WebEngineSetup::prepared()
{
    return preparedFlag;
}

} // namespace platform
