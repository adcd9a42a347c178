/*
 * Derives a bar's title, colour, dates and category from its note and draws the title and the
 * strip. Setting a note stores the values and updates the title text, but painting waits for draw,
 * which needs the style from initShape and the field made by the first title. Between initShape
 * and leaving the stage the bar listens on the shared bus, where an update with its note's id
 * replaces the note and repaints. The display name is read again at each use, so changing it later
 * changes what the bar shows.
 */
#include "calendar/graphics/NoteBase.h"

#include "app/data/GlobalSet.h"
#include "calendar/data/DataManage.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/EventDispatch.h"
#include "platform/core/Value.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

#include <algorithm>

namespace calendar {

using platform::Event;
using platform::Shape;
using platform::TextField;
using platform::Value;

namespace {

const QString kMoreMark = QStringLiteral("n_");
const QChar kPlain = QLatin1Char('_');

double styleNumber(const platform::Style& style, const QString& key)
{
    return Value::stringToNumber(style.value(key));
}

} // namespace

bool NoteBase::isLight(quint32 color)
{
    const int red = int(color >> 16 & 0xFF);
    const int green = int(color >> 8 & 0xFF);
    const int blue = int(color & 0xFF);
    // The yellow 0xFFCC00 gives about 196 and is light; the default 0x333333 gives 51 and is dark.
    return 0.299 * red + 0.587 * green + 0.114 * blue >= LIGHT_LUMINANCE;
}

void NoteBase::setXmlObj(std::shared_ptr<XmlObj> xmlObj)
{
    _xmlObj = std::move(xmlObj);
    refresh();
}

void NoteBase::refresh()
{
    // A null note leaves the previous title, colour, dates and category in place.
    if (!_xmlObj)
        return;
    const XmlObj& note = *_xmlObj;
    setSortObj(note.sortID.isEmpty() ? std::nullopt : DataManage::getInstance().getSort(note.sortID));
    _startDate = note.startDate;
    _endDate = note.endDate;
    _color = note.color;
    setTitle(note.heading());
    setContent(note.content);
}

void NoteBase::setWidth(double width)
{
    // Clamping comes before the comparison: at width 20, a request for 5 becomes 20 and causes no
    // redraw.
    width = std::max(MIN_WIDTH, width);
    if (width == _width)
        return;
    _width = width;
    draw();
}

void NoteBase::setTitle(const QString& title)
{
    _title = title;
    showTitle();
}

void NoteBase::setSortObj(const std::optional<SortObj>& sortObj)
{
    _sortObj = sortObj;
    // Before the first title there is no field to update; showTitle applies the category when it
    // creates one.
    if (m_titleText)
        showTitle();
}

QString NoteBase::shownTitle() const
{
    QString text = _title;
    if (_sortObj && !name().contains(kPlain))
        text = _sortObj->tip + QStringLiteral("  ") + text;
    // Line breaks are dropped without a space: the tip "A" and the title "Buy\nmilk" show as "A
    // Buymilk".
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

QString NoteBase::groupKey() const
{
    // "7_2" gives "7", and a name without "_" is returned whole.
    return name().section(kPlain, 0, 0);
}

bool NoteBase::isMore() const
{
    return name().startsWith(kMoreMark);
}

double NoteBase::sortWid() const
{
    return _sortObj && !name().contains(kPlain) ? SORT_WID : 0;
}

double NoteBase::ellpse() const
{
    return style ? styleNumber(*style, QStringLiteral("ellpse")) : 0;
}

void NoteBase::initShape()
{
    ShapeBase::initShape();
    SORT_WID = app::GlobalSet::getInstance().renewNum(_isBig ? SORT_WID_BIG : SORT_WID_NORMAL);
    style = sheet().getStyle(_isBig ? QStringLiteral("bigNoteBar") : QStringLiteral("noteBar"));
    eventDispatch().addEventListener(CalendarDataEvent::RENEW_DATA, this, &NoteBase::onRenewData);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &NoteBase::onRemovedFromStage);
}

void NoteBase::showTitle()
{
    if (!m_titleText) {
        // The text style is chosen once, by the size the bar has when its first title comes.
        platform::TextFormat format =
            getTextFormat(_isBig ? QStringLiteral("bigNoteBarText") : QStringLiteral("noteBarText"));
        // Kept outside the field because draw may turn the text dark; a bar that later gets a
        // darker fill needs the style's colour back.
        m_textColor = format.color.value_or(m_textColor);
        m_titleText = platform::make<TextField>();
        m_titleText->setName(QStringLiteral("titleTxt"));
        m_titleText->setSelectable(false);
        m_titleText->setMouseEnabled(false);
        m_titleText->setDefaultTextFormat(format);
        m_titleText->setX(3);
        m_titleText->setY(-1);
        addChild(m_titleText);
    }
    m_titleText->setText(shownTitle());
}

void NoteBase::draw()
{
    if (!readyToDraw())
        return;
    platform::TextFormat color;
    color.color = isLight(_color) ? DARK_TEXT : m_textColor;
    m_titleText->setDefaultTextFormat(color);
    m_titleText->setTextFormat(color);
    m_titleText->setWidth(_width - 5);
    m_titleText->setHeight(_height + 1);
    drawSort();
}

void NoteBase::drawSort()
{
    const double wid = sortWid();
    if (wid <= 0) {
        // The strip is only hidden, so a bar whose category returns reuses the same shape and
        // mask.
        if (m_sortStrip)
            m_sortStrip->setVisible(false);
        return;
    }
    if (!m_sortStrip) {
        m_sortStrip = platform::make<Shape>();
        m_sortStrip->setName(QStringLiteral("sortStrip"));
        // The mask cuts off the strip's rounding on the right.
        m_sortStrip->setMask(platform::make<Shape>());
        // Inserted at the title's index, the strip ends up just below the title, whose category
        // mark stays readable over it.
        addChildAt(m_sortStrip, getChildIndex(*m_titleText));
    }
    m_sortStrip->setVisible(true);
    auto& mask = static_cast<Shape&>(*m_sortStrip->mask()).graphics();
    mask.clear();
    mask.beginFill(0);
    mask.drawRect(0, 0, wid, _height);
    mask.endFill();
    platform::Graphics& g = m_sortStrip->graphics();
    g.clear();
    g.beginFill(quint32(_sortObj->color), 0.8);
    // Drawn 5 wider than the mask: at wid 20 the shape reaches 25 and is cut at 20, leaving a
    // straight right edge.
    g.drawRoundRect(0, 0, wid + 5, _height, ellpse());
    g.endFill();
    g.lineStyle(1, 0xFFFFFF, 0.3);
    // Two lines form the divider: at wid 20 a faint white one at x 19 and a black one at 18.
    g.moveTo(wid - 1, 0);
    g.lineTo(wid - 1, _height);
    g.lineStyle(1, 0x000000, 0.4);
    g.moveTo(wid - 2, 0);
    g.lineTo(wid - 2, _height);
}

void NoteBase::onRenewData(CalendarDataEvent& event)
{
    // The pointer form of any_cast yields null for another payload type instead of throwing, so
    // the test below covers foreign, empty and unrelated updates alike.
    const auto* note = std::any_cast<std::shared_ptr<XmlObj>>(&event.xml());
    if (!_xmlObj || !note || !*note || (*note)->id != _xmlObj->id)
        return;
    setXmlObj(*note);
    // setXmlObj changes only the values and the text; the new colour and strip need this draw.
    draw();
}

void NoteBase::onRemovedFromStage(Event&)
{
    leaveStage();
}

void NoteBase::leaveStage()
{
    // The bus is shared by the whole app and does not end with the bar, so the subscription is
    // undone here.
    eventDispatch().removeEventListener(CalendarDataEvent::RENEW_DATA, this, &NoteBase::onRenewData);
}

} // namespace calendar
