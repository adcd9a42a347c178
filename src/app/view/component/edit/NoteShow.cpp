#include "app/view/component/edit/NoteShow.h"

#include "app/data/GlobalSet.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "calendar/data/DataManage.h"
#include "calendar/effects/BarEffect.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EventDispatch.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

using calendar::BarEffect;
using calendar::Grid;
using calendar::Grids;
using calendar::NoteBar;
using calendar::NoteBase;
using platform::Date;

namespace {

Date dayOf(const Date& date)
{
    return Date(date.fullYear(), date.month(), date.date());
}

bool sameDay(const Date& a, const Date& b)
{
    return a.fullYear() == b.fullYear() && a.month() == b.month() && a.date() == b.date();
}

Date nextDay(Date date)
{
    date.setDate(date.date() + 1);
    return date;
}

} // namespace

NoteShow::NoteShow() = default;

void NoteShow::init()
{
    ShapeBase::init();
    const GlobalSet& set = GlobalSet::getInstance();
    _gridTitleHei = set.renewNum(GRID_TITLE_HEI);
    m_normalHeight = NoteBar::defaultHeight(BarSize::Normal);
    m_bigHeight = NoteBar::defaultHeight(BarSize::Big);
    eventDispatch().addEventListener(calendar::ControlEvent::GRID_SHOW_END, this, &NoteShow::onGridShowEnd);
    eventDispatch().addEventListener(calendar::CalendarDataEvent::REFRESH, this, &NoteShow::onRefresh);
}

void NoteShow::onGridShowEnd(platform::Event&)
{
    layout();
}

void NoteShow::onRefresh(calendar::CalendarDataEvent&)
{
    clearBar(Refresh::Yes);
}

void NoteShow::clearBar(Refresh refresh)
{
    if (m_canvas) {
        removeChild(*m_canvas);
        m_canvas.reset();
    }
    m_markers.clear();
    if (refresh == Refresh::Yes) {
        m_animate = true;
        layout();
    }
}

NoteShow::BarSize NoteShow::barSize() const
{
    return m_grid && m_grid->isFourDate ? BarSize::Big : BarSize::Normal;
}

void NoteShow::layout()
{
    _moreBut = false;
    m_grid = cGrid();
    // Only the four-day view opens notes from their bars; in month mode taps belong to the grid.
    const bool takesInput = m_grid && m_grid->isFourDate;
    setMouseEnabled(takesInput);
    setMouseChildren(takesInput);
    clearBar();
    m_canvas = platform::make<platform::Container>();
    m_canvas->setName(QStringLiteral("barCanvas"));
    addChild(m_canvas);
    BarEffect::yCatch().clear();
    m_taken.clear();
    if (!m_grid)
        return;

    const Date first = m_grid->selectDate();
    Date windowStart = first;
    windowStart.setDate(first.date() - WINDOW_DAYS);
    Date windowEnd = first;
    windowEnd.setMonth(first.month() + 1, 1 + WINDOW_DAYS);
    m_leach.emplace();
    m_leach->areaStartDate = m_grid->areaStart;
    m_leach->areaEndDate = m_grid->areaEnd;
    m_leach->setCurrentMonth(first.month());
    m_leach->setCurrentYear(first.fullYear());
    m_index = 0;
    m_rowLimit = shownRows() - 1;
    m_titleRoom = std::max(_gridTitleHei, titleBottom());

    calendar::DataObject& index = calendar::DataManage::getInstance().dataObj;
    for (Date day = windowEnd; day >= windowStart; day.setDate(day.date() - 1)) {
        const calendar::DataObject::NoteListPtr list = index.getList(day);
        for (qsizetype i = list->size() - 1; i >= 0; --i)
            walk(list->at(i));
    }
    walkEarlier(windowStart);
    const calendar::DataObject::NoteList more = index.moreList();
    for (qsizetype i = more.size() - 1; i >= 0; --i)
        walk(more.at(i));

    if (_moreBut)
        putMarkers();
    m_leach.reset();
    m_grid.reset();
}

void NoteShow::walkEarlier(const Date& windowStart)
{
    const Date& shownStart = m_grid->areaStart;
    QList<std::pair<Date, calendar::DataObject::NoteListPtr>> earlier;
    for (const auto& list : calendar::DataManage::getInstance().dataObj.data()) {
        if (list->isEmpty())
            continue;
        const calendar::XmlObj& head = *list->constFirst();
        if (head.tagged() || !head.startDate || !(*head.startDate < windowStart))
            continue;
        const bool reaches = std::any_of(list->cbegin(), list->cend(), [&](const NotePtr& note) {
            return note->endDate && *note->endDate >= shownStart;
        });
        if (reaches)
            earlier.append({dayOf(*head.startDate), list});
    }
    std::sort(earlier.begin(), earlier.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [day, list] : std::as_const(earlier)) {
        for (qsizetype i = list->size() - 1; i >= 0; --i) {
            const NotePtr& note = list->at(i);
            if (note->endDate && *note->endDate >= shownStart)
                walk(note);
        }
    }
}

void NoteShow::walk(const NotePtr& note)
{
    // Only a patterned note has occurrences; the day lists hold none.
    calendar::TimeLeach::NoteList occurrences;
    if (!note->moreDate.isEmpty()) {
        m_leach->setData(note->listData());
        occurrences = m_leach->noteList();
    }
    QString key = QString::number(m_index);
    if (occurrences.isEmpty()) {
        place(note, key);
    } else {
        for (const NotePtr& occurrence : occurrences) {
            if (place(occurrence, key))
                key += QLatin1Char('_');
        }
    }
    ++m_index;
}

NoteShow::CellPtr NoteShow::cellOn(const Date& day) const
{
    return m_grid->getGrid(day.fullYear(), day.month(), day.date());
}

double NoteShow::cellTop(const Grid& cell) const
{
    return cell.y() + m_grid->top();
}

bool NoteShow::place(const NotePtr& note, const QString& key)
{
    if (!note->startDate || !note->startDate->isValid())
        return false;
    const Date& start = *note->startDate;
    // A note kept without end, or with an end before its start (only the start was moved), stands on its
    // start day alone, so it never drops out of sight.
    const bool hasEnd = note->endDate && note->endDate->isValid() && *note->endDate >= start;
    const Date last = hasEnd ? *note->endDate : start;
    // Days before the first shown one have no cell: the search starts there, at the start's time.
    Date day = start;
    const Date& shownStart = m_grid->areaStart;
    if (day < shownStart)
        day = Date(shownStart.fullYear(), shownStart.month(), shownStart.date(), start.hours(), start.minutes(),
                   start.seconds());
    const Date shownEnd = nextDay(dayOf(m_grid->areaEnd));
    CellPtr first;
    for (; day <= last && day < shownEnd; day = nextDay(day)) {
        if ((first = cellOn(day)))
            break;
    }
    if (!first)
        return false;

    // The bar itself is made only once it is known to fit: in a full month most notes do not.
    const QString name = QStringLiteral("n") + key;
    CellPtr rowLast = first;
    if (hasEnd && note->allDay()) {
        rowLast = rowEnd(first, last);
        if (!sameDay(*rowLast->date(), last))
            continueRows(name, *rowLast->date(), note, 1);
    }
    const double width = rowLast->x() + rowLast->width() - first->x() - 2 * LACUNA;
    const double y = stack(cellTop(*first) + m_titleRoom + LACUNA, first->x() + LACUNA, width);
    if (overflows(y, *first)) {
        markMore(*first);
        return true;
    }
    show(makeBar(name, note), y, first->x() + LACUNA, width);
    return true;
}

void NoteShow::continueRows(const QString& aboveName, const Date& lastDay, const NotePtr& note, int row)
{
    if (row > m_rowLimit)
        return;
    const CellPtr first = cellOn(nextDay(lastDay));
    if (!first)
        return;
    const Date& end = *note->endDate;
    const CellPtr rowLast = rowEnd(first, end);
    const double width = rowLast->x() + rowLast->width() - first->x() - 2 * LACUNA;
    const double y = stack(cellTop(*first) + m_titleRoom + LACUNA, first->x() + LACUNA, width);
    if (overflows(y, *first)) {
        markMore(*first);
        return;
    }
    auto bar = makeBar(aboveName + QLatin1Char('_'), note);
    show(bar, y, first->x() + LACUNA, width);
    if (!sameDay(*rowLast->date(), end))
        continueRows(bar->name(), *rowLast->date(), note, row + 1);
}

NoteShow::CellPtr NoteShow::rowEnd(const CellPtr& first, const Date& end) const
{
    CellPtr last = first;
    const Date lastDay = dayOf(end);
    const Date shownEnd = dayOf(m_grid->areaEnd);
    for (Date day = nextDay(*first->date()); day <= lastDay && day <= shownEnd; day = nextDay(day)) {
        const CellPtr cell = cellOn(day);
        if (!cell)
            continue;
        // Days follow each other along a row: once on the next row, the row is done.
        if (std::abs(cell->y() - first->y()) >= ROW_SLIP)
            break;
        last = cell;
    }
    return last;
}

bool NoteShow::overflows(double y, const Grid& cell) const
{
    // Bars grow with the screen while the 30 px kept free at a cell's bottom do not: on a large
    // screen a bar that starts above that band could still end in the cell below.
    const double cellBottom = cellTop(cell) + cell.height();
    return y > cell.y() + cell.height() || y + barHeight(barSize()) > cellBottom - LACUNA;
}

double NoteShow::stack(double y, double x, double width) const
{
    y = std::trunc(y);
    x = std::trunc(x);
    width = std::trunc(width);
    const double step = barHeight(barSize());
    // The first y at which no place taken at that very y overlaps the span; the places of one y
    // are kept together, so that a search looks at those alone.
    for (;;) {
        const auto taken = m_taken.constFind(y);
        if (taken == m_taken.constEnd())
            return y;
        const bool overlaps = std::any_of(taken->cbegin(), taken->cend(), [x, width](const BarEffect::Place& p) {
            return (p.x <= x && x < p.x + p.width) || (x < p.x && p.x < x + width);
        });
        if (!overlaps)
            return y;
        y += step;
    }
}

std::shared_ptr<NoteBar> NoteShow::makeBar(const QString& name, const NotePtr& note) const
{
    auto bar = platform::make<NoteBar>();
    bar->setIsBig(note && barSize() == BarSize::Big);
    bar->setName(name);
    if (note)
        bar->setXmlObj(note);
    return bar;
}

void NoteShow::show(const std::shared_ptr<NoteBar>& bar, double y, double x, double width)
{
    const BarEffect::Place place{y, std::trunc(x), std::trunc(width)};
    BarEffect::yCatch().append(place);
    m_taken[y].append(place);
    BarEffect(bar, {.width = width, .x = x, .y = y}, m_animate);
    m_canvas->addChild(bar);
}

void NoteShow::markMore(const Grid& cell)
{
    _moreBut = true;
    const Date& day = *cell.date();
    const QString name = QStringLiteral("n_%1%2").arg(day.month()).arg(day.date());
    if (m_markers.contains(name))
        return;
    auto marker = makeBar(name, nullptr);
    marker->setColor(NoteBase::DEFAULT_COLOR);
    marker->setTitle(QStringLiteral(".."));
    // The marker keeps the day of the cell it was made for: it goes there, and a tap reports that day.
    marker->setStartDate(dayOf(day));
    m_canvas->addChild(marker);
    m_markers.insert(name, marker);
}

void NoteShow::putMarkers()
{
    // Scaled like the marker's height, so that it stays a small chip on a large screen; never below
    // a bar's least width, and always inside its cell.
    const double width = std::max(GlobalSet::getInstance().renewNum(MORE_WID), NoteBase::MIN_WIDTH);
    for (const auto& marker : std::as_const(m_markers)) {
        const CellPtr cell = cellOn(*marker->startDate());
        if (!cell)
            continue;
        BarEffect(marker, {.width = width, .x = cell->x() + cell->width() - width, .y = cellTop(*cell)},
                  m_animate);
    }
}

double NoteShow::titleBottom() const
{
    if (!m_grid->grids)
        return 0;
    for (const auto& child : m_grid->grids->children()) {
        const auto cell = std::dynamic_pointer_cast<Grid>(child);
        if (cell && cell->visible() && cell->titleText)
            return cell->titleText->y() + cell->titleText->textHeight();
    }
    return 0;
}

int NoteShow::shownRows() const
{
    if (!m_grid->grids)
        return 0;
    QList<double> tops;
    for (const auto& child : m_grid->grids->children()) {
        if (!child->visible())
            continue;
        const double top = child->y();
        const bool known =
            std::any_of(tops.cbegin(), tops.cend(), [top](double t) { return std::abs(t - top) < ROW_SLIP; });
        if (!known)
            tops.append(top);
    }
    return int(tops.size());
}

} // namespace app
