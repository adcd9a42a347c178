#pragma once

#include "platform/core/Date.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Trackable.h"

#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace calendar {
class Grids;
}

namespace app {

// The month grids built during the run, one per month, so that paging back shows a grid without
// drawing it again; and, once per run, the grids of the months before and after the first one,
// built while the user leaves the calendar alone.
class GridsPool : public platform::Trackable
{
public:
    // The first pre-build waits this long after the first push and after each lookup; later ones
    // follow each other this far apart.
    static constexpr double kIdleDelay = 2000;
    static constexpr double kStepDelay = 1000;

    GridsPool() = default;
    ~GridsPool();
    GridsPool(const GridsPool&) = delete;
    GridsPool& operator=(const GridsPool&) = delete;

    // False, keeping the grid it has, when that month is stored already.
    bool push(const std::shared_ptr<calendar::Grids>& grids);
    // The grid of the date's month, or null; a lookup puts the pre-build off again.
    std::shared_ptr<calendar::Grids> getData(const platform::Date& date);
    // A new grid of the date's month, drawn at once and not stored.
    std::shared_ptr<calendar::Grids> createGrids(const platform::Date& date) const;

    // Year ":" month from 0, to grid; grids stay for the rest of the run.
    QMap<QString, std::shared_ptr<calendar::Grids>> data;

private:
    static QString keyOf(const platform::Date& date);
    void startTimer(double ms);
    void step();

    std::optional<platform::Date> m_nextDate;
    std::optional<platform::Date> m_prevDate;
    int m_afterLeft = 1;
    int m_beforeLeft = 1;
    platform::DelayedCall m_timer;
};

} // namespace app
