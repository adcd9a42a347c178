/*
 * Gives skin symbol names as text constants. They are not interchangeable with those of VoName,
 * even under the same member name: TOP_BAR is TopBar here and TopBarFace there.
 */
#pragma once

#include <QString>

namespace app {

// Skin symbol names.
class VoSkin
{
public:
    static inline const QString BOTTIN_BAR = QStringLiteral("BottomBar");
    static inline const QString TOP_BAR = QStringLiteral("TopBar");
    static inline const QString WRITE_NOTE = QStringLiteral("WriteNote");
    static inline const QString Time_SHOW = QStringLiteral("TimeShow");
    static inline const QString Time_SEL = QStringLiteral("TimeSel");
    static inline const QString NEW_NOTE_BTN = QStringLiteral("NewNoteBtn");
    static inline const QString MENU_BTN = QStringLiteral("MenuBtn");
};

} // namespace app
