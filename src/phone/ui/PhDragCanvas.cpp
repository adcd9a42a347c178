/*
 * Runs a drawer that slides vertically between y = 0, open, and collapsedY(), where only _minHei
 * pixels stay above the bottom of the screen. A touch on the target starts a drag; its end passes
 * through changeMode(), which picks a side from the position, and setShow(), which glides there or
 * finishes at once. isShow carries the last state chosen into the next decision. Going back
 * through the screen history uses the same path, forced to collapse.
 */
#include "phone/ui/PhDragCanvas.h"

#include "phone/data/PhoneInfo.h"
#include "phone/event/TouchDragEvent.h"
#include "platform/tween/Tween.h"

namespace phone {

using platform::Tween;

PhDragCanvas::PhDragCanvas(const QString& skinID, const std::shared_ptr<platform::DisplayObject>& target)
    : ComponentsBase(skinID), m_target(target)
{
}

PhDragCanvas::~PhDragCanvas() = default;

void PhDragCanvas::init()
{
    ComponentsBase::init();
    setY(collapsedY());
    if (const auto target = m_target.lock())
        setTouchTarget(target);
}

void PhDragCanvas::initStage(platform::Event& e)
{
    ComponentsBase::initStage(e);
    if (!touchDrag)
        setTouchTarget();
}

double PhDragCanvas::collapsedY() const
{
    return double(PhoneInfo::getInstance().scrHeight) - _minHei;
}

void PhDragCanvas::setMinHei(unsigned value)
{
    _minHei = value;
    // A glide under way would carry it off the new position; at rest collapsed it is not open.
    Tween::killTweensOf(this);
    isShow = false;
    setY(collapsedY());
}

void PhDragCanvas::setTouchTarget(const std::shared_ptr<platform::DisplayObject>& target)
{
    // Replaces any earlier control, so one target at a time drives the drawer.
    touchDrag = std::make_unique<TouchDragControl>(target ? target : shared_from_this());
    touchDrag->addEventListener(TouchDragEvent::TOUCH_BEGIN, this, &PhDragCanvas::drawEvent);
    touchDrag->addEventListener(TouchDragEvent::TOUCH_END, this, &PhDragCanvas::drawEvent);
}

void PhDragCanvas::drawEvent(TouchDragEvent& e)
{
    if (e.type() == TouchDragEvent::TOUCH_BEGIN) {
        // The finger takes the drawer from a glide under way, which would fight the drag.
        Tween::killTweensOf(this);
        // The zero width locks the drag to the vertical, between open and collapsed.
        startDrag(platform::LockCenter::No, QRectF(0, 0, 0, collapsedY()));
    } else if (e.type() == TouchDragEvent::TOUCH_END) {
        // The drag must let go first, or it would compete with the glide for y.
        stopDrag();
        changeMode(isShow);
    }
}

void PhDragCanvas::changeMode(bool showOr, bool historyTo)
{
    bool open;
    // The side it started from is kept until the drag passes validDrag. With collapsedY() at 900
    // and validDrag at 50, an open drawer closes below y = 50 and a collapsed one opens at 850 or
    // higher up.
    if (showOr)
        open = !(y() > validDrag || historyTo);
    else
        open = !(y() > collapsedY() - validDrag);
    setShow(open, historyTo);
}

void PhDragCanvas::setShow(bool value, bool)
{
    // Already at the collapsed position there is no way to glide, so closing reports completion
    // directly.
    if (y() == collapsedY()) {
        if (value)
            return;
        isShow = false;
        activeComplete();
        return;
    }
    setShowPage(value);
}

void PhDragCanvas::setShowPage(bool value)
{
    // Changed as the glide starts, so a touch that interrupts it is judged by where the drawer was
    // heading.
    isShow = value;
    Tween::to(std::static_pointer_cast<PhDragCanvas>(shared_from_this()), kMotionTime,
              {{"y", value ? 0.0 : collapsedY()}},
              {.onComplete = platform::Callback(this, &PhDragCanvas::activeComplete)});
}

void PhDragCanvas::intoActive()
{
    ScreenManage::getInstance().pushCache(std::static_pointer_cast<PhDragCanvas>(shared_from_this()));
}

bool PhDragCanvas::removeActive(bool)
{
    // Passing true for both makes the result closed at any position.
    changeMode(true, true);
    return true;
}

void PhDragCanvas::backScreen(ScreenManage::Step step)
{
    ScreenManage::getInstance().backRemove(step);
}

void PhDragCanvas::homeScreen()
{
    ScreenManage::getInstance().toHome();
}

} // namespace phone
