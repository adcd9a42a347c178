#pragma once

#include "platform/core/Value.h"

#include <initializer_list>

// An array value of the given items, for tables of cases.
inline platform::Value arrayOf(std::initializer_list<platform::Value> items)
{
    platform::Value array = platform::Value::array();
    for (const platform::Value& item : items)
        array.push(item);
    return array;
}
