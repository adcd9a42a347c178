/*
 * Scrolls a fixed set of row renderers over an endless list by one offset, m_listY, which
 * refreshDisplayList turns into row positions. A press stops the running tween and captures the
 * pointer; while it moves, onFrame adds each frame's distance to the offset. A release either
 * flings through moveTo, which ends in settle, or settles at once. Settle rounds to a whole row,
 * sends "change" and slides there. Renderer indices run on without limit in both directions and
 * are wrapped only when a record is looked up, so setData must have built the rows first.
 */
#include "ui/controls/VlNumSel.h"

#include "platform/core/Callback.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace ui {

using platform::Event;
using platform::Tween;
using platform::Value;

namespace {

// A drag this long or longer counts its time over this, a shorter one over twice its length.
constexpr int kLongDrag = 100;
constexpr double kLongDragSpan = 800;
// A release in the millisecond of its press would fling infinitely far.
constexpr double kShortestPress = 1;

// The remainder takes the sign of the index, so negative ones are shifted up: with 5 records, -1
// gives 4 and -5 gives 0. The count must not be 0; the callers check that.
int wrap(int index, int count)
{
    const int rest = index % count;
    return rest < 0 ? rest + count : rest;
}

} // namespace

VlNumSel::VlNumSel(phone::ListItemClass iListItem, int displayCount, double wid, double limitTime,
                   double tweenTime, double amendTime, double friction, Ease ease)
    : limitTime(limitTime), tweenTime(tweenTime), amendTime(amendTime), friction(friction),
      ease(std::move(ease)), m_itemClass(std::move(iListItem)), m_displayCount(displayCount), m_width(wid)
{
}

VlNumSel::~VlNumSel() = default;

// The touch control needs shared_from_this, which does not work in the constructor, before a
// shared pointer owns the wheel.
void VlNumSel::init()
{
    Container::init();
    // Only for its switching: a drag on the wheel never ends in a click on a row.
    m_touch = std::make_unique<phone::TouchDragControl>(shared_from_this());
}

int VlNumSel::count() const
{
    return m_data.isArray() ? int(m_data.length()) : 0;
}

Value VlNumSel::recordAt(int index) const
{
    return count() > 0 ? m_data.at(wrap(index, count())) : Value::null();
}

void VlNumSel::setData(const Value& value)
{
    // Checked before anything is changed, so a throw leaves the former data and rows in place.
    if (createMask && !m_mask && !parent())
        throw platform::Error(
            QStringLiteral("VlNumSel: a wheel with createMask needs a parent before its first data"));
    // A slide still running would go on writing its offset over the reset below.
    Tween::killTweensOf(this);
    removeChildren();
    m_items.clear();
    m_data = value;
    m_currentRow = 0;
    m_listY = 0;
    for (int i = 0; i < m_displayCount + 2; ++i) {
        const std::shared_ptr<phone::IListItem> item = m_itemClass();
        platform::DisplayObject& row = item->displayObject();
        row.setWidth(m_width);
        // The first row's height, read before the row has its data, stands for all rows: the
        // offset, the view's height and the recycling are reckoned with it.
        if (i == 0)
            m_rowHeight = row.height();
        item->setIndex(i);
        // With fewer records than renderers the records repeat: 3 records on 5 renderers show 0,
        // 1, 2, 0, 1. Without records each row gets null.
        item->setData(recordAt(i));
        addChild(row.shared_from_this());
        m_items.push_back(item);
    }
    // The clip needs the row height, so it follows the loop. A mask is made once and kept for
    // later data.
    if (!createMask) {
        setScrollRect(QRectF(0, 0, m_width, height()));
    } else if (!m_mask) {
        m_mask = createMask();
        parent()->addChild(m_mask);
        setMask(m_mask);
    }
    refreshDisplayList();
    addEventListener(Event::MOUSE_DOWN, this, &VlNumSel::onPress);
}

int VlNumSel::currentIndex() const
{
    // The row offset is the negative of the index: at a row height of 20, an offset of -40 is row
    // -2 and so record 2. It changes on a settle or jump, so during a drag this still gives the
    // former record.
    return count() > 0 ? wrap(-m_currentRow, count()) : 0;
}

void VlNumSel::setCurrentIndex(int value)
{
    if (count() == 0)
        return;
    Tween::killTweensOf(this);
    const int k = wrap(value, count());
    // The renderers get the indices from k on, which puts them at 0, 1, 2 and so on rows from the
    // top; with this direction the refresh finds none above the view to move.
    movingDown = false;
    m_listY = -m_rowHeight * k;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->setIndex(k + int(i));
        m_items[i]->setData(recordAt(k + int(i)));
    }
    refreshDisplayList();
    // Set before the event, so that listeners already read the new index.
    m_currentRow = -k;
    dispatchEvent(Event(Event::CHANGE));
}

int VlNumSel::centerIndex() const
{
    return count() > 0 ? (m_displayCount / 2 + currentIndex()) % count() : 0;
}

void VlNumSel::setCenterIndex(int value)
{
    if (count() == 0)
        return;
    Tween::killTweensOf(this);
    // The result may be negative and is wrapped there: with 3 rows and 5 records, centring record
    // 0 puts record 4 on top.
    setCurrentIndex(value - m_displayCount / 2);
    dispatchEvent(Event(Event::CHANGE));
}

Value VlNumSel::currentData() const
{
    return count() > 0 ? recordAt(currentIndex()) : Value::null();
}

Value VlNumSel::centerData() const
{
    return count() > 0 ? recordAt(centerIndex()) : Value::null();
}

void VlNumSel::prevItem()
{
    moveTo(m_listY + m_rowHeight, amendTime);
}

void VlNumSel::nextItem()
{
    moveTo(m_listY - m_rowHeight, amendTime);
}

void VlNumSel::moveTo(double pos, double duration)
{
    // Fixed before the slide starts, since each refresh during it chooses by this which side gives
    // up its renderers.
    movingDown = pos > m_listY;
    slide(pos, duration, ease, platform::Callback(this, &VlNumSel::settle));
}

// Renderers that left the view on the side it moves away from come back at the other, as often as
// it takes: a fast fling can pass several turns of the renderers in one frame.
void VlNumSel::refreshDisplayList()
{
    const int renderers = int(m_items.size());
    const double turn = renderers * m_rowHeight;
    for (const std::shared_ptr<phone::IListItem>& item : m_items) {
        const double y = item->index() * m_rowHeight + m_listY;
        int turns = 0;
        // With 3 rows of 20 there are 5 renderers, a turn of 100 and a view 60 high. Moving down,
        // a row at 80 is 20 past the end, which rounds up to one turn and puts it at -20; a row at
        // 250 goes back two turns, to 50.
        if (movingDown && y > height())
            turns = -int(std::ceil((y - height()) / turn));
        else if (!movingDown && y < -m_rowHeight)
            turns = int(std::ceil((-m_rowHeight - y) / turn));
        if (turns != 0) {
            // Whole turns keep the renderers' indices distinct and without gaps. Only a renderer
            // that moved needs a new record.
            item->setIndex(item->index() + turns * renderers);
            item->setData(recordAt(item->index()));
        }
        item->displayObject().setY(item->index() * m_rowHeight + m_listY);
    }
}

void VlNumSel::onPress(Event&)
{
    platform::Stage* stage = this->stage();
    if (!stage)
        return;
    // Catches a moving wheel where it is. A release without a push then goes to settle, so it does
    // not stay between rows.
    Tween::killTweensOf(this);
    m_pressTime = platform::Clock::now();
    m_press = stage->capturePointer(
        *this, {.moved =
                    [this](const platform::PointerTrack&) {
                        addEventListener(Event::ENTER_FRAME, this, &VlNumSel::onFrame);
                    },
                .lifted = [this](const platform::PointerTrack& track) { released(track); }});
}

void VlNumSel::onFrame(Event&)
{
    // Taken off at once; the next pointer move asks for another frame, so a finger at rest costs
    // nothing.
    removeEventListener(Event::ENTER_FRAME, this, &VlNumSel::onFrame);
    if (!stage() || !m_press.active())
        return;
    const double moved = toLocal(stage()->pointerTrack().frameDelta().y());
    if (moved == 0)
        return;
    movingDown = moved > 0;
    m_listY += moved;
    refreshDisplayList();
}

double VlNumSel::toLocal(double stageDistance) const
{
    // A wheel drawn grown follows the finger, not a multiple of it.
    const double scale = concatenatedMatrix().m22();
    // At a scale of 2, 30 on the stage are 15 here. A scale of 0 or below leaves the distance as
    // it is, which also avoids dividing by 0.
    return scale > 0 ? stageDistance / scale : stageDistance;
}

void VlNumSel::released(const platform::PointerTrack& track)
{
    // A frame still asked for must not shift the list under the slide that starts here.
    removeEventListener(Event::ENTER_FRAME, this, &VlNumSel::onFrame);
    const double pushed = toLocal(track.position.y() - track.pressPosition.y());
    // Cut to whole units: a push shorter than 1 counts as none, and the division below never meets
    // a distance of 0.
    const int distance = int(std::abs(pushed));
    if (distance > 0) {
        const double elapsed = std::max(platform::Clock::now() - m_pressTime, kShortestPress);
        // With the default settings, a push of 60 in 48 gives 48 / 120 = 0.4, below 0.5, and
        // flings on by 60 / 0.4 / 4 x 0.5 = 18.75. The same push in 90 gives 0.75 and only
        // settles.
        const double t = elapsed / (distance < kLongDrag ? 2.0 * distance : kLongDragSpan);
        if (t < limitTime) {
            const double speed = pushed / t / friction;
            moveTo(m_listY + speed * tweenTime, tweenTime);
            return;
        }
    }
    settle();
}

void VlNumSel::settle()
{
    // Rounds halves up, also below 0: -2.5 rows become -2, where std::round would give -3.
    m_currentRow = int(std::floor(m_listY / m_rowHeight + 0.5));
    dispatchEvent(Event(Event::CHANGE));
    // No completion is passed, so the settling ends here instead of calling itself again.
    slide(m_rowHeight * m_currentRow, amendTime, {}, {});
}

// The settle keeps the direction of the motion before it: it goes at most half a row back, which
// the spare renderer on that side covers.
void VlNumSel::slide(double pos, double duration, const Ease& curve, std::function<void()> done)
{
    platform::TweenOptions options;
    if (curve)
        options.ease = *curve;
    // setListY only stores the offset; the rows move because each update of the tween refreshes
    // them.
    options.onUpdate = platform::Callback(this, &VlNumSel::refreshDisplayList);
    options.onComplete = std::move(done);
    Tween::to(std::static_pointer_cast<VlNumSel>(shared_from_this()), duration,
              {{{&VlNumSel::listY, &VlNumSel::setListY}, pos}}, std::move(options));
}

} // namespace ui
