#pragma once

#include <QString>

namespace app {

// Notification and skin symbol names of the start-up and the home screen.
class VoName
{
public:
    static inline const QString STARTUP = QStringLiteral("startup");
    static inline const QString SKIN_LOAD_COMPLETE = QStringLiteral("skinLoadEnd");
    // Sent instead of "skinLoadEnd" when a start-up file is missing or damaged; the body is the
    // message for the user.
    static inline const QString SKIN_LOAD_ERROR = QStringLiteral("skinLoadError");
    static inline const QString GRIDS = QStringLiteral("grids");
    static inline const QString TOP_BAR = QStringLiteral("TopBarFace");
    static inline const QString BOTTOM_BAR = QStringLiteral("BottomBarFace");
    static inline const QString BTN_INSTALL = QStringLiteral("installBtn");
    static inline const QString BTN_USE = QStringLiteral("useBtn");
    static inline const QString BTN_PAGE_LEFT = QStringLiteral("DataPage_left");
    static inline const QString BTN_PAGE_RIGHT = QStringLiteral("DataPage_right");
    static inline const QString BG_ONE = QStringLiteral("BgOne");
};

} // namespace app
