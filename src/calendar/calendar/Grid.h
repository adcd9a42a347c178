#pragma once

#include "_public/_utils/Lunar.h"
#include "calendar/graphics/ShapeBase.h"
#include "platform/core/Date.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class Shape;
class TextField;
} // namespace platform

namespace calendar {

class Grids;

// One day of a month grid: a box with a title band, a selection overlay and a title line of the day
// number and its label (a festival, a solar term or the lunar day). The grid names, places and dates
// its cells; the day list shows a big one as its header.
class Grid : public ShapeBase
{
public:
    Grid();

    double width() const override { return m_width; }
    void setWidth(double width) override;
    double height() const override { return m_height; }
    void setHeight(double height) override;
    // Both at once, drawn once.
    void setSize(double width, double height);

    const std::optional<platform::Date>& date() const { return m_date; }
    // The owning grid must be set before the first date.
    void setDate(const platform::Date& value);

    // Whether the date is the device's date; looked at again at each date set and each drawing, so a
    // cell kept past midnight does not go on standing out.
    bool today() const { return m_today; }
    void setToday(bool value);
    // Compares the date with the device's date now and takes the look that goes with it.
    // True when the look changed (the cell has drawn itself then).
    bool refreshToday();

    bool active() const { return m_active; }
    void setActive(bool value);

    const QString& title() const { return m_title; }
    void setTitle(const QString& text);

    void setSelected(bool value);
    // With both 0 the overlay covers the whole cell.
    void drawSel(double startY = 0, double endY = 0);

    // The style-sheet class the cell draws with: "gridToday" or "grid"; empty when the sheet lacks it.
    platform::Style style;
    std::shared_ptr<platform::TextField> titleText;
    // The day list's header: inactive for every date.
    bool isBig = false;
    std::weak_ptr<Grids> currentGrid;

protected:
    void init() override;

private:
    // The numbers of the style, read once when it is taken: a cell draws several times as it is laid out.
    struct Look
    {
        double lineSize = 0;
        quint32 lineColor = 0;
        double lineAlpha = 0;
        quint32 bgColor = 0;
        double bgAlpha = 0;
        double ellpse = 0;
        quint32 titleColor = 0;
        double titleAlpha = 0;
        double titleHeight = 0;
        quint32 selColor = 0;
        double selAlpha = 0;
    };

    // The look of a style, worked out once per style a sheet gives.
    static Look lookOf(const platform::Style& style);
    void takeStyle(const QString& className);
    void applyTitleFormat();
    void draw();
    QString label();

    double m_width = 0;
    double m_height = 0;
    std::optional<platform::Date> m_date;
    bool m_today = false;
    bool m_active = true;
    QString m_title;
    Look m_look;
    std::shared_ptr<platform::Shape> m_sel;
    // The hidden overlay is drawn when it is next shown, not at every layout.
    bool m_selStale = true;
    // Made for the first label that needs it.
    std::optional<pub::Lunar> m_lunar;
};

} // namespace calendar
