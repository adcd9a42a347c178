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
    // A copy: the behaviour, and the callback it holds, may end in the call.
    const PhaseChange change = m_phaseChange;
    change(phase);
    // Nothing of a behaviour that has gone may be touched, not even to call a member.
    return !life.expired() && m_button;
}

bool ButtonBehaviorBase::send(const QString& type)
{
    const auto life = lifeToken();
    m_button->dispatchEvent(VlButtonEvent(type));
    return !life.expired() && m_button;
}

} // namespace ui
