#pragma once

#include "platform/core/Trackable.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace platform {

class Event;

enum class UseCapture { No, Yes };

// The listeners of one dispatcher, by event type, each list in delivery order. Shared between the
// dispatcher, its running dispatches and its connection tokens, so that none of them outlives the
// table it works on.
class ListenerTable
{
public:
    // A member function pointer of any class, kept as its bytes and type so that listeners compare.
    struct Member
    {
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};

        template <class M> static Member of(M member)
        {
            static_assert(sizeof(M) <= sizeof(Member::bytes), "unexpected member function pointer size");
            Member key;
            key.type = &typeid(M);
            std::memcpy(key.bytes.data(), &member, sizeof(M));
            return key;
        }
        bool operator==(const Member& other) const
        {
            return type && other.type && *type == *other.type && bytes == other.bytes;
        }
    };

    struct Entry
    {
        // Null for a lambda listener, which lives until it is disconnected.
        const Trackable* owner = nullptr;
        std::weak_ptr<const void> ownerLife;
        Member member;
        UseCapture capture = UseCapture::No;
        int priority = 0;
        quint64 id = 0;
        std::function<void(Event&)> call;
        // Set on removal, so that a dispatch walking an older snapshot skips the entry.
        bool removed = false;

        bool ownerGone() const { return owner && ownerLife.expired(); }
    };
    using Snapshot = std::vector<std::shared_ptr<Entry>>;

    // Inserts after the entries of the same or a higher priority. Returns the entry's id, or 0 when the
    // same owner already listens with the same member in the same phase.
    quint64 add(const QString& type, Entry entry);
    void removeMember(const QString& type, const Trackable* owner, const Member& member, UseCapture capture);
    void removeId(const QString& type, quint64 id);
    void removeOwner(const Trackable* owner);
    void remove(const QString& type, const Entry* entry);

    bool containsId(const QString& type, quint64 id) const;
    // Whether a listener whose owner is still there listens to the type.
    bool hasLive(const QString& type) const;
    Snapshot snapshot(const QString& type) const { return m_byType.value(type); }

private:
    template <class Predicate> void removeIf(const QString& type, Predicate predicate);

    QHash<QString, Snapshot> m_byType;
    quint64 m_nextId = 1;
};

} // namespace platform
