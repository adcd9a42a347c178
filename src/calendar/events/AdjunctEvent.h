/*
 * Pairs an event type with a list value that is set at construction and has no setter, so
 * listeners can read the list but not replace it.
 */
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <QString>

namespace calendar {

// Events of the attachment list, a path the app keeps dormant.
class AdjunctEvent : public platform::Event
{
public:
    static inline const QString REFRESH_ITEM = QStringLiteral("refreshItem");
    static inline const QString SELECT_ITEM = QStringLiteral("selectItem");
    static inline const QString SHOW_BOX = QStringLiteral("showBox");
    static inline const QString HIDE_BOX = QStringLiteral("hideBox");
    static inline const QString PRINT_ITEM = QStringLiteral("printItem");
    static inline const QString DEL_ITEM = QStringLiteral("delItem");
    static inline const QString UPLOAD = QStringLiteral("upload");

    // The type is not checked against the names above.
    AdjunctEvent(QString type, platform::Value itemList);

    // Copies the derived type, so itemList survives when the caller knows only the base class.
    std::unique_ptr<platform::Event> clone() const override;

    // An array, or null.
    const platform::Value& itemList() const { return _itemList; }

private:
    platform::Value _itemList;
};

} // namespace calendar
