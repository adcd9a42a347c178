#pragma once

#include "_public/_ui/ComponentSprite.h"
#include "platform/core/Callback.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "ui/controls/VlNumSel.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace phone {

class PhNumSel;

// Picks a date and time on up to five wheels side by side: year, month, day, hour, minute. The day
// wheel is refilled with the days of the month whenever the month or the year turns, keeping the
// chosen day as far as the month has it. The wheels are built in the first update after the picker
// is made; callUpdate then lets the owner lay them out.
//
// The year wheel spans yearArea, which grows to hold any year written in: a date never shows, nor
// reads back, as another year.
class PhDataPicker : public pub::ComponentSprite
{
public:
    // Which wheels exist: year, month, day, hour, minute.
    using Config = std::vector<bool>;

    // A configuration of fewer than five entries throws Error "PhDataPicker配置错误".
    explicit PhDataPicker(unsigned showLen = 3, const std::optional<Config>& config = std::nullopt,
                          bool useBtn = false, unsigned itemWid = 110);
    ~PhDataPicker() override;

    // Exactly the year, month, day, hour and minute shown, seconds 0; a field without its wheel takes
    // the clock's. It becomes the stored date.
    platform::Date date();
    // Turns the wheels to it, or, before the build, to be taken then. An invalid date is ignored.
    void setDate(const platform::Date& value);

    std::shared_ptr<PhNumSel> yearList;
    std::shared_ptr<PhNumSel> monthList;
    std::shared_ptr<PhNumSel> dateList;
    std::shared_ptr<PhNumSel> hourList;
    std::shared_ptr<PhNumSel> minutesList;

    // The gap between neighbouring wheels.
    unsigned itemDis = 10;
    // The first year and the year after the last; the lunar calendar's range.
    static constexpr std::array<int, 2> YEAR_AREA{1900, 2101};
    // YEAR_AREA at least.
    std::array<int, 2> yearArea = YEAR_AREA;
    // Handed to every wheel.
    ui::VlNumSel::MaskMaker createMask;
    // Once the wheels are built.
    platform::Callback<void()> callUpdate;
    // The units "年", "月", "日", "点", "分" after the titles.
    bool useTip = false;
    // Not -1: the colour of the rows of the current year, month, day of the month and hour.
    int todayColor = -1;

protected:
    void update() override;

private:
    enum Field { Year, Month, Day, Hour, Minute, FieldCount };

    std::shared_ptr<PhNumSel> makeWheel();
    platform::Value records(int first, int count, Field field, int today) const;
    platform::Value yearRecords() const;
    // Refills the day wheel for the year and month shown.
    void refillDays();
    int shownYear() const;
    int shownMonth() const;
    // Widens yearArea to the year; true when it grew.
    bool holdYear(int year);

    const unsigned showLen;
    const Config config;
    const bool useBtn;
    const unsigned itemWid;
    bool m_built = false;
    platform::Date m_today;
    std::optional<platform::Date> m_date;
};

} // namespace phone
