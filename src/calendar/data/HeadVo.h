#pragma once

#include "platform/core/Value.h"

#include <QString>
#include <optional>

namespace calendar {

// The typed working copy of a main data map's head record.
class HeadVo
{
public:
    explicit HeadVo(const platform::Value& record = {});

    // An absent record is ignored and the fields keep their values.
    void setData(const platform::Value& record);
    const platform::Value& data() const { return _data; }
    // A new head record from the fields.
    platform::Value objData() const;

    qint32 ver = 0;
    qint32 index = 0;
    qint32 useindex = 0;
    qint32 senIndex = 0;
    std::optional<QString> fileid;
    std::optional<QString> pw;
    bool openLock = false;

private:
    platform::Value _data;
};

} // namespace calendar
