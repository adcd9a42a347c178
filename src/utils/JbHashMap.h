#pragma once

#include "platform/core/Error.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace utils {

// Keys that can be null: plain and shared pointers.
template <class T>
concept NullableKey = std::is_pointer_v<T> || requires(const T& key)
{
    typename T::element_type;
    key.get();
};

// A map with a count of its entries. Keys are told apart by identity (texts and numbers by value); a
// null key is refused. A value may be null and is stored like any other; the absent value (what
// getValue() gives for a key without an entry) is never stored. The order of keys and values is not
// defined; keys() and values() are fresh lists, so a caller may change the map while walking them.
template <class Key, class Value> class JbHashMap
{
public:
    using Store = std::unordered_map<Key, Value>;

    // Stores the pair when the key has no entry and there is a value.
    bool add(const Key& key, const std::optional<Value>& value)
    {
        checkKey(key);
        if (!value || _content.contains(key))
            return false;
        _content.emplace(key, *value);
        ++_length;
        return true;
    }
    // Replaces the value of an entry; never adds one.
    bool update(const Key& key, const std::optional<Value>& value)
    {
        checkKey(key);
        const auto entry = _content.find(key);
        if (!value || entry == _content.end())
            return false;
        entry->second = *value;
        return true;
    }
    std::optional<Value> remove(const Key& key)
    {
        const auto entry = _content.find(key);
        if (entry == _content.end())
            return std::nullopt;
        Value removed = std::move(entry->second);
        _content.erase(entry);
        --_length;
        return removed;
    }
    std::optional<Value> getValue(const Key& key) const
    {
        const auto entry = _content.find(key);
        return entry == _content.end() ? std::nullopt : std::optional<Value>(entry->second);
    }
    bool has(const Key& key) const { return _content.contains(key); }
    void clear()
    {
        _content = Store();
        _length = 0;
    }
    void eachKey(const std::function<void(const Key&)>& func) const
    {
        for (const Key& key : keys())
            func(key);
    }
    void eachValue(const std::function<void(const Value&)>& func) const
    {
        for (const Value& value : values())
            func(value);
    }

    int length() const { return _length; }
    QList<Key> keys() const
    {
        QList<Key> all;
        for (const auto& entry : _content)
            all.append(entry.first);
        return all;
    }
    QList<Value> values() const
    {
        QList<Value> all;
        for (const auto& entry : _content)
            all.append(entry.second);
        return all;
    }
    const Store& dictionary() const { return _content; }

private:
    static void checkKey(const Key& key)
    {
        if constexpr (NullableKey<Key>) {
            if (key == nullptr)
                throw platform::Error(QStringLiteral("cannot add a value with a undefined or null key"));
        }
    }

    Store _content;
    int _length = 0;
};

} // namespace utils
