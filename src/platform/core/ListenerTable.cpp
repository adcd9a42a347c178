/*
 * Keeps one list per event type, sorted by descending priority, and drops a list once its last
 * entry goes. Removals run through removeIf(), which marks the shared entry before erasing it, so
 * a dispatch still holding a snapshot sees the mark. Ids start at 1, which leaves 0 free to report
 * a refused duplicate.
 */
#include "platform/core/ListenerTable.h"

#include <algorithm>

namespace platform {

quint64 ListenerTable::add(const QString& type, Entry entry)
{
    Snapshot& list = m_byType[type];
    // Only entries with an owner are compared; a lambda is added each time. An entry whose owner
    // has gone does not block a new owner that was created at the same address.
    if (entry.owner) {
        const auto same = [&](const std::shared_ptr<Entry>& e) {
            return e->owner == entry.owner && e->capture == entry.capture && e->member == entry.member &&
                   !e->ownerGone();
        };
        if (std::any_of(list.begin(), list.end(), same))
            return 0;
    }
    entry.id = m_nextId++;
    const int priority = entry.priority;
    // Stops at the first lower priority: adding 5 to a list of 10, 5, 0 inserts before the 0,
    // after the older 5.
    const auto position = std::find_if(list.begin(), list.end(), [priority](const std::shared_ptr<Entry>& e) {
        return e->priority < priority;
    });
    const quint64 id = entry.id;
    list.insert(position, std::make_shared<Entry>(std::move(entry)));
    return id;
}

template <class Predicate> void ListenerTable::removeIf(const QString& type, Predicate predicate)
{
    const auto found = m_byType.find(type);
    if (found == m_byType.end())
        return;
    Snapshot& list = found.value();
    const auto end = std::remove_if(list.begin(), list.end(), [&](const std::shared_ptr<Entry>& e) {
        if (!predicate(*e))
            return false;
        e->removed = true;
        return true;
    });
    list.erase(end, list.end());
    if (list.empty())
        m_byType.erase(found);
}

void ListenerTable::removeMember(const QString& type, const Trackable* owner, const Member& member,
                                 UseCapture capture)
{
    removeIf(type,
             [&](const Entry& e) { return e.owner == owner && e.capture == capture && e.member == member; });
}

void ListenerTable::removeId(const QString& type, quint64 id)
{
    removeIf(type, [id](const Entry& e) { return e.id == id; });
}

void ListenerTable::removeOwner(const Trackable* owner)
{
    // Works on a copy of the keys, because removeIf() may erase a type from the hash during the
    // loop.
    const QStringList types = m_byType.keys();
    for (const QString& type : types)
        removeIf(type, [owner](const Entry& e) { return e.owner == owner; });
}

void ListenerTable::remove(const QString& type, const Entry* entry)
{
    removeIf(type, [entry](const Entry& e) { return &e == entry; });
}

bool ListenerTable::containsId(const QString& type, quint64 id) const
{
    const auto found = m_byType.constFind(type);
    return found != m_byType.cend() &&
           std::any_of(found->begin(), found->end(),
                       [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
}

bool ListenerTable::hasLive(const QString& type) const
{
    const auto found = m_byType.constFind(type);
    return found != m_byType.cend() &&
           std::any_of(found->begin(), found->end(),
                       [](const std::shared_ptr<Entry>& e) { return !e->ownerGone(); });
}

} // namespace platform
