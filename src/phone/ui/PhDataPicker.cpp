/*
 * Turns a date into row positions on a set of wheels and reads the positions back as a date. The
 * first update() makes the configured wheels, fills them and turns them to the stored date or the
 * clock; until then setDate() only stores and date() answers from what was stored. Afterwards the
 * wheels hold the truth, and date() copies them into m_date. Year and month selections call
 * refillDays(), which fits the day rows to the month. Row index and value differ by yearArea[0]
 * for years and by one for days.
 */
#include "phone/ui/PhDataPicker.h"

#include "_public/_utils/MathUtil.h"
#include "phone/ui/DateItemLibSkin.h"
#include "phone/ui/DateListItem.h"
#include "phone/ui/PhNumSel.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "ui/skin/VlConfig.h"

#include <algorithm>

namespace phone {

using platform::Date;
using platform::Value;

namespace {

const PhDataPicker::Config kDefaultConfig = {true, true, true, false, false};
constexpr int kMonths = 12;
constexpr int kHours = 24;
constexpr int kMinutes = 60;
// Minutes count from 0, so -1 matches no row and none is coloured as current.
constexpr int kNoToday = -1;

bool hasRecords(const PhNumSel& wheel)
{
    return wheel.data().isArray() && wheel.data().length() > 0;
}

} // namespace

PhDataPicker::PhDataPicker(unsigned showLen, const std::optional<Config>& config, bool useBtn,
                           unsigned itemWid)
    : showLen(showLen), config(config.value_or(kDefaultConfig)), useBtn(useBtn), itemWid(itemWid)
{
    // The build indexes all five entries without a check of its own, so a short configuration has
    // to stop here.
    if (this->config.size() < FieldCount)
        throw platform::Error(QStringLiteral("PhDataPicker配置错误"));
}

PhDataPicker::~PhDataPicker() = default;

// Day 0 of the next month is the last of this one; at noon, clear of any daylight-saving change.
void PhDataPicker::update()
{
    if (m_built)
        return;
    // Set before the wheels are filled, because setDate() further down turns them only once this
    // is true.
    m_built = true;
    m_today = Date();
    // The year range must hold the stored date before yearRecords() makes the rows from it.
    if (m_date)
        holdYear(m_date->fullYear());
    const std::array<std::shared_ptr<PhNumSel>*, FieldCount> wheels = {&yearList, &monthList, &dateList,
                                                                       &hourList, &minutesList};
    double x = 0;
    for (int field = Year; field < FieldCount; ++field) {
        if (!config[field])
            continue;
        *wheels[field] = makeWheel();
        (*wheels[field])->setX(x);
        x += itemWid + itemDis;
    }
    if (yearList) {
        yearList->setData(yearRecords());
        yearList->callSel = platform::Callback(this, &PhDataPicker::refillDays);
    }
    if (monthList) {
        // Date counts months from 0 and the rows from 1, hence the + 1 for the current month.
        monthList->setData(records(1, kMonths, Month, m_today.month() + 1));
        monthList->callSel = platform::Callback(this, &PhDataPicker::refillDays);
    }
    if (hourList)
        hourList->setData(records(0, kHours, Hour, m_today.hours()));
    if (minutesList)
        minutesList->setData(records(0, kMinutes, Minute, kNoToday));
    // The day wheel needs its rows before setDate() can select one of them.
    refillDays();
    setDate(m_date.value_or(Date()));
    // x has moved past a gap after the last wheel too: three wheels of 110 with gaps of 10 stand
    // at 0, 120 and 240 and give a width of 360.
    setWidth(x);
    callUpdate();
}

std::shared_ptr<PhNumSel> PhDataPicker::makeWheel()
{
    // DateListItem takes its skins from the style configuration, so it is used only when one
    // exists.
    const ListItemClass rowClass = ui::VlConfig::getInstance().exist() ? listItemClass<DateListItem>()
                                                                       : listItemClass<DateItemLibSkin>();
    auto wheel = platform::make<PhNumSel>(showLen, itemWid, rowClass, createMask);
    if (useBtn)
        wheel->setBtnSkinName(PhNumSel::BTN_SKIN);
    return addChild(wheel);
}

Value PhDataPicker::records(int first, int count, Field field, int today) const
{
    static const std::array<QString, FieldCount> units = {QStringLiteral("年"), QStringLiteral("月"),
                                                          QStringLiteral("日"), QStringLiteral("点"),
                                                          QStringLiteral("分")};
    Value list = Value::array();
    for (int n = first; n < first + count; ++n) {
        Value record = Value::object();
        QString title = field == Year ? QString::number(n) : pub::MathUtil::revise(Value(n));
        if (useTip)
            title += units[field];
        record.set(QStringLiteral("title"), title);
        if (todayColor != -1 && n == today)
            record.set(QStringLiteral("color"), Value(todayColor));
        list.push(record);
    }
    return list;
}

Value PhDataPicker::yearRecords() const
{
    // The end of yearArea is exclusive: {1900, 2101} gives 201 rows, 1900 to 2100.
    return records(yearArea[0], yearArea[1] - yearArea[0], Year, m_today.fullYear());
}

int PhDataPicker::shownYear() const
{
    // Row 124 of a range starting at 1900 is 2024; without the wheel the clock is read at each
    // call.
    return yearList ? yearArea[0] + yearList->selIndex() : Date().fullYear();
}

int PhDataPicker::shownMonth() const
{
    return monthList ? monthList->selIndex() : Date().month();
}

// The chosen day is the middle row's, read by position, so that titles with units keep it too; a
// month without it takes its own last day.
void PhDataPicker::refillDays()
{
    // A month wheel still without records has no month to count the days of.
    if (!dateList || (monthList && !hasRecords(*monthList)))
        return;
    // -1 while the wheel holds no days yet.
    const int kept = hasRecords(*dateList) ? dateList->selIndex() : -1;
    const int days = Date::daysInMonth(shownYear(), shownMonth());
    dateList->setData(records(1, days, Day, m_today.date()));
    // With the 31st chosen, kept is 30; a February of 28 days makes it 27, the 28th. Turning on to
    // March then keeps the 28th, as the earlier choice is not remembered.
    if (kept >= 0)
        dateList->setSelIndex(std::min(kept, days - 1));
}

bool PhDataPicker::holdYear(int year)
{
    if (year >= yearArea[0] && year < yearArea[1])
        return false;
    yearArea[0] = std::min(yearArea[0], year);
    // One past the year, as the end is exclusive: 2150 turns {1900, 2101} into {1900, 2151}, with
    // the years between included.
    yearArea[1] = std::max(yearArea[1], year + 1);
    return true;
}

void PhDataPicker::setDate(const Date& value)
{
    if (!value.isValid())
        return;
    m_date = value;
    if (!m_built)
        return;
    if (yearList) {
        // A new first year shifts the index of every row, so the rows are made again before the
        // index is taken from yearArea[0].
        if (holdYear(value.fullYear()))
            yearList->setData(yearRecords());
        yearList->setSelIndex(value.fullYear() - yearArea[0]);
    }
    if (monthList)
        monthList->setSelIndex(value.month());
    // The day follows the year and month because its rows depend on both, and a later refill could
    // pull it back to a shorter month's end.
    if (dateList)
        dateList->setSelIndex(value.date() - 1);
    if (hourList)
        hourList->setSelIndex(value.hours());
    if (minutesList)
        minutesList->setSelIndex(value.minutes());
}

Date PhDataPicker::date()
{
    // Before the build the wheels would read as the clock: the date written is what they will show.
    if (!m_built && m_date) {
        // Seconds are cleared on a copy, so m_date keeps the date as written.
        Date written = *m_date;
        written.setSeconds(0, 0);
        return written;
    }
    const Date now;
    const int year = shownYear();
    const int month = shownMonth();
    // The clock's day may not exist in the month shown: on the 31st with April selected it becomes
    // 30.
    const int day = dateList ? dateList->selIndex() + 1 : std::min(now.date(), Date::daysInMonth(year, month));
    const int hour = hourList ? hourList->selIndex() : now.hours();
    const int minute = minutesList ? minutesList->selIndex() : now.minutes();
    m_date = Date::fromLocal(year, month, day, hour, minute, 0, 0);
    return *m_date;
}

} // namespace phone
