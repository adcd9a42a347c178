/*
 * Lays out a month as a sheet of day cells, or a chosen set of its days, and turns touches into
 * selection and paging events. m_selDate decides the month drawMonth() lays out; cells are found
 * by name in one container and reused from month to month. setShowDate() rearranges the cells
 * already there, so a month must have been drawn first. A press moves through the phases Pressed,
 * Dragging and Ranging, driven by the pointer capture and the long-press timer, and ends in
 * lifted(), onLongPress() or onLeftStage(). A separate timer renews the today look at midnight.
 */
#include "calendar/calendar/Grids.h"

#include "_public/_utils/ArrayUtil.h"
#include "_public/_utils/SetParamMore.h"
#include "app/data/GlobalSet.h"
#include "calendar/calendar/Grid.h"
#include "calendar/config/Global.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/SelDateEvent.h"
#include "calendar/events/ShowDateEvent.h"
#include "phone/ui/TouchDragControl.h"
#include "platform/core/Callback.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace calendar {

using platform::Date;
using platform::Event;
using platform::Value;

namespace {

constexpr double kSeventh = 0.142857142857;

int daysIn(int year, int month)
{
    // Day 0 of the next month is the last day of this one: daysIn(2024, 1) asks for 0 March 2024,
    // which is 29 February, and gives 29.
    return Date(year, month + 1, 0).date();
}

// Drops the time of day, so that two dates compare by day alone.
Date dayOf(const Date& date)
{
    return Date(date.fullYear(), date.month(), date.date());
}

} // namespace

Grids::Grids(std::optional<Date> currDate) : m_selDate(currDate.value_or(Date()))
{
    m_year = m_selDate.fullYear();
    m_month = m_selDate.month();
}

Grids::~Grids()
{
    // Both timers hold a callback to this grid, so they end with it.
    m_midnight.cancel();
    m_longPress.cancel();
}

void Grids::init()
{
    ShapeBase::init();
    const Global& global = globalSet();
    m_firstDayOfWeek = global.firstDayOfWeek;
    // A size set before init() is kept; only a zero takes the default.
    if (m_width == 0)
        m_width = global.areaWid() - 40;
    if (m_height == 0)
        m_height = global.areaHei - global.dateBtnHei;
    // Every point of the grid takes presses, also between the cells.
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, m_width, m_height);
    graphics().endFill();

    // setSelectDate() calls reSet() on this object, so it must exist before a date is set that
    // way.
    m_redraw = std::make_unique<pub::SetParamMore>([this] { drawMonth(true); }, kRedrawDelay);
    // The week titles come before the month, because drawMonth() shows and moves them.
    buildWeekTitle();
    drawMonth(true);
    addEventListener(Event::MOUSE_DOWN, this, &Grids::onPress);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Grids::onLeftStage);
    // shared_from_this() needs a shared owner, which a grid does not yet have in its constructor.
    m_drag = std::make_unique<phone::TouchDragControl>(shared_from_this());
    armMidnight();
}

// The first day of the month on show, not the chosen day: for 17 May it is 1 May.
Date Grids::selectDate() const
{
    return Date(m_year, m_month, 1);
}

void Grids::setSelectDate(const Date& value)
{
    // Only the chosen date changes here. m_year and m_month follow in drawMonth(), so selectDate()
    // gives the former month until the redraw has run.
    m_selDate = value;
    eventDispatch().dispatchEvent(ControlEvent(ControlEvent::GRID_REFRESH, true));
    m_redraw->reSet();
}

// Takes over the date and its month without drawing or sending anything; the cells stay as they
// are until the next drawMonth().
void Grids::setSelDate(const Date& value)
{
    m_selDate = value;
    m_year = value.fullYear();
    m_month = value.month();
}

void Grids::setShowEnd(bool value)
{
    // From the first draw on, the animation switches report what they hold.
    globalSet().installEnd = true;
    m_showEnd = value;
}

double Grids::top() const
{
    return app::GlobalSet::getInstance().renewNum(TOP);
}

// Only moves the titles; drawMonth() and drawDays() decide whether they are visible.
void Grids::setShowWeekText(bool value)
{
    m_showWeekText = value;
    weekTitle->setY(app::GlobalSet::getInstance().renewNum(value ? 0 : 10));
}

int Grids::column(const Date& date) const
{
    // Adding 7 keeps the unsigned difference from wrapping below zero. With weeks that start on
    // Monday (1), a Sunday (0) gives (0 + 7 - 1) % 7 = 6, the last column.
    return int((unsigned(date.day()) + 7 - m_firstDayOfWeek % 7) % 7);
}

void Grids::buildWeekTitle()
{
    static const QString names[7] = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                     QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                     QStringLiteral("六")};
    weekTitle = platform::make<platform::Container>();
    weekTitle->setName(QStringLiteral("weekTitle"));
    weekTitle->setY(app::GlobalSet::getInstance().renewNum(5));
    addChild(weekTitle);
    const platform::TextFormat format = fittedWeekFormat();
    const double step = m_width * kSeventh;
    double offset = 0;
    for (int p = 0; p < 7; ++p) {
        // The weekday shown in column p: with a Monday start the last column gives (1 + 6) % 7 =
        // 0, Sunday.
        const int weekday = int((m_firstDayOfWeek + unsigned(p)) % 7);
        auto field = platform::make<platform::TextField>();
        field->setName(QStringLiteral("m") + QString::number(weekday));
        field->setAutoSize(platform::AutoSize::Left);
        field->setSelectable(false);
        field->setMouseEnabled(false);
        field->setDefaultTextFormat(format);
        field->setText(QStringLiteral("周") + names[weekday]);
        // The first title is centred in its column and the others take the same offset, so all are
        // evenly spaced. A step of 50 and a title 30 wide give 10.
        if (p == 0)
            offset = std::trunc((step - field->width()) / 2);
        field->setX(step * p + offset);
        weekTitle->addChild(field);
    }
}

platform::TextFormat Grids::fittedWeekFormat() const
{
    // The title is made only as big as still fits into the band.
    const platform::TextFormat styled = getTextFormat(QStringLiteral("weekText"));
    // The titles start at a scaled 5 px, so that much of the room above the cells is not theirs.
    const double band = top() - app::GlobalSet::getInstance().renewNum(5);
    struct Fitted
    {
        platform::TextFormat styled;
        double band;
        platform::TextFormat format;
    };
    // Measuring shapes the text again and again: each style and band is measured once, for every later
    // month. Styles are few; the oldest is forgotten past a handful.
    static std::vector<Fitted> measured;
    const auto known = std::find_if(measured.begin(), measured.end(), [&](const Fitted& fitted) {
        return fitted.band == band && fitted.styled == styled;
    });
    if (known != measured.end())
        return known->format;
    platform::TextFormat format = styled;
    auto probe = platform::make<platform::TextField>();
    probe->setAutoSize(platform::AutoSize::Left);
    probe->setDefaultTextFormat(format);
    probe->setText(QStringLiteral("周日"));
    // Shrinks by one size at a time and stops at 1. A style without a size counts as 0 here and is
    // left as it is.
    while (probe->height() > band && format.size.value_or(0) > 1) {
        format.size = *format.size - 1;
        probe->setDefaultTextFormat(format);
        probe->setText(QStringLiteral("周日"));
    }
    if (measured.size() == 8)
        measured.erase(measured.begin());
    measured.push_back(Fitted{styled, band, format});
    return format;
}

void Grids::drawMonth(bool animate)
{
    // The month on show is settled first, as each cell reads it through selectDate() when it is
    // dated.
    m_year = m_selDate.fullYear();
    m_month = m_selDate.month();
    weekTitle->setVisible(true);
    isFourDate = false;
    // Forgets the set of days on show, so that setShowDate() accepts the same list again after a
    // month was drawn.
    m_showDate = Value();
    if (!m_showWeekText)
        setShowWeekText(true);
    m_unline = false;
    if (!grids) {
        grids = platform::make<platform::Container>();
        grids->setName(QStringLiteral("grids"));
        grids->setY(top());
        addChild(grids);
    }
    setShowEnd(false);

    const int days = daysIn(m_year, m_month);
    const int first = column(Date(m_year, m_month, 1));
    // Counts the empty columns before the 1st as well: a month of 31 days that starts in column 6
    // needs (6 + 31 - 1) / 7 + 1 = 6 rows.
    const int rows = (first + days - 1) / 7 + 1;
    eventDispatch().dispatchEvent(ControlEvent(ControlEvent::MULTILINE, animate));
    // place() shows again just the cells in use, so a cell for day 31 stays hidden in a month of
    // 30 days.
    hideCells();

    // Whole pixels, so the columns meet without fractions: a width of 360 gives 51.
    const unsigned w = unsigned(m_width * kSeventh);
    const double h = (m_height - top()) / rows;
    int col = first;
    unsigned rowTop = 0;
    for (int day = 1; day <= days; ++day) {
        // A column of 0 opens a new row, except on day 1, whose row is already at 0.
        if (day > 1 && col == 0)
            rowTop = unsigned(rowTop + h);
        place(*takeCell(MIDDLE + QString::number(day)), Date(m_year, m_month, day), col * w, rowTop, w, h);
        col = (col + 1) % 7;
    }

    // Fills the columns before the 1st backwards. With three of them, j = 3 asks for day 0, the
    // last of the former month, in column 2, and j = 1 for day -2 in column 0.
    for (int j = first; j >= 1; --j)
        place(*takeCell(FRONT + QString::number(j)), Date(m_year, m_month, 1 - (first - j + 1)), (j - 1) * w,
              0, w, h);
    areaStart = Date(m_year, m_month, 1 - first);

    const Date nextFirst(m_year, m_month + 1, 1);
    // A month that ends in the last column fills its row and needs no cells of the next month.
    if (column(Date(m_year, m_month, days)) == 6) {
        areaEnd = Date(m_year, m_month, days);
    } else {
        // The next month starts in the row where this one ended, so rowTop still holds. If its 1st
        // falls in column 4, columns 4 to 6 get days 1 to 3 and the area ends on day 7 - 4 = 3.
        const int c0 = column(nextFirst);
        for (int c = 0; c < 7; ++c) {
            // The columns before the next month's first day stay empty: no cell is made for them.
            if (c < c0)
                continue;
            place(*takeCell(EOF_ + QString::number(c)), Date(m_year, m_month + 1, 1 + c - c0), c * w, rowTop, w,
                  h);
        }
        areaEnd = Date(m_year, m_month + 1, 7 - c0);
    }
    eventDispatch().dispatchEvent(SelDateEvent(SelDateEvent::SHOW_AREA, areaStart, areaEnd));

    setShowEnd(true);
    if (globalSet().refreshChange)
        eventDispatch().dispatchEvent(ControlEvent(ControlEvent::GRID_SHOW_END, false));
}

void Grids::setShowDate(const Value& list)
{
    if (!list.isArray() || list.length() == 0)
        return;
    // A list that opens with null or an empty string counts as no list, and the present view
    // stays.
    const Value& head = list.at(0);
    if (head.isNullish() || (head.isString() && head.stringValue().isEmpty()))
        return;
    pub::ArrayUtil::runSingle(list);
    if (m_showDate.isArray() && pub::ArrayUtil::some(m_showDate, list))
        return;
    m_showDate = list;
    drawDays();
}

void Grids::drawDays()
{
    const qsizetype n = m_showDate.length();
    weekTitle->setVisible(false);
    isFourDate = n <= 4;
    eventDispatch().dispatchEvent(ControlEvent(ControlEvent::GRID_REFRESH, true));
    // Up to four days stand two by two, five to seven in one row, and more in rows of seven: ten
    // days give (10 + 6) / 7 = 2 rows.
    const int rows = isFourDate ? 2 : (n <= 7 ? 1 : int((n + 6) / 7));
    setShowWeekText(false);
    hideCells();

    const int columns = isFourDate ? 2 : int(std::min<qsizetype>(n, 7));
    double margin = 0;
    if (isFourDate || n > 7) {
        m_unline = false;
        eventDispatch().dispatchEvent(ControlEvent(ControlEvent::MULTILINE, true));
    } else {
        m_unline = true;
        margin = 25;
        eventDispatch().dispatchEvent(ControlEvent(ControlEvent::UNLINE, true));
    }

    // The columns share the grid's own width, so the last one ends at its right edge.
    const unsigned w = unsigned(m_width / columns);
    const double h = (m_height - top()) / rows;
    // The container lies top() below the grid's upper edge, so a negative start puts the cells
    // where the hidden week titles were.
    double rowTop = -top();
    int placed = 0;
    int inRow = 0;
    bool secondRow = false;
    for (qsizetype k = 0; k < n; ++k) {
        // The entries are day numbers of the month on show. One without a cell is passed over and
        // takes up no place in its row.
        const std::shared_ptr<Grid> found = cell(MIDDLE + m_showDate.at(k).toString());
        if (!found)
            continue;
        // Two by two, the third entry opens the second row, and the flag keeps the fourth from
        // opening another. Otherwise a row opens after every seven cells placed.
        const bool opensRow = isFourDate ? (k >= 2 && !secondRow) : (placed > 0 && placed % 7 == 0);
        if (opensRow) {
            secondRow = true;
            rowTop += h;
            inRow = 0;
        }
        const int day = found->date()->date();
        place(*found, Date(m_year, m_month, day), margin + inRow * w, rowTop, w, m_unline ? h + 25 : h);
        ++inRow;
        ++placed;
        eventDispatch().dispatchEvent(ControlEvent(ControlEvent::GRID_SHOW_END, false));
    }
}

void Grids::hideCells()
{
    for (const auto& child : grids->children())
        child->setVisible(false);
}

std::shared_ptr<Grid> Grids::takeCell(const QString& name)
{
    if (std::shared_ptr<Grid> found = cell(name)) {
        // A running animation would go on changing the cell after it has been placed.
        platform::Tween::killTweensOf(found.get());
        return found;
    }
    auto made = platform::make<Grid>();
    made->setName(name);
    // Set before place() dates the cell, because setDate() asks the grid which month is on show.
    made->currentGrid = std::static_pointer_cast<Grids>(shared_from_this());
    grids->addChild(made);
    return made;
}

void Grids::place(Grid& cell, const Date& date, double x, double y, double w, double h)
{
    // The date first, so that the cell draws in its own look from the first size.
    cell.setDate(date);
    cell.setX(x);
    cell.setY(y);
    cell.setSize(w, h);
    cell.setVisible(true);
}

// Null before the first drawMonth() and for a name not in use.
std::shared_ptr<Grid> Grids::cell(const QString& name) const
{
    return grids ? std::dynamic_pointer_cast<Grid>(grids->getChildByName(name)) : nullptr;
}

// Looks a cell up in one of three ways, the first that applies: by day number in useID, by a point
// in the grid's coordinates, or by date. The search by day number also returns hidden cells.
std::shared_ptr<Grid> Grids::getGrid(int yy, int mm, int dd, std::optional<QPointF> point, int useID) const
{
    if (useID != -1)
        return cell(MIDDLE + QString::number(useID));
    if (point) {
        const double px = point->x();
        const double py = point->y() - top();
        for (int i = 1; i <= 31; ++i) {
            for (const QString& name : {MIDDLE + QString::number(i), FRONT + QString::number(i - 1),
                                        EOF_ + QString::number(i - 1)}) {
                const std::shared_ptr<Grid> c = cell(name);
                // The pressed cell is dimmed to 0.6 and so is not found by point until
                // cancelPress() restores it. The right and lower edges are left out, so a shared
                // border belongs to one cell only.
                if (c && c->visible() && c->alpha() == 1 && px >= c->x() && px < c->x() + c->width() &&
                    py >= c->y() && py < c->y() + c->height())
                    return c;
            }
        }
        return nullptr;
    }
    if (mm < 0 || mm > 11)
        return nullptr;
    const int c = column(Date(yy, mm, 1));
    int k = column(selectDate());
    if (k == 0)
        k = 7;
    const int length = daysIn(yy, mm);
    // The names follow drawMonth()'s numbering. If the next month starts in column 4, its day 2
    // has number 2 + 4 - 1 = 5; with three leading cells after a month of 30 days, day 28 has
    // number 3 - 30 + 28 = 1.
    for (const QString& name : {MIDDLE + QString::number(dd), EOF_ + QString::number(dd + c - 1),
                                FRONT + QString::number(k - length + dd)}) {
        const std::shared_ptr<Grid> found = cell(name);
        // A name can fit a cell of another month, so the cell's own year and month decide.
        if (found && found->visible() && found->alpha() >= 0.1 && found->date() &&
            found->date()->fullYear() == yy && found->date()->month() == mm)
            return found;
    }
    return nullptr;
}

void Grids::clearSelect()
{
    if (!grids)
        return;
    // Hidden cells are cleared too, so none comes back selected when it is reused.
    for (const auto& child : grids->children())
        if (const auto c = std::dynamic_pointer_cast<Grid>(child))
            c->setSelected(false);
}

void Grids::armMidnight()
{
    Date midnight;
    // Hour 24 rolls over to 00:00 of the next day; at 23:00 the wait comes to one hour.
    midnight.setHours(24, 0, 0, 0);
    m_midnight =
        platform::callLater(midnight.time() - Date().time(), platform::Callback(this, &Grids::onMidnight));
}

void Grids::onMidnight()
{
    // Yesterday's cell gives up its look and today's takes it, on the grid on show and on those kept.
    if (grids)
        for (const auto& child : grids->children())
            if (const auto c = std::dynamic_pointer_cast<Grid>(child))
                c->refreshToday();
    // The timer fires once, so each midnight sets up the next.
    armMidnight();
}

// Touch: a tap, a long press then a drag over a run of days, or a swipe.

std::shared_ptr<Grid> Grids::cellOf(platform::EventDispatcher* target) const
{
    // A press on a cell's title or overlay is a press on the cell.
    auto* object = dynamic_cast<platform::DisplayObject*>(target);
    // Climbs to the direct child of the container that holds the cells. A target outside it, or
    // none at all, ends as null.
    while (object && object->parent() != grids.get())
        object = object->parent();
    if (!object || !grids)
        return nullptr;
    return std::dynamic_pointer_cast<Grid>(object->shared_from_this());
}

void Grids::onPress(Event& e)
{
    platform::Stage* stage = this->stage();
    // A second press during a gesture is ignored, so the start cell and press point stay those of
    // the first.
    if (m_phase != Phase::Idle || !stage)
        return;
    const std::shared_ptr<Grid> start = cellOf(e.target());
    if (!start)
        return;
    m_startCell = start;
    start->setSelected(true);
    start->setAlpha(0.6);
    m_pressPoint = stage->pointerPosition();
    m_longPress = platform::callLater(kLongPressMs, platform::Callback(this, &Grids::onLongPress));
    m_capture =
        stage->capturePointer(*this, {.moved = [this](const platform::PointerTrack& t) { moved(t); },
                                      .lifted = [this](const platform::PointerTrack& t) { lifted(t); }});
    m_phase = Phase::Pressed;
}

void Grids::onLeftStage(Event&)
{
    // The capture ends with the stage and no release will come: the gesture ends here, so that the
    // grid takes presses again when it is back.
    if (m_phase == Phase::Idle)
        return;
    cancelPress();
    clearSelect();
    m_capture.release();
    m_startCell.reset();
    m_phase = Phase::Idle;
}

// Takes back the look of a press and stops the long-press timer. The phase and the start cell are
// left to the caller, since onLongPress() still needs the cell to start a run.
void Grids::cancelPress()
{
    if (const auto start = m_startCell.lock()) {
        start->setAlpha(1);
        start->setSelected(false);
    }
    m_longPress.cancel();
}

void Grids::moved(const platform::PointerTrack& track)
{
    if (m_phase == Phase::Pressed) {
        const QPointF slip = track.position - m_pressPoint;
        // Too much movement on either axis makes this a swipe for good: with the timer stopped it
        // can no longer become a long press, and going back does not make it a tap.
        if (std::abs(slip.x()) > kTapSlip || std::abs(slip.y()) > kTapSlip) {
            cancelPress();
            m_phase = Phase::Dragging;
        }
    } else if (m_phase == Phase::Ranging && visible()) {
        showRun(track.position);
    }
}

void Grids::showRun(const QPointF& stagePoint)
{
    const std::shared_ptr<Grid> start = m_startCell.lock();
    const std::shared_ptr<Grid> over = getGrid(0, 0, 0, globalToLocal(stagePoint));
    if (!start || !over)
        return;
    // Ordered by date, so a drag backwards from the 20th to the 15th marks the 15th to the 20th.
    const Date from = std::min(*start->date(), *over->date());
    const Date to = std::max(*start->date(), *over->date());
    for (const auto& child : grids->children()) {
        const auto c = std::dynamic_pointer_cast<Grid>(child);
        if (!c)
            continue;
        // The start cell stays marked throughout; back on it, the run shrinks to that one cell.
        const bool inRun = c == start || (over != start && c->visible() && c->date() && *c->date() >= from &&
                                          *c->date() <= to);
        c->setSelected(inRun);
    }
}

void Grids::lifted(const platform::PointerTrack& track)
{
    // Idle is set before any event goes out, so if a listener takes the grid off the stage,
    // onLeftStage() finds no gesture left to end.
    const Phase phase = std::exchange(m_phase, Phase::Idle);
    const std::shared_ptr<Grid> start = m_startCell.lock();
    switch (phase) {
    case Phase::Idle:
        return;
    case Phase::Dragging:
        m_startCell.reset();
        // The way the finger went from press to release; a straight vertical drag pages forwards.
        eventDispatch().dispatchEvent(SelDateEvent(
            track.position.x() - m_pressPoint.x() > 0 ? SelDateEvent::PREV_DATE : SelDateEvent::NEXT_DATE));
        return;
    case Phase::Pressed:
        // Restores the start cell's full alpha before endCell() may search by point, which skips
        // dimmed cells.
        cancelPress();
        break;
    case Phase::Ranging:
        clearSelect();
        break;
    }
    m_startCell.reset();
    if (const std::shared_ptr<Grid> end = endCell(track.position); start && end)
        sendSelect(*start, *end);
}

void Grids::onLongPress()
{
    platform::Stage* stage = this->stage();
    const std::shared_ptr<Grid> start = m_startCell.lock();
    if (m_phase != Phase::Pressed || !stage || !start)
        return;
    // Ends the press look for both outcomes below; a run then marks the start cell again.
    cancelPress();
    // A long press on the title opens that day alone, but not in the single-row view, where it
    // starts a run like a press elsewhere on the cell.
    if (!m_unline && start->globalToLocal(stage->pointerPosition()).y() < kTitleBand) {
        m_phase = Phase::Idle;
        m_startCell.reset();
        // Released before the event goes out, as the gesture is over and its release should not
        // reach lifted().
        m_capture.release();
        eventDispatch().dispatchEvent(ShowDateEvent(ShowDateEvent::SELECTED_DATE, {*start->date()}));
        return;
    }
    start->setSelected(true);
    m_phase = Phase::Ranging;
}

// The object under the pointer decides first; if it belongs to no cell, the cell is sought by
// position, which can still give null.
std::shared_ptr<Grid> Grids::endCell(const QPointF& stagePoint) const
{
    platform::Stage* stage = this->stage();
    if (const auto onTarget = cellOf(stage ? stage->pointerTarget(stagePoint).get() : nullptr))
        return onTarget;
    return getGrid(0, 0, 0, globalToLocal(stagePoint));
}

// Both cells must have a date. The run goes out in date order whichever way the finger went, and a
// tap on one cell sends the same day twice.
void Grids::sendSelect(const Grid& start, const Grid& end)
{
    Date from = dayOf(*start.date());
    Date to = dayOf(*end.date());
    if (to < from)
        std::swap(from, to);
    eventDispatch().dispatchEvent(SelDateEvent(SelDateEvent::SELECT_DATE, from, to, false));
}

} // namespace calendar
