#pragma once

#include "app/data/GridsPool.h"
#include "platform/core/Date.h"
#include "platform/core/Trackable.h"
#include "platform/mvc/Mediator.h"

#include <QList>
#include <memory>
#include <optional>

namespace calendar {
class Grids;
class NoteShowEvent;
class SelDateEvent;
class XmlObj;
} // namespace calendar
namespace platform {
class Container;
}

namespace app {

class EditNote;
class NoteList;
class NoteShow;

// The calendar side of the home screen: the month grid on show with the note-bar layer over it, the
// pool of the grids built so far, and the way from the calendar into the screens: a chosen day opens
// its list of notes or the editor, a chosen range and a tapped note open the editor.
class GridMediator : public platform::Mediator, public platform::Trackable
{
public:
    static inline const QString NAME = QStringLiteral("GridMediator");
    using Notes = QList<std::shared_ptr<calendar::XmlObj>>;

    // Lays today's month and the layer on the home screen, which holds them; held as a link up.
    explicit GridMediator(const std::shared_ptr<platform::Container>& homeScreen);
    ~GridMediator() override;

    std::shared_ptr<platform::Container> homeScreen() const;

    // The grid on show; setting it makes it the calendar's current grid too.
    const std::shared_ptr<calendar::Grids>& grids() const { return _grids; }
    void setGrids(const std::shared_ptr<calendar::Grids>& value);
    const std::shared_ptr<NoteShow>& noteShow() const { return _noteShow; }
    // None before the first opening, or once the page has gone.
    std::shared_ptr<NoteList> noteList() const { return _noteList.lock(); }
    std::shared_ptr<EditNote> viewNote() const { return _viewNote.lock(); }
    GridsPool& pool() { return m_pool; }

    // Puts the grid on show into the pool and shows the one of the other month in its place.
    void changeGrids(bool isPrev, const std::optional<platform::Date>& myDate = {});
    // The grid of myDate's month, or of the month before or after the one on show: the one laid out
    // by prepareGrids, else from the pool or newly drawn; at the bottom of the home screen at the
    // current grid's y.
    std::shared_ptr<calendar::Grids> getNextGrids(bool isPrev, const std::optional<platform::Date>& myDate = {});
    // Lays the grid that changeGrids(isPrev, myDate) is to show on the home screen already, at x out
    // of view, so that its picture is drawn while the grid on show slides out. A grid laid out before
    // for another month goes back to the pool.
    void prepareGrids(bool isPrev, const std::optional<platform::Date>& myDate, double x);
    // Opens the editor with these dates and the note; none for a new note.
    void addEventPanel(const std::optional<platform::Date>& sDate = {},
                       const std::optional<platform::Date>& eDate = {},
                       const std::shared_ptr<calendar::XmlObj>& xmlObj = {});

private:
    // A day of the month getNextGrids looks for.
    platform::Date nextMonth(bool isPrev, const std::optional<platform::Date>& myDate) const;
    // From the pool or newly drawn, drawn from one picture of it: a slide then moves the picture.
    std::shared_ptr<calendar::Grids> gridsOf(const platform::Date& month);
    // At the bottom of the home screen, at the current grid's y.
    void lay(const std::shared_ptr<calendar::Grids>& grids);
    // The grid laid out ahead back into the pool, off the home screen.
    void putAwayPrepared();

    // The notes that start on the day, then the occurrences of the repeating notes on it, as the
    // grid on show expands them.
    Notes dayNotes(const platform::Date& start, const platform::Date& end) const;
    void openNoteList(const platform::Date& day, const Notes& notes);
    void onSelectDate(calendar::SelDateEvent& e);
    void onShowNote(calendar::NoteShowEvent& e);

    std::shared_ptr<calendar::Grids> _grids;
    // Laid out by prepareGrids, not shown yet.
    std::shared_ptr<calendar::Grids> m_prepared;
    std::shared_ptr<NoteShow> _noteShow;
    std::weak_ptr<NoteList> _noteList;
    std::weak_ptr<EditNote> _viewNote;
    GridsPool m_pool;
};

} // namespace app
