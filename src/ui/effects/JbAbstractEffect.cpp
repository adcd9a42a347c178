/*
 * Holds the state common to effects and announces its changes as events. start() raises the
 * running flag, lets initialize() prepare the effect and then sends the start event; stop() lowers
 * the flag and sends the stop event. The parameters for start and stop are stored beforehand and
 * travel with those events. initialize() and restore() throw here, so a usable effect has to
 * supply its own.
 */
#include "ui/effects/JbAbstractEffect.h"

#include "platform/core/Error.h"
#include "platform/display/DisplayObject.h"
#include "ui/effects/JbEffectEvent.h"

namespace ui {

namespace {

platform::Error abstractCalled()
{
    return platform::Error(QStringLiteral("实例化了抽象类或者没有实现抽象类方法"));
}

} // namespace

JbAbstractEffect::JbAbstractEffect(const std::shared_ptr<platform::DisplayObject>& target, double runTime,
                                   std::any startEventParams, std::any updateEventParams,
                                   std::any stopEventParams)
    : _target(target), _runTime(runTime), _startEventParams(std::move(startEventParams)),
      _updateEventParams(std::move(updateEventParams)), _stopEventParams(std::move(stopEventParams))
{
}

JbAbstractEffect::~JbAbstractEffect() = default;

void JbAbstractEffect::setTarget(const std::shared_ptr<platform::DisplayObject>& value)
{
    _target = value;
}

void JbAbstractEffect::setPaused(bool value)
{
    // Listeners hear only real changes; setting the same value again sends nothing.
    if (value == _paused)
        return;
    _paused = value;
    dispatchEvent(JbEffectEvent(value ? JbEffectEvent::EFFECT_PAUSE : JbEffectEvent::EFFECT_RESUME));
}

void JbAbstractEffect::setRunTime(double value)
{
    _runTime = value;
}

void JbAbstractEffect::setStartEventParams(std::any value)
{
    _startEventParams = std::move(value);
}

void JbAbstractEffect::setUpdateEventParams(std::any value)
{
    _updateEventParams = std::move(value);
}

void JbAbstractEffect::setStopEventParams(std::any value)
{
    _stopEventParams = std::move(value);
}

void JbAbstractEffect::start()
{
    // Set first, so running() is already true inside initialize() and for the listeners of the
    // start event.
    _running = true;
    initialize();
    dispatchEvent(JbEffectEvent(JbEffectEvent::EFFECT_START, _startEventParams));
}

void JbAbstractEffect::stop()
{
    // A listener may drop the last holder of this effect.
    const auto alive = weak_from_this().lock();
    _running = false;
    dispatchEvent(JbEffectEvent(JbEffectEvent::EFFECT_STOP, _stopEventParams));
}

void JbAbstractEffect::restore()
{
    throw abstractCalled();
}

std::shared_ptr<JbAbstractEffect> JbAbstractEffect::clone() const
{
    // The copy shares the target and copies the parameters, but starts with its own running and
    // paused flags.
    return std::make_shared<JbAbstractEffect>(target(), _runTime, _startEventParams, _updateEventParams,
                                              _stopEventParams);
}

void JbAbstractEffect::initialize()
{
    throw abstractCalled();
}

} // namespace ui
