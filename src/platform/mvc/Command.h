#pragma once

#include "platform/mvc/Notification.h"
#include "platform/mvc/Notifier.h"

#include <functional>
#include <memory>

namespace platform {

// Work bound to a notification name; the facade makes a fresh instance for every notification.
class Command : public Notifier
{
public:
    virtual void execute(const Notification& note) = 0;
};

using CommandFactory = std::function<std::unique_ptr<Command>()>;

} // namespace platform
