#pragma once

#include <QString>

namespace platform {

// What the app asks of the system it runs on.
class AppServices
{
public:
    // Hands an http or https address to the system browser; any other scheme is refused and traced.
    static bool openUrl(const QString& url);
    static void quit();
    // The version the build was made with ("0.1.0").
    static QString version();
    // The system's name in the form the phone runtime gave it: "Linux ..." on Android,
    // "iPhone OS ..." on iOS, the product name elsewhere.
    static QString osName();
};

} // namespace platform
