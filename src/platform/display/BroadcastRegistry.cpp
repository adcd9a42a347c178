/*
 * Keeps one list of subscriptions (event type, display object, priority) and turns it into an
 * ordered list of live targets. subscribe() only adds; entries leave when subscribers() or any()
 * prunes the type asked for, so a stale entry can sit in the list until then.
 */
#include "platform/display/BroadcastRegistry.h"

#include "platform/display/DisplayObject.h"

#include <algorithm>

namespace platform {

namespace {

struct Subscription
{
    QString type;
    DisplayObject* target = nullptr;
    std::weak_ptr<const void> life;
    int priority = 0;
    quint64 sequence = 0;
};

struct Registry
{
    std::vector<Subscription> entries;
    quint64 nextSequence = 1;
};

// Never destroyed: objects may still unsubscribe while statics are torn down.
Registry& registry()
{
    static Registry* const r = new Registry;
    return *r;
}

void prune(const QString& type)
{
    auto& entries = registry().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Subscription& s) {
                                     // life is tested first because target dangles once the object
                                     // is gone; the short circuit keeps it from being
                                     // dereferenced.
                                     return s.type == type &&
                                            (s.life.expired() || !s.target->hasEventListener(type));
                                 }),
                  entries.end());
}

} // namespace

bool BroadcastRegistry::isBroadcast(const QString& type)
{
    return type == Event::ENTER_FRAME || type == Event::RENDER;
}

void BroadcastRegistry::subscribe(const QString& type, DisplayObject& target, int priority)
{
    Registry& r = registry();
    // An expired entry at the same address belongs to an earlier object, so it doesn't count.
    // Another priority makes a second entry for the same target.
    const bool known = std::any_of(r.entries.begin(), r.entries.end(), [&](const Subscription& s) {
        return s.type == type && s.target == &target && s.priority == priority && !s.life.expired();
    });
    if (!known)
        r.entries.push_back(Subscription{type, &target, target.lifeToken(), priority, r.nextSequence++});
}

std::vector<std::shared_ptr<DisplayObject>> BroadcastRegistry::subscribers(const QString& type)
{
    prune(type);
    std::vector<Subscription> matching;
    for (const Subscription& s : registry().entries) {
        if (s.type == type)
            matching.push_back(s);
    }
    std::stable_sort(matching.begin(), matching.end(),
                     [](const Subscription& a, const Subscription& b) { return a.priority > b.priority; });
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (const Subscription& s : matching) {
        // The list is sorted by now, so a target subscribed at 10 and 0 is kept at its place for
        // 10. The shared pointers keep targets alive while the caller works through them.
        std::shared_ptr<DisplayObject> target = s.target->weak_from_this().lock();
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(std::move(target));
    }
    return targets;
}

bool BroadcastRegistry::any(const QString& type)
{
    prune(type);
    const auto& entries = registry().entries;
    return std::any_of(entries.begin(), entries.end(), [&](const Subscription& s) { return s.type == type; });
}

} // namespace platform
