/*
 * Lets a finger drag a container behind a mask and brings it to rest by inertia, by page or at a
 * border. The gesture handlers go in once the content is on the stage: onBegin starts the drag,
 * onMove places the bar, and onEnd hands over to reviseBar. That picks a goal through
 * getBorderPoint, and slideContent glides there. position, contentLength and viewLength hide the
 * axis, so most of the arithmetic serves both directions. The target may be gone at any step, so
 * the code asks for it anew and tests it.
 */
#include "phone/ui/PhScrollBar.h"

#include "phone/data/PhoneCssName.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/TouchDragEvent.h"
#include "platform/core/Value.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace phone {

using platform::Event;
using platform::Tween;

namespace {

// The view is this much shorter than the screen by default.
constexpr double kDefaultHeightInset = 80;
// Inertia in pixels per millisecond that the release came before flingLen.
constexpr double kFlingStretch = 5;

} // namespace

PhScrollBar::PhScrollBar(const std::shared_ptr<platform::Container>& target, double width, double height,
                         bool showBar)
    : showBar(showBar), m_content(target),
      m_width(width == kScreenSize ? PhoneInfo::getInstance().scrWidth : width),
      m_height(height == kScreenSize ? PhoneInfo::getInstance().scrHeight - kDefaultHeightInset : height)
{
}

PhScrollBar::~PhScrollBar() = default;

void PhScrollBar::init()
{
    ComponentsBase::init();
    readBarStyle();
    if (const auto content = target())
        watch(*content);
}

// Reads the bar's look from the style; an entry that is missing keeps the value m_barStyle already
// has.
void PhScrollBar::readBarStyle()
{
    const platform::Style style = getStyle(PhoneCssName::scrollBar);
    m_barStyle.thick = styleNumber(style, "thick", m_barStyle.thick);
    m_barStyle.ellpse = styleNumber(style, "ellpse", m_barStyle.ellpse);
    m_barStyle.bgColor = quint32(styleNumber(style, "bgColor", m_barStyle.bgColor));
    m_barStyle.alpha = styleNumber(style, "alpha", m_barStyle.alpha);
}

double PhScrollBar::styleNumber(const platform::Style& style, const char* key, double fallback)
{
    const auto entry = style.constFind(QString::fromLatin1(key));
    const double value = entry == style.cend() ? fallback : platform::Value::stringToNumber(*entry);
    // A text that is no number, such as "wide", falls back as a missing key does.
    return std::isnan(value) ? fallback : value;
}

void PhScrollBar::setTarget(const std::shared_ptr<platform::Container>& value)
{
    // The first target stays: another is taken only after dispose has let it go.
    if (!value || target())
        return;
    m_content = value;
    watch(*value);
}

void PhScrollBar::watch(platform::Container& content)
{
    if (content.stage())
        install();
    else
        content.addEventListener(Event::ADDED_TO_STAGE, this, &PhScrollBar::onContentAdded);
}

void PhScrollBar::onContentAdded(Event&)
{
    if (const auto content = target()) {
        // Removed before install, so that content which leaves the stage and comes back does not
        // install a second time.
        content->removeEventListener(Event::ADDED_TO_STAGE, this, &PhScrollBar::onContentAdded);
        install();
    }
}

void PhScrollBar::install()
{
    if (showBar && !m_bar) {
        m_bar = addChild(platform::make<platform::Shape>());
        // Invisible until a drag begins; onBegin shows it and reviseBar fades it out.
        m_bar->setAlpha(0);
    }
    m_touch->setTarget(target());
    m_touch->addEventListener(TouchDragEvent::TOUCH_BEGIN, this, &PhScrollBar::onBegin);
}

void PhScrollBar::setWidth(double value)
{
    m_width = value;
    drawMask();
}

void PhScrollBar::setHeight(double value)
{
    m_height = value;
    drawMask();
}

void PhScrollBar::drawMask()
{
    if (!m_maskShape)
        return;
    platform::Graphics& graphics = m_maskShape->graphics();
    // Without this the old rectangle would stay in the mask, and a smaller view would still show
    // the larger area.
    graphics.clear();
    graphics.beginFill(0, 0);
    graphics.drawRect(0, 0, m_width, m_height);
    graphics.endFill();
}

// Makes the mask on first use and returns the same one afterwards. It also moves the scroller
// itself to startPoint, so that the bar lines up with the mask. The mask joins the display only if
// the content already has a parent, so add the content first.
const std::shared_ptr<platform::Shape>& PhScrollBar::maskShape()
{
    if (m_maskShape)
        return m_maskShape;
    m_maskShape = platform::make<platform::Shape>();
    drawMask();
    if (isHorizontal) {
        m_maskShape->setX(startPoint);
        setX(startPoint);
    } else {
        m_maskShape->setY(startPoint);
        setY(startPoint);
    }
    if (const auto content = target(); content && content->parent())
        content->parent()->addChild(m_maskShape);
    return m_maskShape;
}

// Undoes the setup in an order that matters: the listener and a running drag are ended through the
// content, so this comes before the content is let go.
void PhScrollBar::dispose()
{
    if (const auto content = target()) {
        content->removeEventListener(Event::ADDED_TO_STAGE, this, &PhScrollBar::onContentAdded);
        // A drag under way would otherwise go on following the pointer.
        if (m_dragging)
            content->stopDrag();
    }
    m_dragging = false;
    m_touch->clearEvent();
    m_content.reset();
    if (m_maskShape && m_maskShape->parent())
        m_maskShape->parent()->removeChild(*m_maskShape);
    m_maskShape.reset();
}

unsigned PhScrollBar::pageAll() const
{
    // Counts whole items only: a length of 1050 with items of 100 gives 10. The zero test also
    // avoids a division by zero.
    return limitItem == 0 ? 0 : unsigned(std::floor(contentLength() / limitItem));
}

// Stores the index as given, then glides to its place held within the borders. Without limitItem
// the content stays where it is, and the glide sends no TOUCH_REVISE_END.
void PhScrollBar::setSelIndex(unsigned value)
{
    _selIndex = value;
    if (limitItem != 0)
        slideContent(getBorderPoint(itemPoint(value)), false);
}

void PhScrollBar::onBegin(TouchDragEvent&)
{
    const auto content = target();
    if (!content || !enabled || (small() && !smallScrollEnabled))
        return;
    // Stops a glide still under way, which would otherwise pull the content against the finger.
    Tween::killTweensOf(content.get());
    const double length = contentLength();
    // Vertical content 1000 long may go from −1000 to 1000, so both ends can be overpulled.
    // Content 200 long in a view of 500 goes from −200 to 800. The zero extent across locks the
    // other axis.
    const double range = 2 * (small() ? viewLength() : length);
    QRectF bounds;
    if (!isHorizontal)
        bounds = QRectF(content->x(), -length, 0, range);
    else if (startDragSpill)
        bounds = QRectF(-length, content->y(), range, 0);
    else
        bounds = QRectF(-(small() ? viewLength() : length), content->y(), small() ? viewLength() : length, 0);
    content->startDrag(platform::LockCenter::No, bounds);
    m_dragging = true;
    // A pager compares the release with this position to tell which way to turn.
    if (freeDrag)
        m_startX = position();
    if (m_bar) {
        drawBar();
        Tween::killTweensOf(m_bar.get());
        m_bar->setAlpha(1);
    }
    // These two listen for one gesture only; onEnd takes them off again.
    m_touch->addEventListener(TouchDragEvent::TOUCH_MOVE, this, &PhScrollBar::onMove);
    m_touch->addEventListener(TouchDragEvent::TOUCH_END, this, &PhScrollBar::onEnd);
}

void PhScrollBar::drawBar()
{
    const double view = viewLength();
    // The bar's share of the view is the view's share of the content: 500 of 2000 gives 125. The
    // minimum keeps it visible for very long content.
    m_barLength = small() ? view : std::trunc(view / contentLength() * view);
    m_barLength = std::max(m_barLength, double(minBarLen));
    const double across = m_barStyle.thick;
    const double along = m_barLength;
    platform::Graphics& graphics = m_bar->graphics();
    graphics.clear();
    graphics.beginFill(m_barStyle.bgColor, m_barStyle.alpha);
    if (isHorizontal) {
        graphics.drawRoundRect(0, 0, along, across, m_barStyle.ellpse, m_barStyle.ellpse);
        m_bar->setY(m_height - across);
    } else {
        graphics.drawRoundRect(0, 0, across, along, m_barStyle.ellpse, m_barStyle.ellpse);
        m_bar->setX(m_width - across);
    }
    graphics.endFill();
}

void PhScrollBar::onMove(TouchDragEvent&)
{
    if (!m_bar)
        return;
    // Content as long as the view, or shorter, leaves the bar no way to go.
    const double room = viewLength() - m_barLength;
    // Scales the content's travel to the bar's: with a view of 500, content of 2000 and a bar of
    // 125, content at −600 puts the bar at 600 × 375 / 1500 = 150. The clamp holds the bar in the
    // view while the content is overpulled.
    const double overhang = contentLength() - viewLength();
    const double along =
        room > 0 && overhang > 0 ? std::clamp((startPoint - position()) * room / overhang, 0.0, room) : 0;
    if (isHorizontal)
        m_bar->setX(along);
    else
        m_bar->setY(along);
}

void PhScrollBar::onEnd(TouchDragEvent&)
{
    speed = unsigned(m_touch->speed);
    // The drag ends before reviseBar starts the glide, so that the two do not both move the
    // content.
    if (const auto content = target())
        content->stopDrag();
    m_dragging = false;
    reviseBar();
    m_touch->removeEventListener(TouchDragEvent::TOUCH_MOVE, this, &PhScrollBar::onMove);
    m_touch->removeEventListener(TouchDragEvent::TOUCH_END, this, &PhScrollBar::onEnd);
}

// Decides where released content comes to rest. Overpulled or small content goes straight back to
// its border without inertia or announcement; other content travels on by the fling and announces
// its arrival.
void PhScrollBar::reviseBar()
{
    if (!target())
        return;
    const double p = position();
    if (getBorderPoint(p) != p || small()) {
        const double border = getBorderPoint(p);
        // A pager shows the first or the last page there, and says so.
        if (freeDrag && limitItem != 0)
            _selIndex = border == startPoint ? 0 : lastItem();
        slideContent(border, false);
    } else {
        const double drag = isHorizontal ? m_touch->dragPoint.x() : m_touch->dragPoint.y();
        const double direction = drag < 0 ? -1 : 1;
        // A smaller speed value means a farther fling: with flingLen 300, a value of 100 travels
        // (300 − 100) × 5 = 1000 px, and 300 or more travels nothing. The min keeps a slow release
        // from going backwards.
        const double distance =
            std::trunc((double(flingLen) - std::min<double>(speed, flingLen)) * direction * kFlingStretch);
        double goal = getBorderPoint(p + distance, limitItem != 0);
        if (isHorizontal) {
            goal = std::trunc(goal);
            // Here the index counts views, not items: a goal of −640 in a view 320 wide gives 2.
            if (!freeDrag)
                _selIndex = unsigned(std::abs(goal) / m_width);
        }
        slideContent(goal, true);
    }
    if (m_bar)
        Tween::to(m_bar, kSettleTime, {{"alpha", 0}});
}

void PhScrollBar::slideContent(double goal, bool announce)
{
    const auto content = target();
    if (!content)
        return;
    platform::TweenOptions options;
    if (announce) {
        // The weak pointer lets the glide outlast the scroller: if the control is gone by then,
        // nothing is sent. Listeners for the event belong on the touch control.
        options.onComplete = [touch = std::weak_ptr<TouchDragControl>(m_touch)] {
            if (const auto control = touch.lock())
                control->dispatchEvent(TouchDragEvent(TouchDragEvent::TOUCH_REVISE_END));
        };
    }
    Tween::to(content, kSettleTime, {{isHorizontal ? "x" : "y", goal}}, std::move(options));
}

// Holds v within the borders and, when snapping, moves it on to an item. Snapping also changes
// _selIndex, so such a call is not a mere query: in free drag each one turns a page.
double PhScrollBar::getBorderPoint(double v, bool snapping)
{
    const double border = borderRules(v);
    if (!snapping || limitItem == 0)
        return border;
    // Paging goes one page whatever the inertia: a flick past a border turns the page too, and the
    // page then rests within the borders.
    if (freeDrag) {
        if (v < m_startX)
            _selIndex = std::min(_selIndex + 1, lastItem());
        else if (_selIndex > 0)
            --_selIndex;
    } else if (border != v) {
        return border;
    } else {
        // Picks the item nearest the middle of the view. With a view of 500, items of 100 and
        // startPoint 0, middle is 2; v −260 gives round(2 + 2.6) = 5, whose resting point is −300.
        const double middle = std::floor(viewLength() / limitItem * 0.5);
        const double nearest = std::round(middle - (v - startPoint) / limitItem);
        _selIndex = unsigned(std::clamp(nearest, 0.0, double(lastItem())));
    }
    // Items near the ends cannot reach the middle: in that example item 0 would rest at 200 and is
    // held at 0.
    return borderRules(itemPoint(_selIndex));
}

// Beyond the start the content rests at the start; beyond the end, with its end eofSpill inside the
// view's end.
double PhScrollBar::borderRules(double v) const
{
    // With a view of 500, content of 2000 and startPoint 0 the end is −1500; an eofSpill of 20
    // makes anything beyond it rest at −1520. That point maps to itself, so content resting there
    // does not count as overpulled.
    const double end = viewLength() - contentLength() + startPoint;
    if (v > startPoint || small())
        return startPoint;
    if (v < end)
        return end - eofSpill;
    return v;
}

unsigned PhScrollBar::lastItem() const
{
    // Rounded up, so a part item at the end counts: 1050 with items of 100 gives index 10. Callers
    // make sure limitItem is not 0; empty content gives 0.
    const double items = std::ceil(contentLength() / limitItem);
    return items > 1 ? unsigned(items) - 1 : 0;
}

// The position that brings an item to the middle slot, before any border is applied; borderRules
// has to follow. It divides by limitItem, so that must not be 0.
double PhScrollBar::itemPoint(unsigned index) const
{
    const double middle = std::floor(viewLength() / limitItem * 0.5);
    return -(double(index) - middle) * limitItem + startPoint;
}

double PhScrollBar::position() const
{
    const auto content = target();
    return content ? (isHorizontal ? content->x() : content->y()) : 0;
}

double PhScrollBar::contentLength() const
{
    const auto content = target();
    return content ? (isHorizontal ? content->width() : content->height()) : 0;
}

double PhScrollBar::viewLength() const
{
    return isHorizontal ? m_width : m_height;
}

bool PhScrollBar::small() const
{
    // Content exactly as long as the view is not small, yet its start and end borders coincide, so
    // it springs back from a pull either way. Without a target the length is 0, which counts as
    // small in a view of any size above 0.
    return contentLength() < viewLength();
}

} // namespace phone
