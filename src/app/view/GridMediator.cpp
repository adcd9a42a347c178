/*
 * Keeps one month grid on show and turns the calendar's events into pages. A grid is on show in
 * _grids, laid out ahead in m_prepared, or put away in m_pool; changeGrids puts the old one away
 * and getNextGrids picks its successor, preferring the prepared one if its month fits. Chosen
 * dates and tapped notes arrive over the event bus and end in the editor or the day's list, both
 * held weakly and reused while they live.
 */
#include "app/view/GridMediator.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/edit/EditNote.h"
#include "app/view/component/edit/NoteList.h"
#include "app/view/component/edit/NoteShow.h"
#include "calendar/calendar/Grids.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/TimeLeach.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "calendar/events/SelDateEvent.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"

#include <utility>

namespace app {

using calendar::DataObject;
using platform::Date;

namespace {

// The page made at its first opening (set up before it reaches the stage) and re-shown later.
template <class Page, class Setup>
std::shared_ptr<Page> reshow(std::weak_ptr<Page>& kept, Setup setup)
{
    // The kept pointer is weak, so a page that has been destroyed locks to null and is built
    // again; setup runs only in that case.
    auto page = kept.lock();
    if (page) {
        page->intoActive();
        return page;
    }
    page = platform::make<Page>();
    kept = page;
    setup(*page);
    page->addToStage();
    return page;
}

bool sameMonth(const Date& a, const Date& b)
{
    // The year counts too, or March of one year would pass for March of the next.
    return a.fullYear() == b.fullYear() && a.month() == b.month();
}

} // namespace

GridMediator::GridMediator(const std::shared_ptr<platform::Container>& homeScreen)
    : Mediator(NAME, std::weak_ptr<platform::Container>(homeScreen))
{
    const Date today;
    // The pool is empty yet: a new grid.
    setGrids(gridsOf(today));
    homeScreen->addChild(_grids);
    m_pool.push(_grids);
    _grids->setSelDate(today);
    _grids->setX(0);
    _grids->setY(GlobalSet::getInstance().canvasY);

    calendar::EventDispatch& bus = calendar::EventDispatch::getInstance();
    bus.addEventListener(calendar::SelDateEvent::SELECT_DATE, this, &GridMediator::onSelectDate);
    bus.addEventListener(calendar::NoteShowEvent::SHOW_NOTE, this, &GridMediator::onShowNote);

    _noteShow = platform::make<NoteShow>();
    _noteShow->setX(_grids->x());
    _noteShow->setY(_grids->y());
    homeScreen->addChild(_noteShow);
    // The grid's first drawing ended before the layer listened: it lays out that month's bars now.
    _noteShow->clearBar(NoteShow::Refresh::Yes);
}

GridMediator::~GridMediator()
{
    calendar::EventDispatch::getInstance().removeAllListenersOf(this);
}

std::shared_ptr<platform::Container> GridMediator::homeScreen() const
{
    return std::any_cast<const std::weak_ptr<platform::Container>&>(viewComponent()).lock();
}

void GridMediator::setGrids(const std::shared_ptr<calendar::Grids>& value)
{
    _grids = value;
    calendar::Global::getInstance().setCGrid(value);
}

void GridMediator::changeGrids(bool isPrev, const std::optional<Date>& myDate)
{
    m_pool.push(_grids);
    if (const auto home = homeScreen(); home && _grids->parent() == home.get())
        home->removeChild(*_grids);
    // _grids must still be the old grid while getNextGrids runs: the neighbouring month is counted
    // from its date, and the new grid takes its y.
    setGrids(getNextGrids(isPrev, myDate));
}

std::shared_ptr<calendar::Grids> GridMediator::getNextGrids(bool isPrev, const std::optional<Date>& myDate)
{
    const Date month = nextMonth(isPrev, myDate);
    std::shared_ptr<calendar::Grids> next;
    // The exchange empties m_prepared, so the putAwayPrepared below leaves the grid just taken on
    // the screen. A grid prepared for another month is still in m_prepared there and goes back to
    // the pool.
    if (m_prepared && sameMonth(m_prepared->selectDate(), month))
        next = std::exchange(m_prepared, nullptr);
    else
        next = gridsOf(month);
    putAwayPrepared();
    lay(next);
    return next;
}

void GridMediator::prepareGrids(bool isPrev, const std::optional<Date>& myDate, double x)
{
    const Date month = nextMonth(isPrev, myDate);
    if (m_prepared && !sameMonth(m_prepared->selectDate(), month))
        putAwayPrepared();
    // The month on show needs no other grid.
    if (sameMonth(_grids->selectDate(), month))
        return;
    // A repeated call for the same month keeps the grid already prepared and only moves it to the
    // new x.
    if (!m_prepared)
        m_prepared = gridsOf(month);
    m_prepared->setX(x);
    lay(m_prepared);
}

Date GridMediator::nextMonth(bool isPrev, const std::optional<Date>& myDate) const
{
    Date month = myDate.value_or(_grids->selectDate());
    // The day becomes 1 together with the month, because the old day may not exist in the new one:
    // one month on from January 31 would ask for February 31. With myDate given, isPrev has no
    // effect.
    if (!myDate)
        month.setMonth(month.month() + (isPrev ? -1 : 1), 1);
    return month;
}

std::shared_ptr<calendar::Grids> GridMediator::gridsOf(const Date& month)
{
    auto grids = m_pool.getData(month);
    if (!grids)
        grids = m_pool.createGrids(month);
    grids->setCacheAsBitmap(true);
    return grids;
}

void GridMediator::lay(const std::shared_ptr<calendar::Grids>& grids)
{
    grids->setY(_grids->y());
    // Index 0 lies beneath the other children, so the note-bar layer stays above the grid.
    if (const auto home = homeScreen())
        home->addChildAt(grids, 0);
}

void GridMediator::putAwayPrepared()
{
    if (!m_prepared)
        return;
    // Emptied first, so that whatever the push and the removal set off already finds no prepared
    // grid.
    const auto grids = std::exchange(m_prepared, nullptr);
    m_pool.push(grids);
    if (const auto home = homeScreen(); home && grids->parent() == home.get())
        home->removeChild(*grids);
}

void GridMediator::addEventPanel(const std::optional<Date>& sDate, const std::optional<Date>& eDate,
                                 const std::shared_ptr<calendar::XmlObj>& xmlObj)
{
    const auto editor = reshow(_viewNote, [](EditNote&) {});
    // All three are written even when empty, because a reused editor would otherwise keep the
    // values of its last opening.
    editor->setStartDate(sDate);
    editor->setEndDate(eDate);
    editor->setXmlObj(xmlObj);
}

GridMediator::Notes GridMediator::dayNotes(const Date& start, const Date& end) const
{
    DataObject& index = calendar::DataManage::getInstance().dataObj;
    // A copy: the occurrences appended below must not end up in the index's own list.
    Notes notes = *index.getList(start);

    calendar::TimeLeach leach;
    leach.areaStartDate = start;
    leach.areaEndDate = end;
    // The month and year come from the grid, not from start, and the two can differ.
    const Date shown = _grids->selectDate();
    leach.setCurrentMonth(shown.month());
    leach.setCurrentYear(shown.fullYear());
    const QString day = DataObject::dateID(start);
    const DataObject::NoteList& more = index.moreList();
    // The index is signed, so an empty list starts at -1 and the loop does not run.
    for (qsizetype i = more.size() - 1; i >= 0; --i) {
        leach.setData(more.at(i)->listData());
        for (const auto& occurrence : leach.noteList()) {
            // Only the first day counts: for May 5, an occurrence from May 4 to May 6 is left out,
            // as is one without a start date.
            if (occurrence->startDate && DataObject::dateID(*occurrence->startDate) == day)
                notes.append(occurrence);
        }
    }
    return notes;
}

void GridMediator::openNoteList(const Date& day, const Notes& notes)
{
    // The mediator is handed over once, when the page is made; the date and the notes are renewed
    // at each opening.
    const auto page = reshow(_noteList, [this](NoteList& made) { made.setMainBody(this); });
    page->setDate(day);
    page->setData(notes);
}

void GridMediator::onSelectDate(calendar::SelDateEvent& e)
{
    // A swipe or a range without both ends chooses nothing to open.
    if (!e.startDate() || !e.endDate())
        return;
    const Date& start = *e.startDate();
    const Date& end = *e.endDate();
    // The ends are compared by their day ids, not as Date values.
    const bool oneDay = DataObject::dateID(start) == DataObject::dateID(end);
    if (e.newNote() || !oneDay || _grids->isFourDate) {
        addEventPanel(start, end);
        return;
    }
    const Notes notes = dayNotes(start, end);
    // A day without notes goes straight to the editor, so the list page never opens empty from
    // here.
    if (notes.isEmpty())
        addEventPanel(start, end);
    else
        openNoteList(start, notes);
}

void GridMediator::onShowNote(calendar::NoteShowEvent& e)
{
    // An event that carries no note is ignored; passing it on would open the editor for a new
    // note.
    if (const auto& note = e.xmlData())
        addEventPanel(note->startDate, note->endDate, note);
}

} // namespace app
