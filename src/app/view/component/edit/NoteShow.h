#pragma once

#include "calendar/data/TimeLeach.h"
#include "calendar/effects/BarEffect.h"
#include "calendar/graphics/NoteBar.h"
#include "calendar/graphics/ShapeBase.h"
#include "platform/core/Date.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace platform {
class Container;
}
namespace calendar {
class CalendarDataEvent;
class Grid;
class Grids;
class XmlObj;
} // namespace calendar

namespace app {

// The layer over the month grid on show that carries the note bars: one bar per note and per repeat
// occurrence from the note's first shown day, an all-day note stretched to the end of its week row and
// continued on the rows below, bars stacked in their cells so that none overlaps another, and a ".."
// marker at the top right of a cell whose bars do not all fit. Every layout starts from nothing.
class NoteShow : public calendar::ShapeBase
{
public:
    enum class Refresh { No, Yes };
    using BarSize = calendar::NoteBar::Size;

    // Inset of a bar from the cell borders and gap below the title room; not scaled.
    static constexpr double LACUNA = 3;
    // The room left for a cell's title, before scaling.
    static constexpr double GRID_TITLE_HEI = 15;
    // Cells whose tops lie closer than this share a row.
    static constexpr double ROW_SLIP = 5;
    // Width of a ".." marker before scaling.
    static constexpr double MORE_WID = 18;
    // Start days this far around the month are walked day by day.
    static constexpr int WINDOW_DAYS = 13;

    NoteShow();

    // Drops every bar and marker; with Refresh::Yes bars may animate from now on and are laid out anew.
    void clearBar(Refresh refresh = Refresh::No);

    double gridTitleHei() const { return _gridTitleHei; }
    // The room above a cell's first bar in the current layout: gridTitleHei, or more where the cells'
    // title line is taller, so that bars never cover the day and its label.
    double titleRoom() const { return m_titleRoom; }
    // The stacking step of a size, taken from the style when the layer was made.
    double barHeight(BarSize size) const { return size == BarSize::Big ? m_bigHeight : m_normalHeight; }
    // Whether the current layout has made a more marker.
    bool moreBut() const { return _moreBut; }
    // The bars and markers of the current layout; none before the first layout.
    const std::shared_ptr<platform::Container>& barCanvas() const { return m_canvas; }

protected:
    void init() override;

private:
    using NotePtr = std::shared_ptr<calendar::XmlObj>;
    using CellPtr = std::shared_ptr<calendar::Grid>;

    void layout();
    // Lays out the notes that started before the walked days but reach into the shown ones, latest
    // start first, as the walk would have met them.
    void walkEarlier(const platform::Date& windowStart);
    // One note of the walk: the note itself, or each of its repeat occurrences, under the next index.
    void walk(const NotePtr& note);
    // True when the note found a first cell.
    bool place(const NotePtr& note, const QString& key);
    void continueRows(const QString& aboveName, const platform::Date& lastDay, const NotePtr& note, int row);
    // The last shown cell on or before the end day that shares the first cell's row.
    CellPtr rowEnd(const CellPtr& first, const platform::Date& end) const;
    CellPtr cellOn(const platform::Date& day) const;
    // The highest free slot at or below y over the whole span.
    double stack(double y, double x, double width) const;
    std::shared_ptr<calendar::NoteBar> makeBar(const QString& name, const NotePtr& note) const;
    // Adds the bar on top, takes its place and moves it there.
    void show(const std::shared_ptr<calendar::NoteBar>& bar, double y, double x, double width);
    // Whether a bar at y would stand lower than the cell has room for: in the band of TOP above its
    // bottom, or reaching past the cell.
    bool overflows(double y, const calendar::Grid& cell) const;
    void markMore(const calendar::Grid& cell);
    void putMarkers();
    int shownRows() const;
    double titleBottom() const;
    double cellTop(const calendar::Grid& cell) const;
    BarSize barSize() const;

    void onGridShowEnd(platform::Event& event);
    void onRefresh(calendar::CalendarDataEvent& event);

    double _gridTitleHei = GRID_TITLE_HEI;
    double m_titleRoom = GRID_TITLE_HEI;
    double m_normalHeight = calendar::NoteBase::START_HEIGHT;
    double m_bigHeight = calendar::NoteBase::START_HEIGHT;
    bool m_animate = false;
    bool _moreBut = false;
    std::shared_ptr<platform::Container> m_canvas;
    // While a layout runs.
    std::shared_ptr<calendar::Grids> m_grid;
    std::optional<calendar::TimeLeach> m_leach;
    int m_index = 0;
    int m_rowLimit = 0;
    // The places of yCatch by their y.
    QHash<double, QList<calendar::BarEffect::Place>> m_taken;
    // The markers of the current layout by name, with the day of the cell each was made for.
    QHash<QString, std::shared_ptr<calendar::NoteBar>> m_markers;
};

} // namespace app
