#include "calendar/config/Global.h"

#include "calendar/data/SetData.h"
#include "platform/core/Make.h"
#include "platform/text/TextField.h"

#include <cmath>

namespace calendar {

Global& Global::getInstance()
{
    static Global instance;
    return instance;
}

void Global::resetForTests()
{
    getInstance() = Global();
    SetData::resetForTests();
}

bool Global::useRemind() const
{
    return SetData::getInstance().useRemind;
}

void Global::setUseRemind(bool on)
{
    SetData::getInstance().useRemind = on;
}

bool Global::usePW() const
{
    return SetData::getInstance().usePW;
}

void Global::setUsePW(bool on)
{
    SetData::getInstance().usePW = on;
}

bool Global::useRead() const
{
    return SetData::getInstance().useRead;
}

void Global::setUseRead(bool on)
{
    SetData::getInstance().useRead = on;
}

bool Global::useShare() const
{
    return SetData::getInstance().useShare;
}

void Global::setUseShare(bool on)
{
    SetData::getInstance().useShare = on;
}

const std::shared_ptr<app::UserData>& Global::userData() const
{
    return SetData::getInstance().userData;
}

void Global::setUserData(std::shared_ptr<app::UserData> record)
{
    SetData::getInstance().userData = std::move(record);
}

void Global::setUseDataList(bool on)
{
    _useDataList = on;
    if (on) {
        showModeList << QStringLiteral("详细");
        showModeTip << QStringLiteral("详细事件");
    }
}

std::shared_ptr<platform::TextField> Global::createText(bool removeAll, double wid) const
{
    // The platform has no tab order and no wheel input on fields: those settings hold as made.
    auto field = platform::make<platform::TextField>();
    field->setSelectable(false);
    if (wid == 0) {
        field->setAutoSize(platform::AutoSize::Left);
    } else {
        field->setWidth(wid);
        field->setHeight(20);
    }
    if (removeAll)
        field->setMouseEnabled(false);
    return field;
}

platform::Date Global::yToDate(double y) const
{
    const double hour = std::floor(y / 50);
    platform::Date date;
    date.setHours(hour);
    date.setMinutes(std::trunc((y - hour * 50) / 50 * 60));
    return date;
}

double Global::dateToY(const platform::Date& date) const
{
    return date.hours() * 50 + date.minutes() * 25.0 / 30;
}

} // namespace calendar
