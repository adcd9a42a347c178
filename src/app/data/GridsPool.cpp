/*
 * Builds month grids ahead of need, one per timer step, working outwards from the first month
 * pushed. Each step feeds its grid back through push, and lookups postpone the next step.
 */
#include "app/data/GridsPool.h"

#include "calendar/calendar/Grids.h"
#include "calendar/config/Debug.h"
#include "platform/core/Callback.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"

namespace app {

using platform::Date;

GridsPool::~GridsPool()
{
    m_timer.cancel();
}

QString GridsPool::keyOf(const Date& date)
{
    // The year keeps equal months of different years apart; the day plays no part.
    return QString::number(date.fullYear()) + u':' + QString::number(date.month());
}

bool GridsPool::push(const std::shared_ptr<calendar::Grids>& grids)
{
    const Date month = grids->selectDate();
    if (!m_nextDate) {
        m_nextDate = month;
        m_prevDate = month;
        startTimer(kIdleDelay);
    }
    const QString key = keyOf(month);
    // The grid stored first stays; false tells step that nothing was added.
    if (data.contains(key))
        return false;
    data.insert(key, grids);
    return true;
}

std::shared_ptr<calendar::Grids> GridsPool::getData(const Date& date)
{
    if (m_nextDate || m_prevDate)
        startTimer(kIdleDelay);
    return data.value(keyOf(date));
}

std::shared_ptr<calendar::Grids> GridsPool::createGrids(const Date& date) const
{
    return platform::make<calendar::Grids>(date);
}

void GridsPool::startTimer(double ms)
{
    m_timer.cancel();
    m_timer = platform::callLater(ms, platform::Callback(this, &GridsPool::step));
}

void GridsPool::step()
{
    std::optional<Date> chosen;
    // The larger remaining count goes first and a tie goes backwards: with 2 and 2 left, the order
    // is previous, next, previous, next.
    if (m_afterLeft > m_beforeLeft || (m_beforeLeft == 0 && m_afterLeft > 0)) {
        m_nextDate->setMonth(m_nextDate->month() + 1);
        --m_afterLeft;
        chosen = m_nextDate;
    } else if (m_beforeLeft > 0) {
        m_prevDate->setMonth(m_prevDate->month() - 1);
        --m_beforeLeft;
        chosen = m_prevDate;
    }
    if (!chosen) {
        // Clearing both dates stops getData from restarting the timer.
        m_nextDate.reset();
        m_prevDate.reset();
        return;
    }
    if (!push(createGrids(*chosen))) {
        calendar::Debug::traced(
            {platform::Value(QStringLiteral("已有")), platform::Value::number(chosen->month())});
        // The recursion ends because each pass has already used up one of the counts.
        step();
        return;
    }
    startTimer(kStepDelay);
}

} // namespace app
