#include "calendar/data/SetData.h"

namespace calendar {

SetData& SetData::getInstance()
{
    static SetData instance;
    return instance;
}

void SetData::resetForTests()
{
    getInstance() = SetData();
}

} // namespace calendar
