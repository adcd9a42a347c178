#pragma once

#include "calendar/graphics/ShapeBase.h"
#include "platform/core/Date.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Value.h"
#include "platform/display/PointerCapture.h"

#include <QPointF>
#include <QString>
#include <memory>
#include <optional>

namespace phone {
class TouchDragControl;
}
namespace pub {
class SetParamMore;
}

namespace calendar {

class Grid;

// The month calendar: the day cells of one month under a row of week-day titles (month mode), or a few
// listed days of that month in big cells (day-subset mode). A grid keeps its month for life, names its
// cells so that others find them by date, tells the bus when it has drawn, and turns touches on its
// cells into bus events: a tap selects a day, a long press and a drag a run of days, a swipe pages.
class Grids : public ShapeBase
{
public:
    // Prefixes of the cell names: leading days, days of the month, trailing days.
    static inline const QString FRONT = QStringLiteral("f");
    static inline const QString MIDDLE = QStringLiteral("d");
    // EOF is taken by the C library.
    static inline const QString EOF_ = QStringLiteral("e");
    // Height of the week-title band at 480 px; the cell container sits top() down.
    static constexpr quint32 TOP = 30;

    // Presses within this of the press point stay a tap; a long press comes after this long.
    static constexpr double kTapSlip = 5;
    static constexpr double kLongPressMs = 500;
    // A long press this close to a cell's top picks the day alone.
    static constexpr double kTitleBand = 15;
    static constexpr quint32 kRedrawDelay = 250;

    // The month of currDate, today's without it.
    explicit Grids(std::optional<platform::Date> currDate = {});
    ~Grids() override;

    // The logical size; setting it only stores the number.
    double width() const override { return m_width; }
    void setWidth(double width) override { m_width = width; }
    double height() const override { return m_height; }
    void setHeight(double height) override { m_height = height; }

    // The first day of the grid's month at local midnight.
    platform::Date selectDate() const;
    // The week-title band's height, grown with the layout like the rest of the screen.
    double top() const;
    // Announces "gridRefresh" at once and draws the date's month in month mode 250 ms after the last set.
    void setSelectDate(const platform::Date& value);
    // Takes the date and its month without drawing.
    void setSelDate(const platform::Date& value);

    unsigned firstDayOfWeek() const { return m_firstDayOfWeek; }
    void setFirstDayOfWeek(unsigned value) { m_firstDayOfWeek = value; }

    // The listed day numbers of day-subset mode; undefined in month mode.
    const platform::Value& showDate() const { return m_showDate; }
    // An array of day numbers enters day-subset mode; an empty or blank list is ignored, duplicates are
    // dropped from it in place, and a list equal to the one shown changes nothing.
    void setShowDate(const platform::Value& list);

    bool showEnd() const { return m_showEnd; }
    void setShowEnd(bool value);
    // Only the single-row layout of day-subset mode.
    bool unline() const { return m_unline; }
    bool showWeekText() const { return m_showWeekText; }
    void setShowWeekText(bool value);

    // With useID the cell "d" + useID in any state. With a point (grid coordinates) the first shown,
    // opaque cell that holds it, its left and top edges included. Else the shown cell of that date,
    // which must lie in month mm (0 … 11) of year yy.
    std::shared_ptr<Grid> getGrid(int yy, int mm, int dd, std::optional<QPointF> point = {},
                                  int useID = -1) const;
    // The cell of that name, in any state; null when never made.
    std::shared_ptr<Grid> cell(const QString& name) const;
    void clearSelect();

    // The cell container at (0, top()), made by the first draw.
    std::shared_ptr<platform::Container> grids;
    std::shared_ptr<platform::Container> weekTitle;
    // Day-subset mode with at most four days.
    bool isFourDate = false;
    // The first and the last date that month mode shows.
    platform::Date areaStart;
    platform::Date areaEnd;

protected:
    void init() override;

private:
    enum class Phase { Idle, Pressed, Dragging, Ranging };

    int column(const platform::Date& date) const;
    void buildWeekTitle();
    platform::TextFormat fittedWeekFormat() const;
    void drawMonth(bool animate);
    void drawDays();
    void hideCells();
    std::shared_ptr<Grid> takeCell(const QString& name);
    void place(Grid& cell, const platform::Date& date, double x, double y, double w, double h);
    void armMidnight();
    void onMidnight();

    void onPress(platform::Event& e);
    void onLeftStage(platform::Event& e);
    void moved(const platform::PointerTrack& track);
    void lifted(const platform::PointerTrack& track);
    void onLongPress();
    void cancelPress();
    void showRun(const QPointF& stagePoint);
    std::shared_ptr<Grid> cellOf(platform::EventDispatcher* target) const;
    std::shared_ptr<Grid> endCell(const QPointF& stagePoint) const;
    void sendSelect(const Grid& start, const Grid& end);

    double m_width = 0;
    double m_height = 0;
    platform::Date m_selDate;
    int m_year = 0;
    int m_month = 0;
    unsigned m_firstDayOfWeek = 1;
    platform::Value m_showDate;
    bool m_showEnd = false;
    bool m_unline = false;
    bool m_showWeekText = true;
    std::unique_ptr<pub::SetParamMore> m_redraw;
    std::unique_ptr<phone::TouchDragControl> m_drag;
    platform::DelayedCall m_midnight;

    Phase m_phase = Phase::Idle;
    std::weak_ptr<Grid> m_startCell;
    QPointF m_pressPoint;
    platform::DelayedCall m_longPress;
    platform::PointerCapture m_capture;
};

} // namespace calendar
