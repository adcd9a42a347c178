#pragma once

#include <QString>

namespace phone {

// The kit's style names in the component style sheet.
struct PhoneCssName
{
    static inline const QString inputOneLineTxt = QStringLiteral("inputOneLineTxt");
    static inline const QString inputMoreLineTxt = QStringLiteral("inputMoreLineTxt");
    static inline const QString scrollBar = QStringLiteral("scrollBar");
    static inline const QString listFormat = QStringLiteral("listFormat");
    static inline const QString titleBarFormat = QStringLiteral("titleBarFormat");
};

} // namespace phone
