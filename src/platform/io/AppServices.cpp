/*
 * Thin static calls into Qt for opening addresses, quitting and describing the system. Both open
 * functions parse the address and compare its lower-cased scheme with a fixed list; what passes
 * goes to QDesktopServices, the rest to refuse(), which traces and supplies the false result. The
 * platform texts are chosen at compile time.
 */
#include "platform/io/AppServices.h"

#include "platform/core/Trace.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUrl>

namespace platform {

namespace {

// The address may come from a server reply, so only its scheme is traced.
bool refuse(const QString& scheme, const char* allowed)
{
    trace(QStringLiteral("open url: refused a \"%1\" address, only %2 open")
              .arg(scheme, QLatin1String(allowed)));
    return false;
}

} // namespace

bool AppServices::openUrl(const QString& url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    // The host test also turns away "http:page", whose scheme fits but which names no server.
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return refuse(scheme, "http and https addresses");
    return QDesktopServices::openUrl(parsed);
}

bool AppServices::openContact(const QString& url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    // These addresses have no host; what follows the colon is the path. "tel:123" has the path
    // "123", while "tel:" and "mailto:?subject=x" have none and are refused.
    if (!parsed.isValid() || parsed.path().isEmpty() ||
        (scheme != QLatin1String("mailto") && scheme != QLatin1String("tel") && scheme != QLatin1String("sms")))
        return refuse(scheme, "mailto, tel and sms addresses");
    return QDesktopServices::openUrl(parsed);
}

void AppServices::quit(int exitCode)
{
    // exit() only tells the event loop to return, so the code after this call still runs.
    QCoreApplication::exit(exitCode);
}

QString AppServices::version()
{
    return QStringLiteral(BRISLOOM_VERSION);
}

QString AppServices::runtimeVersion()
{
#if defined(Q_OS_ANDROID)
    const QLatin1String code("AND");
#elif defined(Q_OS_IOS)
    const QLatin1String code("IOS");
#elif defined(Q_OS_WIN)
    const QLatin1String code("WIN");
#elif defined(Q_OS_MACOS)
    const QLatin1String code("MAC");
#else
    // The fallback for every system not named above, not for Linux alone.
    const QLatin1String code("LNX");
#endif
    return code + QLatin1Char(' ') + version();
}

QString AppServices::osName()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("Linux ") + QSysInfo::kernelVersion();
#elif defined(Q_OS_IOS)
    return QStringLiteral("iPhone OS ") + QSysInfo::productVersion();
#else
    return QSysInfo::prettyProductName();
#endif
}

QString AppServices::hardwareAddress()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    return interfaces.isEmpty() ? QString() : interfaces.first().hardwareAddress();
}

} // namespace platform
