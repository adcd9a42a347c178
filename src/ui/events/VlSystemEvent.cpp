/*
 * Keeps the stage pointer as given, null included; a clone is a plain copy and points to the same
 * stage.
 */
#include "ui/events/VlSystemEvent.h"

namespace ui {

VlSystemEvent::VlSystemEvent(QString type, platform::Stage* stage, platform::Bubbles bubbles,
                             platform::Cancelable cancelable)
    : Event(std::move(type), bubbles, cancelable), m_stage(stage)
{
}

std::unique_ptr<platform::Event> VlSystemEvent::clone() const
{
    return std::make_unique<VlSystemEvent>(*this);
}

} // namespace ui
