/*
 * Runs a screen's show, hide and remove transitions, either through an effect object or by sliding
 * x. Each start method first records and sends its opening step, then hands over to the effect if
 * there is one. Whoever runs the transition must also finish it: the slide's end callbacks do so
 * here, and an effect must report the end on the frame or call removeComplete.
 */
#include "phone/effect/EffectFrame.h"

#include "phone/data/PhoneInfo.h"
#include "phone/event/EffectEvent.h"
#include "phone/screen/ScreenManage.h"
#include "platform/core/ClassName.h"
#include "platform/core/Trace.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace phone {

EffectFrame::EffectFrame(const QString& skinID, std::shared_ptr<IEffect> currentEffect)
    : ComponentsBase(skinID), global(PhoneInfo::getInstance()), currentEffect(std::move(currentEffect))
{
}

EffectFrame::~EffectFrame() = default;

void EffectFrame::init()
{
    ComponentsBase::init();
    // A maker replaces the given effect outright, so one that returns nothing leaves the slide.
    if (const auto& maker = ScreenManage::getInstance().effectFrame)
        currentEffect = maker();
    else if (dynamic_cast<EffectFrame*>(currentEffect.get()))
        currentEffect.reset();
    // Bound here rather than in the constructor, because effectFrame needs a shared_ptr that
    // already owns this object.
    if (currentEffect)
        currentEffect->setEffectFrame(effectFrame());
}

void EffectFrame::initStage(platform::Event& e)
{
    ComponentsBase::initStage(e);
    startShow(false);
}

void EffectFrame::startShow(bool isBack)
{
    effectState(EffectEvent::EFFECT_SHOW);
    if (currentEffect) {
        currentEffect->startShow(isBack);
        return;
    }
    // Starts just outside the screen: at -width() on the way back, at the screen's width going
    // forward.
    setX(isBack ? -width() : global.scrWidth);
    setY(0);
    setVisible(true);
    slide(0, [](EffectFrame& frame) { frame.effectState(EffectEvent::EFFECT_SHOW_END); });
}

void EffectFrame::startHide(bool isBack)
{
    effectState(EffectEvent::EFFECT_HIDE);
    if (currentEffect) {
        currentEffect->startHide(isBack);
        return;
    }
    slide(slideOut(isBack), [](EffectFrame& frame) {
        // Hidden first, so listeners of the end step find the frame already invisible.
        frame.setVisible(false);
        frame.effectState(EffectEvent::EFFECT_HIDE_END);
    });
}

void EffectFrame::removeMe(bool isBack)
{
    effectState(EffectEvent::EFFECT_REMOVE);
    if (currentEffect) {
        currentEffect->removeMe(isBack);
        return;
    }
    slide(slideOut(isBack), [](EffectFrame& frame) { frame.removeComplete(); });
}

std::shared_ptr<EffectFrame> EffectFrame::effectFrame() const
{
    return std::static_pointer_cast<EffectFrame>(std::const_pointer_cast<DisplayObject>(shared_from_this()));
}

void EffectFrame::effectState(const QString& state)
{
    _currentState = state;
    dispatchEvent(EffectEvent(state));
}

void EffectFrame::removeComplete()
{
    platform::Container* const owner = parent();
    // Without a parent the method ends here, and EFFECT_REMOVE_END is not sent.
    if (!owner) {
        platform::trace(QStringLiteral("对象'") + name() +
                        QStringLiteral("'在动画结束后未找到父级对象做自我移除") +
                        QStringLiteral(" 所属类：") + platform::className(typeid(*this)));
        return;
    }
    // The parent may hold the last reference.
    const auto keep = owner->removeChild(*this);
    effectState(EffectEvent::EFFECT_REMOVE_END);
}

void EffectFrame::slide(double toX, std::function<void(EffectFrame&)> done)
{
    // Held weakly, so the end callback does not itself keep the frame alive; the lock then holds
    // it while the step runs.
    const std::weak_ptr<EffectFrame> frame = effectFrame();
    platform::Tween::to(effectFrame(), kSlideTime, {{"x", toX}}, {.onComplete = [frame, done] {
                            if (const auto held = frame.lock())
                                done(*held);
                        }});
}

double EffectFrame::slideOut(bool isBack) const
{
    // A frame 640 wide on a 720 screen moves to 720 or -720; one 800 wide moves to 800 or -800, so
    // no part of it stays in view.
    const double distance = std::max(width(), double(global.scrWidth));
    return isBack ? distance : -distance;
}

} // namespace phone
