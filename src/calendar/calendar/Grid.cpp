/*
 * Draws one day cell and works out its title. The date drives the rest: setDate() settles whether
 * the cell belongs to the grid's month and whether it is today, then builds the title from the day
 * and label(). takeStyle() turns a style into plain numbers and draw() paints from them, so a new
 * size or a change of the today look repaints the box. The selection overlay is a separate shape,
 * repainted at once only while it is visible. init() must come first, as it makes the overlay and
 * the title field that the other methods use.
 */
#include "calendar/calendar/Grid.h"

#include "_public/_filters/useFilter.h"
#include "_public/_utils/MathUtil.h"
#include "app/data/GlobalSet.h"
#include "calendar/calendar/Grids.h"
#include "calendar/config/Global.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

namespace calendar {

using platform::Date;
using platform::Value;

namespace {

// The time of day is left out, so 00:05 and 23:50 of one date count as the same day.
bool sameDay(const Date& a, const Date& b)
{
    // One date's fields first, then the other's: a date read field by field is broken down once.
    const int year = a.fullYear();
    const int month = a.month();
    const int day = a.date();
    return year == b.fullYear() && month == b.month() && day == b.date();
}

// The titles' soft halo, worked out once: every cell's title wears the same.
const std::vector<platform::BitmapFilter>& titleGlow()
{
    static const std::vector<platform::BitmapFilter> filters = [] {
        Value glow = Value::object();
        glow.set(QStringLiteral("color"), Value::number(0x999999));
        glow.set(QStringLiteral("alpha"), Value::number(0.3));
        glow.set(QStringLiteral("blurX"), Value::number(5));
        glow.set(QStringLiteral("blurY"), Value::number(5));
        glow.set(QStringLiteral("strength"), Value::number(1));
        glow.set(QStringLiteral("quality"), Value::number(3));
        // The filter helper works on a display object, so a throwaway shape takes the glow and its
        // filter list is read back.
        const auto probe = platform::make<platform::Shape>();
        pub::useFilter(*probe, pub::useFilter::GLOW, glow);
        return probe->filters();
    }();
    return filters;
}

// A text of nothing but blanks comes back empty.
QString withoutLeadingBlanks(const QString& text)
{
    qsizetype k = 0;
    while (k < text.size() && text[k] == u' ')
        ++k;
    return text.mid(k);
}

} // namespace

Grid::Grid() = default;

void Grid::init()
{
    ShapeBase::init();
    // The style is taken before draw() at the end, which paints nothing while the style is empty.
    takeStyle(QStringLiteral("grid"));
    m_sel = platform::make<platform::Shape>();
    m_sel->setVisible(false);
    addChild(m_sel);

    titleText = globalSet().createText();
    titleText->setFilters(titleGlow());
    titleText->setX(2);
    titleText->setY(2);
    addChild(titleText);
    applyTitleFormat();
    draw();
}

void Grid::setWidth(double width)
{
    m_width = width;
    // The size is stored first: when the today look changes, refreshToday() has already drawn with
    // it and a second drawing is spared.
    if (!refreshToday())
        draw();
}

void Grid::setHeight(double height)
{
    m_height = height;
    if (!refreshToday())
        draw();
}

void Grid::setSize(double width, double height)
{
    m_width = width;
    m_height = height;
    if (!refreshToday())
        draw();
}

void Grid::setDate(const Date& value)
{
    // A grid showing March (month 2) makes a cell dated 28 February (month 1) inactive. Without a
    // grid the state stays as it was.
    if (const auto grid = currentGrid.lock())
        setActive(value.month() == grid->selectDate().month());
    // The same day keeps its title, which spares the lunar lookup; only the today look can have
    // changed since.
    if (m_date && sameDay(*m_date, value)) {
        refreshToday();
        return;
    }
    m_date = value;
    refreshToday();
    const QString text = label();
    if (m_active) {
        setTitle(pub::MathUtil::revise(Value::number(value.date())) + text);
        titleText->setAlpha(1);
    } else {
        // Months count from 0, so an inactive 28 February reads "2-28" before its label.
        setTitle(QString::number(value.month() + 1) + u'-' + QString::number(value.date()) + text);
        titleText->setAlpha(0.5);
    }
}

void Grid::setToday(bool value)
{
    if (value == m_today)
        return;
    m_today = value;
    takeStyle(value ? QStringLiteral("gridToday") : QStringLiteral("grid"));
    // Hidden before draw(), so the overlay is marked stale and takes the new style's colours when
    // it is next shown.
    m_sel->setVisible(false);
    draw();
}

bool Grid::refreshToday()
{
    const bool was = m_today;
    setToday(m_date && sameDay(*m_date, Date()));
    return was != m_today;
}

void Grid::setActive(bool value)
{
    // The header keeps the title format it has, since applyTitleFormat() is not reached; being
    // inactive gives it the month-day title.
    if (isBig) {
        m_active = false;
        return;
    }
    if (value == m_active)
        return;
    m_active = value;
    applyTitleFormat();
}

void Grid::setTitle(const QString& text)
{
    m_title = text;
    titleText->setText(text);
}

void Grid::setSelected(bool value)
{
    m_sel->setVisible(value);
    if (value && m_selStale)
        drawSel();
}

// endY is the band's height, not its lower edge. drawSel(10, 100) loses 10 px to the title and
// paints from y 20 with height 90.
void Grid::drawSel(double startY, double endY)
{
    if (style.isEmpty())
        return;
    m_selStale = false;
    platform::Graphics& g = m_sel->graphics();
    g.clear();
    const double ellpse = m_look.ellpse;
    double top = 0;
    double height = unsigned(m_height);
    if (startY != 0 || endY != 0) {
        top = startY;
        height = endY;
        // The band never covers the title.
        if (top < 20) {
            height -= 20 - top;
            top = 20;
        }
        // The overlay was cleared above, so a band that lies wholly within the title leaves it
        // blank: drawSel(0, 15) gives a height of -5.
        if (height < 0)
            return;
    }
    g.beginFill(m_look.selColor, m_look.selAlpha);
    g.drawRoundRect(0, top, unsigned(m_width), height, ellpse, ellpse);
    g.endFill();
}

Grid::Look Grid::lookOf(const platform::Style& style)
{
    // A sheet has the two cell classes; the few kept cover a sheet loaded again as well.
    static std::vector<std::pair<platform::Style, Look>> kept;
    for (const auto& [known, look] : kept)
        if (known == style)
            return look;
    const auto number = [&](const QString& key) { return Value::stringToNumber(style.value(key)); };
    const Look look{
        .lineSize = number(QStringLiteral("lineSize")),
        .lineColor = quint32(number(QStringLiteral("lineColor"))),
        .lineAlpha = number(QStringLiteral("lineAlpha")),
        .bgColor = quint32(number(QStringLiteral("bgColor"))),
        .bgAlpha = number(QStringLiteral("bgAlpha")),
        .ellpse = number(QStringLiteral("ellpse")),
        .titleColor = quint32(number(QStringLiteral("titleColor"))),
        .titleAlpha = number(QStringLiteral("titleAlpha")),
        .titleHeight = number(QStringLiteral("titleHeight")),
        .selColor = quint32(number(QStringLiteral("selColor"))),
        .selAlpha = number(QStringLiteral("selAlpha")),
    };
    constexpr std::size_t kKept = 8;
    // Entries are appended, so the front one is the oldest and makes room for the ninth style.
    if (kept.size() == kKept)
        kept.erase(kept.begin());
    kept.emplace_back(style, look);
    return look;
}

// style and m_look must change together: draw() tests the one for emptiness and paints from the
// other.
void Grid::takeStyle(const QString& className)
{
    style = sheet().getStyle(className);
    m_look = lookOf(style);
}

void Grid::applyTitleFormat()
{
    titleText->setDefaultTextFormat(
        getTextFormat(m_active ? QStringLiteral("gridTitleText") : QStringLiteral("gridTitleTextEnabled")));
    // Set again so that the text already on show takes the new format.
    titleText->setText(m_title);
}

void Grid::draw()
{
    // Without a style the cell keeps whatever it showed before, since the return comes ahead of
    // the clear.
    if (style.isEmpty())
        return;
    const double faint = m_active ? 1 : 0.5;
    const double ellpse = m_look.ellpse;
    platform::Graphics& g = graphics();
    g.clear();
    g.lineStyle(m_look.lineSize, m_look.lineColor, m_look.lineAlpha * faint, platform::PixelHinting::On,
                platform::LineScaleMode::None);
    g.beginFill(m_look.bgColor, m_look.bgAlpha);
    g.drawRoundRect(0, 0, unsigned(m_width), unsigned(m_height), ellpse, ellpse);
    g.endFill();
    // Ends the outline, so the title band is filled without a border.
    g.lineStyle();
    g.beginFill(m_look.titleColor, m_look.titleAlpha * faint);
    // The band grows with the screen as the title text and the note bars' title room do.
    g.drawRect(2, 2, m_width - 3, app::GlobalSet::getInstance().renewNum(m_look.titleHeight));
    g.endFill();
    if (m_sel->visible())
        drawSel();
    else
        m_selStale = true;
}

// Picks by rank: festivals first, then the solar term, then the lunar day, the later ones only
// when the text is still empty. m_date must be set, as it is when setDate() calls this.
QString Grid::label()
{
    const Global& global = globalSet();
    if (!global.useFeast && !global.useJieqi && !global.useLunar)
        return {};
    if (!m_lunar)
        m_lunar.emplace(*m_date);
    else
        m_lunar->setDate(*m_date);

    QString text;
    if (global.useFeast) {
        text = m_lunar->lunarFeast();
        const QString& solar = m_lunar->solarFeast();
        // Both festivals on one day read as two words, one blank apart.
        if (!text.isEmpty() && !solar.isEmpty())
            text += u' ' + withoutLeadingBlanks(solar);
        else
            text += solar;
    }
    if (global.useJieqi && !m_lunar->jieQi().isEmpty() && text.isEmpty())
        text = m_lunar->jieQi();
    if (global.useLunar) {
        QString day = m_lunar->dateStr();
        // The first day of a lunar month names the month; a leap month says so.
        if (m_lunar->date() == 1)
            day = (m_lunar->isLeap() ? QStringLiteral("闰") : QString()) + m_lunar->monthStr() + u'月';
        if (text.isEmpty())
            text = day;
    }
    // The blank parts the label from the day number it is appended to.
    if (!text.isEmpty())
        text.prepend(u' ');
    return text;
}

} // namespace calendar
