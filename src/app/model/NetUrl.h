#pragma once

#include <QString>

namespace app {

// Where the start-up files lie in the app folder: one skin folder per skin name under "face/".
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
};

} // namespace app
