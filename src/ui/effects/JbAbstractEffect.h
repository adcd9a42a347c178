#pragma once

#include "ui/effects/IJbAbstractEffect.h"

namespace ui {

// The base of the effects. A start sets running, runs initialize() and sends "effect_start"; a stop
// clears running and sends "effect_stop", keeping the effect alive until its listeners have run.
// Subclasses supply initialize() and restore(); the base's raise an error. The target is held
// weakly: an effect does not keep what it changed alive.
class JbAbstractEffect : public IJbAbstractEffect, public std::enable_shared_from_this<JbAbstractEffect>
{
public:
    explicit JbAbstractEffect(const std::shared_ptr<platform::DisplayObject>& target, double runTime = 0,
                              std::any startEventParams = {}, std::any updateEventParams = {},
                              std::any stopEventParams = {});
    ~JbAbstractEffect() override;

    std::shared_ptr<platform::DisplayObject> target() const override { return _target.lock(); }
    void setTarget(const std::shared_ptr<platform::DisplayObject>& value) override;
    bool paused() const override { return _paused; }
    // A change sends "effect_pause" or "effect_resume"; nothing else changes.
    void setPaused(bool value) override;
    bool running() const override { return _running; }
    double runTime() const override { return _runTime; }
    virtual void setRunTime(double value);
    const std::any& startEventParams() const override { return _startEventParams; }
    void setStartEventParams(std::any value) override;
    const std::any& updateEventParams() const override { return _updateEventParams; }
    void setUpdateEventParams(std::any value) override;
    const std::any& stopEventParams() const override { return _stopEventParams; }
    void setStopEventParams(std::any value) override;

    void start() override;
    void stop() override;
    void restore() override;
    // A new effect of the same kind, target, run time and parameters.
    virtual std::shared_ptr<JbAbstractEffect> clone() const;

protected:
    virtual void initialize();

private:
    std::weak_ptr<platform::DisplayObject> _target;
    bool _paused = false;
    bool _running = false;
    double _runTime;
    std::any _startEventParams;
    std::any _updateEventParams;
    std::any _stopEventParams;
};

} // namespace ui
