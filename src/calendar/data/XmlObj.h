#pragma once

#include "platform/core/Value.h"

namespace calendar {

// The wrapper of one note record. For now it only holds the record it was made with.
class XmlObj
{
public:
    explicit XmlObj(platform::Value record = {});

    // The record the wrapper read; a wrapper that read none gives a new object at each call.
    platform::Value xmlList() const;

private:
    platform::Value _record;
};

} // namespace calendar
