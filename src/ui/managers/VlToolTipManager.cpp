/*
 * Follows the pointer over registered clients and runs one tip at a time through waiting, showing,
 * staying and hiding. Pointer events go to checkTarget(), which finds the client and calls
 * changeTarget() only when it differs from the previous one. From there show(), showEnded(),
 * hide() and hideEnded() follow one another, driven by two one-shot timers and the stop events of
 * the effects. reset() can break off the chain at any step, and it runs before each new target is
 * taken up.
 */
#include "ui/managers/VlToolTipManager.h"

#include "platform/core/Timer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "ui/controls/VlDefaultToolTip.h"
#include "ui/core/VlSprite.h"
#include "ui/effects/JbAlphaEffect.h"
#include "ui/effects/JbEffectEvent.h"
#include "ui/events/VlSystemEvent.h"
#include "ui/managers/IVlToolTip.h"
#include "ui/managers/ManagerInstance.h"
#include "ui/managers/VlSystemManager.h"

#include <algorithm>
#include <cmath>

namespace ui {

using platform::DisplayObject;
using platform::Event;

namespace {

constexpr double kFadeTime = 0.5;
// Where a tip goes from the pointer.
constexpr QPointF kPointerOffset(11, 22);

// Only NaN means "not set". 0 and infinity pass through, as both have a meaning later:
// delayOr(NaN, 300) gives 300, delayOr(0, 300) gives 0.
double delayOr(double delay, double fallback)
{
    return std::isnan(delay) ? fallback : delay;
}

} // namespace

VlToolTipManager::VlToolTipManager()
    : m_defaultShowEffect(std::make_shared<JbAlphaEffect>(0, 1, kFadeTime)),
      m_defaultHideEffect(std::make_shared<JbAlphaEffect>(1, 0, kFadeTime)),
      m_defaultToolTipClass(
          []() -> std::shared_ptr<IVlToolTip> { return platform::make<VlDefaultToolTip>(); })
{
    ManagerInstance<VlToolTipManager>::admit(QStringLiteral("不允许直接实例化该类型"));
    VlSystemManager& system = VlSystemManager::instance();
    // The stage may be there already or come later, so the manager can be made before or after the
    // root is set.
    if (platform::Stage* const stage = system.stage())
        takeStage(*stage);
    else
        system.addEventListener(VlSystemEvent::STAGE_INIT, this, &VlToolTipManager::onStageInit);
}

VlToolTipManager::~VlToolTipManager() = default;

VlToolTipManager& VlToolTipManager::instance()
{
    return ManagerInstance<VlToolTipManager>::get();
}

void VlToolTipManager::resetForTests()
{
    ManagerInstance<VlToolTipManager>::reset();
}

void VlToolTipManager::setDefaultShowDelay(double value)
{
    m_defaultShowDelay = delayOr(value, 0);
}

void VlToolTipManager::setDefaultHideDelay(double value)
{
    m_defaultHideDelay = delayOr(value, 0);
}

void VlToolTipManager::setDefaultToolTipClass(VlToolTipClass value)
{
    if (value)
        m_defaultToolTipClass = std::move(value);
}

void VlToolTipManager::registerToolTip(IVlToolTipManagerClient& client, const platform::Value& oldTip,
                                       const platform::Value& newTip)
{
    DisplayObject& object = client.displayObject();
    // Listeners change only between having no tip and having one. A change from one tip to another
    // leaves them alone; updateToolTip() brings new content to a shown tip.
    if (oldTip.isNullish() && !newTip.isNullish()) {
        object.addEventListener(Event::MOUSE_MOVE, this, &VlToolTipManager::onClientMove);
        object.addEventListener(Event::MOUSE_OUT, this, &VlToolTipManager::onClientOut);
        if (pointerOver(object)) {
            // At once, unless the client has a show delay of its own.
            const double showDelay = m_defaultShowDelay;
            // checkTarget() copies the delay into m_currentShowDelay, so the default needs to be 0
            // only during this call. With a default of 300 and no delay of the client's own, the
            // copy is 0 and changeTarget() shows the tip before the call returns.
            m_defaultShowDelay = 0;
            checkTarget(&object);
            m_defaultShowDelay = showDelay;
        }
    } else if (!oldTip.isNullish() && newTip.isNullish()) {
        object.removeEventListener(Event::MOUSE_MOVE, this, &VlToolTipManager::onClientMove);
        object.removeEventListener(Event::MOUSE_OUT, this, &VlToolTipManager::onClientOut);
        if (pointerOver(object))
            checkTarget(nullptr);
    }
}

void VlToolTipManager::updateToolTip(IVlToolTipManagerClient* client)
{
    const auto tip = m_currentToolTip.lock();
    if (!client || !tip || &client->displayObject() != m_currentTarget.lock().get())
        return;
    // New content can change the tip's size, so the tip is kept inside the stage afresh
    // afterwards.
    dynamic_cast<IVlToolTip&>(*tip).setTipInfo(client->toolTip());
    place();
}

void VlToolTipManager::takeStage(platform::Stage& stage)
{
    m_stage = std::static_pointer_cast<platform::Stage>(stage.shared_from_this());
    stage.addEventListener(Event::RESIZE, this, &VlToolTipManager::onResize);
    // The stage has a size before its first resize event; without this call the initial 100 by 100
    // would stand until then.
    recordStage();
}

void VlToolTipManager::onStageInit(Event& event)
{
    VlSystemManager::instance().removeEventListener(VlSystemEvent::STAGE_INIT, this,
                                                    &VlToolTipManager::onStageInit);
    takeStage(*static_cast<VlSystemEvent&>(event).stage());
}

void VlToolTipManager::onResize(Event&)
{
    recordStage();
}

void VlToolTipManager::recordStage()
{
    if (const auto stage = m_stage.lock())
        m_stageSize = QSizeF(stage->stageWidth(), stage->stageHeight());
    if (!m_currentToolTip.expired())
        place();
}

void VlToolTipManager::onClientMove(platform::MouseEvent& event)
{
    // The target is the object the event started from, which may lie deep inside the client that
    // is listened to; checkTarget() climbs from there.
    checkTarget(dynamic_cast<DisplayObject*>(event.target()));
}

void VlToolTipManager::onClientOut(platform::MouseEvent& event)
{
    // This is the object the pointer goes to. Moving onto a child of the same client therefore
    // finds that client again and leaves its tip alone, while null clears the target.
    checkTarget(event.relatedObject());
}

bool VlToolTipManager::pointerOver(DisplayObject& object) const
{
    platform::Stage* const stage = object.stage();
    if (!stage)
        return false;
    // A VlSprite answers for itself; other objects are tested by their shape rather than their
    // bounding box.
    if (auto* const sprite = dynamic_cast<VlSprite*>(&object))
        return sprite->mouseHitTest();
    const QPointF pointer = stage->pointerPosition();
    return object.hitTestPoint(pointer.x(), pointer.y(), platform::ShapeFlag::Shape);
}

void VlToolTipManager::checkTarget(DisplayObject* from)
{
    // While disabled nothing is touched here, so a tip already under way keeps its target and
    // timers.
    if (!m_enabled)
        return;
    m_currentTarget.reset();
    m_currentTipInfo = platform::Value();
    // Climbs from the innermost object to the nearest client with a tip. A client without one is
    // passed over, so its parent's tip can serve for it.
    for (DisplayObject* node = from; node; node = node->parent()) {
        auto* const client = dynamic_cast<IVlToolTipManagerClient*>(node);
        if (!client)
            continue;
        // A sprite client that the pointer does not hit ends the search without a target; its
        // parents are not asked.
        if (dynamic_cast<VlSprite*>(node) && !pointerOver(*node))
            break;
        if (client->toolTip().isNullish())
            continue;
        m_currentTarget = node->shared_from_this();
        m_currentTipInfo = client->toolTip();
        m_currentShowDelay = delayOr(client->toolTipShowDelay(), m_defaultShowDelay);
        m_currentHideDelay = delayOr(client->toolTipHideDelay(), m_defaultHideDelay);
        break;
    }
    // Moves within one client refresh its tip content and delays but do not restart the timers.
    // The local pointer also keeps the target alive through changeTarget().
    const auto current = m_currentTarget.lock();
    if (current != m_previousTarget.lock()) {
        changeTarget();
        m_previousTarget = current;
    }
}

void VlToolTipManager::changeTarget()
{
    // Both timers are made together, so testing the first one stands for both here and in reset().
    // Each fires once per start.
    if (!m_showTimer) {
        m_showTimer = std::make_unique<platform::Timer>(0, 1);
        m_showTimer->addEventListener(Event::TIMER, this, &VlToolTipManager::onShowTimer);
        m_hideTimer = std::make_unique<platform::Timer>(0, 1);
        m_hideTimer->addEventListener(Event::TIMER, this, &VlToolTipManager::onHideTimer);
    }
    // The former tip goes first; without a new target that is all there is to do.
    reset();
    if (m_currentTarget.expired())
        return;
    if (m_currentShowDelay == 0) {
        show();
        return;
    }
    m_showTimer->setDelay(m_currentShowDelay);
    m_showTimer->start();
}

// Drops the tip in whatever state it is: waiting, fading or standing. It leaves m_currentTarget
// alone, because changeTarget() goes on to use it.
void VlToolTipManager::reset()
{
    if (m_showTimer) {
        m_showTimer->reset();
        m_hideTimer->reset();
    }
    unhook(m_currentShowEffect, &VlToolTipManager::onShowEnd);
    unhook(m_currentHideEffect, &VlToolTipManager::onHideEnd);
    if (const auto tip = m_currentToolTip.lock()) {
        if (platform::Container* const layer = tip->parent())
            layer->removeChild(*tip);
    }
    m_currentToolTip.reset();
}

void VlToolTipManager::unhook(std::shared_ptr<IJbAbstractEffect>& effect,
                              void (VlToolTipManager::*handler)(Event&))
{
    if (!effect)
        return;
    // Before the stop, which this manager must not hear.
    effect->removeEventListener(JbEffectEvent::EFFECT_STOP, this, handler);
    if (effect->running())
        effect->stop();
    // The parameter refers to the manager's own member, so this empties it; a default effect lives
    // on in its own member.
    effect.reset();
}

void VlToolTipManager::show()
{
    // The target is held weakly and may have gone during the show delay.
    const auto target = m_currentTarget.lock();
    if (!target)
        return;
    const VlToolTipClass& ownClass = dynamic_cast<IVlToolTipManagerClient&>(*target).toolTipClass();
    const std::shared_ptr<IVlToolTip> tip = ownClass ? ownClass() : m_defaultToolTipClass();
    // Content comes before place(), which reads the tip's width and height.
    tip->setTipInfo(m_currentTipInfo);
    const std::shared_ptr<DisplayObject> shown = tip->displayObject().shared_from_this();
    m_currentShowEffect = tip->showEffect() ? tip->showEffect() : m_defaultShowEffect;
    m_currentHideEffect = tip->hideEffect() ? tip->hideEffect() : m_defaultHideEffect;
    hook(m_currentShowEffect, &VlToolTipManager::onShowEnd, shown);
    // The hide effect is hooked now although it starts later, so reset() can treat both alike at
    // any moment.
    hook(m_currentHideEffect, &VlToolTipManager::onHideEnd, shown);
    m_currentToolTip = shown;
    // Needs m_currentToolTip, set just above, and comes before the tip joins the layer so that it
    // does not start out at a wrong position.
    place();
    VlSystemManager::instance().toolTipLayer().addChild(shown);
    if (m_currentShowEffect)
        m_currentShowEffect->start();
    else
        showEnded();
}

void VlToolTipManager::hook(const std::shared_ptr<IJbAbstractEffect>& effect,
                            void (VlToolTipManager::*handler)(Event&),
                            const std::shared_ptr<DisplayObject>& tip)
{
    if (!effect)
        return;
    effect->addEventListener(JbEffectEvent::EFFECT_STOP, this, handler);
    effect->setTarget(tip);
}

void VlToolTipManager::onShowEnd(Event&)
{
    showEnded();
}

void VlToolTipManager::showEnded()
{
    // The hide delay counts from the end of the show effect. With 0 hiding starts right away; with
    // 5000 the timer runs five seconds. If either the current or the default delay is infinite, no
    // timer starts and the tip stays until the target changes.
    if (m_currentHideDelay == 0) {
        hide();
    } else if (std::isfinite(m_currentHideDelay) && std::isfinite(m_defaultHideDelay)) {
        m_hideTimer->setDelay(m_currentHideDelay);
        m_hideTimer->start();
    }
}

void VlToolTipManager::hide()
{
    if (m_currentHideEffect)
        m_currentHideEffect->start();
    else
        hideEnded();
}

void VlToolTipManager::onHideEnd(Event&)
{
    hideEnded();
}

void VlToolTipManager::hideEnded()
{
    reset();
    // With the previous target forgotten, the next move over the same client counts as a change
    // and begins a new show delay.
    m_previousTarget.reset();
    m_currentTarget.reset();
    m_currentTipInfo = platform::Value();
}

void VlToolTipManager::onShowTimer(Event&)
{
    show();
}

void VlToolTipManager::onHideTimer(Event&)
{
    hide();
}

void VlToolTipManager::place()
{
    const auto tip = m_currentToolTip.lock();
    const auto target = m_currentTarget.lock();
    if (!tip || !target)
        return;
    const platform::Container& layer = VlSystemManager::instance().toolTipLayer();
    const std::optional<QPointF> given = dynamic_cast<IVlToolTipManagerClient&>(*target).toolTipPosition();
    if (given) {
        // The client gives the point in its own coordinates; it goes through the stage's to the
        // layer's. Such a tip is not kept inside the stage.
        const QPointF at = layer.globalToLocal(target->localToGlobal(*given));
        tip->setX(at.x());
        tip->setY(at.y());
        return;
    }
    const QPointF topLeft = layer.globalToLocal(QPointF(0, 0));
    const QPointF bottomRight = layer.globalToLocal(QPointF(m_stageSize.width(), m_stageSize.height()));
    // The pointer is read when the tip is placed. Moves do not call place(), so a shown tip does
    // not follow the pointer.
    const QPointF at = QPointF(layer.mouseX(), layer.mouseY()) + kPointerOffset;
    // The left and top edges win for a tip larger than the stage.
    tip->setX(std::max(std::min(at.x(), bottomRight.x() - tip->width()), topLeft.x()));
    // On a stage 600 high, with the layer at its origin and unscaled, a tip 40 high and the
    // pointer at 570 give 592, cut to 560. A tip 700 high gives -100, raised to 0.
    tip->setY(std::max(std::min(at.y(), bottomRight.y() - tip->height()), topLeft.y()));
}

} // namespace ui
