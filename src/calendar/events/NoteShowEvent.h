#pragma once

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <QString>
#include <memory>

namespace calendar {

class XmlObj;

// A note to open in the editor, from a tapped note bar or list-mode row.
class NoteShowEvent : public platform::Event
{
public:
    static inline const QString SHOW_NOTE = QStringLiteral("showNote");

    NoteShowEvent(QString type, std::shared_ptr<XmlObj> xmlData);

    std::unique_ptr<platform::Event> clone() const override;

    const std::shared_ptr<XmlObj>& xmlData() const { return _xmlData; }
    // The note record of the wrapper; null without a wrapper.
    platform::Value xmlList() const;

private:
    std::shared_ptr<XmlObj> _xmlData;
};

} // namespace calendar
