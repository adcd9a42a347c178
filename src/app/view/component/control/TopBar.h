#pragma once

#include <QString>

namespace app {

// The top bar; so far only its view modes, which the bottom bar steps by.
class TopBar
{
public:
    static inline const QString MONTH_DATE = QStringLiteral("month");
    static inline const QString FOUR_DATE = QStringLiteral("four");
    static inline const QString LIST_DATE = QStringLiteral("list");
    static inline const QString DATE_DATE = QStringLiteral("date");
};

} // namespace app
