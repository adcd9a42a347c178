#include "ui/controls/ButtonBehaviorBase.h"

#include "ui/controls/VlButtonBase.h"
#include "ui/events/VlButtonEvent.h"

namespace ui {

ButtonBehaviorBase::ButtonBehaviorBase(VlButtonBase& button, PhaseChange phaseChange)
    : m_button(&button), m_phaseChange(std::move(phaseChange))
{
}

ButtonBehaviorBase::~ButtonBehaviorBase() = default;

void ButtonBehaviorBase::dispose()
{
    disposeEventListener();
    m_button = nullptr;
    m_phaseChange = nullptr;
}

bool ButtonBehaviorBase::changePhase(const QString& phase)
{
    const auto life = lifeToken();
    m_phaseChange(phase);
    return inService(life);
}

bool ButtonBehaviorBase::send(const QString& type)
{
    const auto life = lifeToken();
    m_button->dispatchEvent(VlButtonEvent(type));
    return inService(life);
}

bool ButtonBehaviorBase::inService(const std::weak_ptr<const void>& life) const
{
    return !life.expired() && m_button;
}

} // namespace ui
