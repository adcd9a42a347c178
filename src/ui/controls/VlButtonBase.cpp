/*
 * Holds the phase of a button and owns the behaviour that moves it. The behaviour reports phases
 * through a callback into onPhaseChange, which stores the phase, invalidates view and layout, and
 * tells the listeners. Enabling and disabling go through the same method, then add or remove the
 * behaviour's listeners.
 */
#include "ui/controls/VlButtonBase.h"

#include "platform/core/Error.h"
#include "ui/controls/ButtonBehaviorPc.h"
#include "ui/controls/ButtonBehaviorPhone.h"
#include "ui/events/VlButtonEvent.h"

namespace ui {

VlButtonBase::VlButtonBase() = default;

VlButtonBase::~VlButtonBase() = default;

void VlButtonBase::init()
{
    VlComponent::init();
    abstractDetection();
    setBehavior(defaultBehavior);
}

void VlButtonBase::abstractDetection()
{
    throw platform::Error(QStringLiteral("不能实例化抽象类"));
}

const QString& VlButtonBase::behavior() const
{
    // Static, because the method returns a reference and there may be no behaviour to take a name
    // from.
    static const QString none;
    return _behavior ? _behavior->type() : none;
}

void VlButtonBase::setBehavior(const QString& value)
{
    if (_behavior && value == _behavior->type())
        return;
    // Checked before the old behaviour is disposed, so a wrong name leaves the button as it was.
    if (value != VlButtonBehavior::PC && value != VlButtonBehavior::PHONE)
        throw platform::Error(QStringLiteral("错误的按钮行为类型"));
    if (_behavior)
        _behavior->dispose();
    auto phaseChange = [this](const QString& phase) { onPhaseChange(phase); };
    if (value == VlButtonBehavior::PC)
        _behavior = std::make_unique<ButtonBehaviorPc>(*this, phaseChange);
    else
        _behavior = std::make_unique<ButtonBehaviorPhone>(*this, phaseChange);
    // A disabled button takes the new behaviour without its listeners; setEnabled(true) adds them
    // later.
    if (_enabled)
        _behavior->initEventListener();
}

void VlButtonBase::setEnabled(bool value)
{
    if (value == _enabled)
        return;
    _enabled = value;
    onPhaseChange(value ? VlButtonPhase::UP : VlButtonPhase::DISABLED);
    if (!_behavior)
        return;
    if (value)
        _behavior->initEventListener();
    else
        _behavior->disposeEventListener();
}

void VlButtonBase::dispose()
{
    VlComponent::dispose();
    if (_behavior)
        _behavior->dispose();
    _behavior.reset();
}

void VlButtonBase::onPhaseChange(const QString& phase)
{
    if (phase == _phase)
        return;
    // The old phase is saved for the event, and the new one stored before dispatch, so listeners
    // that query the button see it in its new phase.
    QString oldPhase = _phase;
    _phase = phase;
    invalidateView();
    invalidateLayout();
    dispatchEvent(VlButtonEvent(VlButtonEvent::BUTTON_PHASE_CHANGE, std::move(oldPhase), _phase));
}

} // namespace ui
