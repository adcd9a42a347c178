/*
 * Passes a stage to listeners by plain pointer, with the stage type only declared here, so a
 * listener that uses the stage must include its header itself.
 */
#pragma once

#include "platform/core/Event.h"

#include <memory>

namespace platform {
class Stage;
}

namespace ui {

// The system manager's announcement of the stage.
class VlSystemEvent : public platform::Event
{
public:
    static inline const QString STAGE_INIT = QStringLiteral("stage_init");

    explicit VlSystemEvent(QString type, platform::Stage* stage = nullptr,
                           platform::Bubbles bubbles = platform::Bubbles::No,
                           platform::Cancelable cancelable = platform::Cancelable::No);
    std::unique_ptr<platform::Event> clone() const override;

    platform::Stage* stage() const { return m_stage; }

private:
    // Not owned: neither the event nor a clone keeps the stage alive.
    platform::Stage* m_stage;
};

} // namespace ui
