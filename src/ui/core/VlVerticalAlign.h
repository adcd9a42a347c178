#pragma once

#include <QString>

namespace ui {

// The vertical alignments of a text in its box.
class VlVerticalAlign
{
public:
    VlVerticalAlign() = delete;

    static inline const QString TOP = QStringLiteral("top");
    static inline const QString MIDDLE = QStringLiteral("middle");
    static inline const QString BOTTOM = QStringLiteral("bottom");
};

} // namespace ui
