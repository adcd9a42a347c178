#pragma once

#include "platform/core/Event.h"

#include <QString>

#include <memory>

namespace platform {

// "textInput": sent by a text field before it inserts what the user typed or the input method
// committed. Bubbles; preventDefault() keeps the text out.
class TextEvent : public Event
{
public:
    static inline const QString TEXT_INPUT = QStringLiteral("textInput");

    TextEvent(QString type, QString text);
    std::unique_ptr<Event> clone() const override;

    // The characters about to be inserted.
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace platform
