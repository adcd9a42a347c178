#pragma once

#include <QString>

namespace ui {

// The phases a toolkit button shows.
class VlButtonPhase
{
public:
    VlButtonPhase() = delete;

    static inline const QString UP = QStringLiteral("up");
    static inline const QString OVER = QStringLiteral("over");
    static inline const QString DOWN = QStringLiteral("down");
    static inline const QString DISABLED = QStringLiteral("disabled");
};

} // namespace ui
