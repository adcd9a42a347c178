#pragma once

#include "platform/core/Value.h"

#include <QString>

namespace pub {

// A persistent key/value store.
class ICache
{
public:
    virtual ~ICache() = default;

    // Whether the store reached storage.
    virtual bool saveData(const platform::Value& value, const QString& key) = 0;
    virtual void clearData() = 0;
    // Undefined when the key is missing.
    virtual platform::Value getData(const QString& key) const = 0;
};

} // namespace pub
