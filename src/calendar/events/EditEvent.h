#pragma once

#include "platform/core/Event.h"

#include <QString>
#include <any>

namespace calendar {

// A change to the notes of the open file.
class EditEvent : public platform::Event
{
public:
    // A note was added, changed or deleted; data is its wrapper (std::shared_ptr<XmlObj>).
    static inline const QString CHANGE_DATA = QStringLiteral("changeData");
    // A main data map was set; data is that map (platform::Value).
    static inline const QString INPUT_DATA = QStringLiteral("inputData");
    static inline const QString BACKUP = QStringLiteral("backup");

    // An empty data is the null payload.
    explicit EditEvent(QString type, std::any data = {});

    std::unique_ptr<platform::Event> clone() const override;

    const std::any& data() const { return _data; }

private:
    std::any _data;
};

} // namespace calendar
