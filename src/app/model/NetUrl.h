#pragma once

#include <QString>

namespace app {

// Where the start-up files lie in the app folder: one skin folder per skin name under "face/". Also a
// dormant server half that nothing calls: the live server addresses are NetPath's.
class NetUrl
{
public:
    static inline const QString CSS_PATH = QStringLiteral("dvokaStyle.css");
    static inline const QString PH_COMPONENT_CSS = QStringLiteral("phComponent.css");
    static inline const QString SKIN_PATH = QStringLiteral("face/");
    static inline const QString SKIN_NAME = QStringLiteral("default");
    static inline const QString SKIN_MAIN_LIB = QStringLiteral("skin.xml");
    static inline const QString SKIN_COMPONENT_LIB = QStringLiteral("phcomponent.xml");

    // "face/default/" + name.
    static QString getFile(const QString& name);

    // While true, urlPath() gives the test server's base.
    static inline bool useTestPath = false;
    // The forum web site: NetPath's built-in one until set.
    static QString bbsWeb();
    // The empty text leaves it as it was.
    static void setBbsWeb(const QString& value);
    // The file server's base, NetPath's built-in one, resolved against bbsWeb().
    static QString urlPath();
    // urlPath() + "xml/file" + shareID + "/" + value.
    static QString upDataUrl(const QString& value, const QString& shareID);

private:
    // Empty until set.
    static inline QString _bbsWeb;
};

} // namespace app
