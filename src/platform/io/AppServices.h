#pragma once

#include <QString>

namespace platform {

// What the app asks of the system it runs on.
class AppServices
{
public:
    // Hands an http or https address to the system browser; any other scheme is refused and traced.
    static bool openUrl(const QString& url);
    // Hands a mailto, tel or sms address to the system's mail, phone or message app; any other
    // scheme is refused and traced.
    static bool openContact(const QString& url);
    // Ends the event loop; the process exits with the code (non-zero: the app failed).
    static void quit(int exitCode = 0);
    // The version the build was made with ("0.1.0").
    static QString version();
    // The runtime's version text: a platform code of three capitals ("AND", "IOS", "LNX", "WIN",
    // "MAC"), a blank, then the version ("LNX 0.1.0").
    static QString runtimeVersion();
    // The system's name in the form the phone runtime gave it: "Linux ..." on Android,
    // "iPhone OS ..." on iOS, the product name elsewhere.
    static QString osName();
    // The hardware address of the first network interface the system reports ("00:1A:2B:3C:4D:5E"),
    // or the empty text when it reports none.
    static QString hardwareAddress();
};

} // namespace platform
