#pragma once

#include "platform/core/EventDispatcher.h"

#include <any>
#include <memory>

namespace platform {
class DisplayObject;
}

namespace ui {

// An object that changes one display object over time: started and stopped, sending
// "effect_start" and "effect_stop" with its parameters; paused is a flag of its own.
class IJbAbstractEffect : public platform::EventDispatcher
{
public:
    virtual std::shared_ptr<platform::DisplayObject> target() const = 0;
    virtual void setTarget(const std::shared_ptr<platform::DisplayObject>& value) = 0;
    virtual bool paused() const = 0;
    virtual void setPaused(bool value) = 0;
    virtual bool running() const = 0;
    // Seconds.
    virtual double runTime() const = 0;
    virtual const std::any& startEventParams() const = 0;
    virtual void setStartEventParams(std::any value) = 0;
    virtual const std::any& updateEventParams() const = 0;
    virtual void setUpdateEventParams(std::any value) = 0;
    virtual const std::any& stopEventParams() const = 0;
    virtual void setStopEventParams(std::any value) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void restore() = 0;
};

} // namespace ui
