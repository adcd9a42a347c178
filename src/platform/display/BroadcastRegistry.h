#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

// The process-wide list of display objects that listen to the broadcast events (enter-frame, render),
// held weakly: an object that has gone, or no longer listens, drops out at the next look.
class BroadcastRegistry
{
public:
    static bool isBroadcast(const QString& type);
    static void subscribe(const QString& type, DisplayObject& target, int priority);
    // Each subscriber once, by descending priority, ties in subscription order.
    static std::vector<std::shared_ptr<DisplayObject>> subscribers(const QString& type);
    static bool any(const QString& type);
};

} // namespace platform
