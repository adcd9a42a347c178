#pragma once

#include "calendar/data/SortObj.h"
#include "calendar/data/XmlObj.h"
#include "calendar/graphics/ShapeBase.h"
#include "platform/css/StyleSheet.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class Shape;
class TextField;
} // namespace platform

namespace calendar {

class CalendarDataEvent;

// What a note bar shows of its note: the title with its fallbacks, the colour, the category and the
// dates; it draws the title and the category strip. The display name, given before the note, decides
// what the bar is: a name with "_" shows no category, one that begins with "n_" is a more marker, and
// the part before the first "_" is the key shared by all bars of one note.
class NoteBase : public ShapeBase
{
public:
    using OptDate = XmlObj::OptDate;

    static constexpr quint32 DEFAULT_COLOR = 0x333333;
    static constexpr double DEFAULT_WIDTH = 90;
    static constexpr double MIN_WIDTH = 20;
    // The height until the bar reaches the display tree and takes its style.
    static constexpr double START_HEIGHT = 15;
    static constexpr int CONTENT_LIMIT = 500;
    // Luminance (0.299 R + 0.587 G + 0.114 B) from which a bar counts as light and takes dark text.
    static constexpr double LIGHT_LUMINANCE = 160;
    static constexpr quint32 DARK_TEXT = 0x000000;
    // Width of the category strip before scaling, for a normal and a big bar.
    static constexpr double SORT_WID_NORMAL = 20;
    static constexpr double SORT_WID_BIG = 60;

    static bool isLight(quint32 color);

    const std::shared_ptr<XmlObj>& xmlObj() const { return _xmlObj; }
    // Takes the note and what follows from it (refresh).
    void setXmlObj(std::shared_ptr<XmlObj> xmlObj);
    // Category, dates, colour, title and content from the note.
    void refresh();

    // Set before the note and before the bar reaches the display tree.
    bool isBig() const { return _isBig; }
    void setIsBig(bool big) { _isBig = big; }

    double width() const override { return _width; }
    // At least MIN_WIDTH; redraws.
    void setWidth(double width) override;
    double height() const override { return _height; }
    // Stored; the next draw uses it.
    void setHeight(double height) override { _height = height; }

    // The title before its decoration.
    const QString& title() const { return _title; }
    void setTitle(const QString& title);
    // The title as shown: the category's mark in front when the bar shows its category.
    QString shownTitle() const;
    const QString& content() const { return _content; }
    void setContent(const QString& content) { _content = content.left(CONTENT_LIMIT); }
    quint32 color() const { return _color; }
    void setColor(quint32 color) { _color = color; }
    const OptDate& startDate() const { return _startDate; }
    void setStartDate(const OptDate& date) { _startDate = date; }
    const OptDate& endDate() const { return _endDate; }
    void setEndDate(const OptDate& date) { _endDate = date; }
    const std::optional<SortObj>& sortObj() const { return _sortObj; }
    void setSortObj(const std::optional<SortObj>& sortObj);

    // The part of the name before its first "_".
    QString groupKey() const;
    bool isMore() const;
    // The strip's width: SORT_WID when the bar shows its category, else 0.
    double sortWid() const;
    const std::shared_ptr<platform::TextField>& titleText() const { return m_titleText; }
    const std::shared_ptr<platform::Shape>& sortStrip() const { return m_sortStrip; }

protected:
    void initShape() override;
    // Title field and category strip; a no-op until the bar has its style and its title field.
    virtual void draw();
    bool readyToDraw() const { return style && m_titleText; }
    // The bar leaves the stage: it stops hearing the bus.
    virtual void leaveStage();

    // "noteBar" or "bigNoteBar", taken when the bar reaches the display tree.
    std::optional<platform::Style> style;
    double SORT_WID = SORT_WID_NORMAL;
    // The style's corner ellipse.
    double ellpse() const;

private:
    void onRenewData(CalendarDataEvent& event);
    void onRemovedFromStage(platform::Event& event);
    void showTitle();
    void drawSort();

    std::shared_ptr<XmlObj> _xmlObj;
    bool _isBig = false;
    double _width = DEFAULT_WIDTH;
    double _height = START_HEIGHT;
    QString _title;
    QString _content;
    quint32 _color = DEFAULT_COLOR;
    OptDate _startDate;
    OptDate _endDate;
    std::optional<SortObj> _sortObj;
    std::shared_ptr<platform::TextField> m_titleText;
    std::shared_ptr<platform::Shape> m_sortStrip;
    // The text style's colour, used on bars that are not light.
    quint32 m_textColor = 0xFFFFFF;
};

} // namespace calendar
