#pragma once

#include "platform/core/Value.h"

#include <initializer_list>
#include <utility>

// An array value of the given items, for tables of cases.
inline platform::Value arrayOf(std::initializer_list<platform::Value> items)
{
    platform::Value array = platform::Value::array();
    for (const platform::Value& item : items)
        array.push(item);
    return array;
}

// An object value of the given members, in order.
inline platform::Value objectOf(std::initializer_list<std::pair<const char*, platform::Value>> members)
{
    platform::Value object = platform::Value::object();
    for (const auto& [key, value] : members)
        object.set(QString::fromUtf8(key), value);
    return object;
}
