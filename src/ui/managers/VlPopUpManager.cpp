/*
 * Puts each window into a holder on the pop-up layer and, when animated, plays an effect on a
 * bitmap of the window in its place. An add records the holder, then shows the window at once or
 * leaves that to onShowEnd(); a removal drops the record first, then detaches the holder or leaves
 * that to onHideEnd(). The record refers to holders weakly, while m_playing keeps the running
 * effects. Stage events lay the pop-ups out again and tell the topmost shown window of pointer
 * actions outside it.
 */
#include "ui/managers/VlPopUpManager.h"

#include "platform/core/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "ui/core/VlComponent.h"
#include "ui/effects/JbAlphaEffect.h"
#include "ui/effects/JbConcurrentEffect.h"
#include "ui/effects/JbEffectEvent.h"
#include "ui/events/VlMouseEvent.h"
#include "ui/events/VlSystemEvent.h"
#include "ui/managers/ManagerInstance.h"
#include "ui/managers/PopUpItem.h"
#include "ui/managers/VlSystemManager.h"

#include <algorithm>

namespace ui {

using platform::DisplayObject;
using platform::Event;

namespace {

constexpr double kFadeTime = 0.5;
// A hide fades to half, then the holder goes at once.
constexpr double kHiddenAlpha = 0.5;

// New effects for each call, because a run overwrites the target and stop parameters and several
// pop-ups may be fading at once.
std::shared_ptr<IJbAbstractEffect> fade(double from, double to)
{
    return std::make_shared<JbConcurrentEffect>(
        JbConcurrentEffect::Effects{std::make_shared<JbAlphaEffect>(from, to, kFadeTime)});
}

// The window drawn in its own space into a transparent bitmap of its size, placed where the window
// is; none when no bitmap can be that size.
std::shared_ptr<platform::Bitmap> snapshotOf(DisplayObject& window, platform::Smoothing smoothing)
{
    const qint32 width = platform::Value::toInt32(window.width());
    const qint32 height = platform::Value::toInt32(window.height());
    if (!platform::BitmapData::validSize(width, height))
        return nullptr;
    auto data = std::make_shared<platform::BitmapData>(width, height, platform::Transparency::Transparent, 0);
    data->draw(window);
    auto snapshot = platform::make<platform::Bitmap>(data, platform::PixelSnapping::Auto, smoothing);
    snapshot->setX(window.x());
    snapshot->setY(window.y());
    return snapshot;
}

// Anything but a press or release counts as a click, which holds because takeStage() listens for
// just these three types. The result points to a static string.
const QString* outsideType(const QString& type)
{
    if (type == Event::MOUSE_DOWN)
        return &VlMouseEvent::MOUSE_DOWN_OUTSIDE;
    if (type == Event::MOUSE_UP)
        return &VlMouseEvent::MOUSE_UP_OUTSIDE;
    return &VlMouseEvent::CLICK_OUTSIDE;
}

} // namespace

VlPopUpManager::VlPopUpManager()
{
    // First, so that a refused construction registers no listeners.
    ManagerInstance<VlPopUpManager>::admit(QStringLiteral("不允许直接实例化该类型."));
    VlSystemManager& system = VlSystemManager::instance();
    if (platform::Stage* const stage = system.stage())
        takeStage(*stage);
    else
        system.addEventListener(VlSystemEvent::STAGE_INIT, this, &VlPopUpManager::onStageInit);
}

VlPopUpManager::~VlPopUpManager() = default;

VlPopUpManager& VlPopUpManager::instance()
{
    return ManagerInstance<VlPopUpManager>::get();
}

void VlPopUpManager::addPopUp(const std::shared_ptr<DisplayObject>& window,
                              const std::shared_ptr<DisplayObject>& reference, bool center, bool modal,
                              bool animate, const std::shared_ptr<IJbAbstractEffect>& customEffect)
{
    // A window already held, even one still fading in, is only raised; the other arguments of this
    // call are ignored.
    if (holderOf(window.get())) {
        bringToFront(window);
        return;
    }
    const auto holder = platform::make<PopUpItem>(window, reference, center, modal);
    m_popUps.add(window.get(), holder);
    // The record is weak, so from here on it is the layer that keeps the holder once this function
    // returns.
    VlSystemManager::instance().popupLayer().addChild(holder);
    if (const auto stage = m_stage.lock(); modal && stage)
        holder->drawModal(stage->stageWidth(), stage->stageHeight());
    // Needs the holder on the layer, as it converts global coordinates into the holder's, and has
    // to precede the snapshot, which copies the window's x and y.
    if (center)
        centre(*holder);
    const auto snapshot = animate ? snapshotOf(*window, platform::Smoothing::On) : nullptr;
    if (!snapshot) {
        holder->addChild(window);
        return;
    }
    // The window itself stays out of the holder until onShowEnd() adds it.
    play(customEffect ? customEffect : fade(0, 1), *holder, snapshot, &VlPopUpManager::onShowEnd);
}

std::shared_ptr<DisplayObject> VlPopUpManager::createPopUp(const std::shared_ptr<DisplayObject>& reference,
                                                           const WindowClass& className, bool center,
                                                           bool modal)
{
    auto window = className();
    addPopUp(window, reference, center, modal);
    return window;
}

void VlPopUpManager::removePopUp(const std::shared_ptr<DisplayObject>& popUp, bool animate,
                                 const std::shared_ptr<IJbAbstractEffect>& customEffect)
{
    const auto holder = holderOf(popUp.get());
    if (!holder)
        return;
    // Done before the effect plays, so the same window can be added again during its own hide and
    // gets a fresh holder.
    m_popUps.remove(popUp.get());
    const auto snapshot = animate ? snapshotOf(*popUp, platform::Smoothing::Off) : nullptr;
    if (!snapshot) {
        if (platform::Container* const layer = holder->parent())
            layer->removeChild(*holder);
        return;
    }
    // The snapshot takes the window's place, which frees the window for its owner while the hide
    // plays. A window still fading in, or since moved to another parent, is not the holder's child
    // and is left where it is.
    if (popUp->parent() == holder.get()) {
        holder->removeChild(*popUp);
        holder->clearModal();
    }
    play(customEffect ? customEffect : fade(1, kHiddenAlpha), *holder, snapshot, &VlPopUpManager::onHideEnd);
}

void VlPopUpManager::removeAllPopUp()
{
    for (const auto& held : m_popUps.values()) {
        // The locked pointer also keeps the holder's window pointer valid, which is passed on by
        // reference, while the layer lets go of the holder.
        if (const auto holder = held.lock())
            removePopUp(holder->popUp());
    }
}

void VlPopUpManager::centerPopUp(const std::shared_ptr<DisplayObject>& popUp)
{
    if (const auto holder = holderOf(popUp.get())) {
        // The flag stays set, so every later resize centres the window again, even one added
        // without centring.
        holder->setCenter(true);
        centre(*holder);
    }
}

void VlPopUpManager::bringToFront(const std::shared_ptr<DisplayObject>& popUp)
{
    // Relies on adding a child the layer already has to move it to the end of the children, which
    // onStagePointer() takes as the top.
    if (const auto holder = holderOf(popUp.get()))
        VlSystemManager::instance().popupLayer().addChild(holder);
}

// Uses the window as an address only and does not look into it. Null is answered for a null
// window, an unknown one and one whose holder has gone.
std::shared_ptr<PopUpItem> VlPopUpManager::holderOf(const DisplayObject* window)
{
    if (!window)
        return nullptr;
    const auto held = m_popUps.getValue(window);
    if (!held)
        return nullptr;
    auto holder = held->lock();
    // A holder the layer no longer has: its window, and so the key, may be gone too.
    if (!holder)
        m_popUps.remove(window);
    return holder;
}

void VlPopUpManager::takeStage(platform::Stage& stage)
{
    // Held weakly, so the manager does not prolong the stage's life; users of m_stage lock it and
    // cope with null.
    m_stage = std::static_pointer_cast<platform::Stage>(stage.shared_from_this());
    for (const QString& type : {Event::MOUSE_DOWN, Event::MOUSE_UP, Event::CLICK})
        stage.addEventListener(type, this, &VlPopUpManager::onStagePointer);
    stage.addEventListener(Event::RESIZE, this, &VlPopUpManager::onResize);
}

void VlPopUpManager::onStageInit(Event& event)
{
    // Relies on the announcement carrying a stage.
    takeStage(*static_cast<VlSystemEvent&>(event).stage());
    // Pop-ups added before now have no shade, and those without a usable reference were not
    // centred. The event only fills the parameter; onResize() does not read it.
    onResize(event);
}

void VlPopUpManager::onResize(Event&)
{
    for (const auto& held : m_popUps.values()) {
        if (const auto holder = held.lock())
            layOut(*holder);
    }
}

void VlPopUpManager::layOut(PopUpItem& holder)
{
    const auto stage = m_stage.lock();
    if (holder.modal() && stage)
        holder.drawModal(stage->stageWidth(), stage->stageHeight());
    if (holder.center())
        centre(holder);
}

// Works out the wanted middle in global coordinates, takes it into the holder's space and sets the
// window back by its own middle. On a stage of 800 by 600 the middle is (400, 300); a plain window
// of 200 by 100 in a holder at the origin then lands at (300, 250).
void VlPopUpManager::centre(PopUpItem& holder)
{
    QPointF target;
    const auto reference = holder.reference();
    // A reference that has gone or has no parent gives no global position, so the stage's middle
    // serves instead.
    if (reference && reference->parent()) {
        const QRectF own = reference->getBounds(reference.get());
        // The reference's x and y are in its parent's space, so the parent has to convert them.
        target = reference->parent()->localToGlobal(QPointF(reference->x(), reference->y())) +
                 QPointF(own.width() / 2, own.height() / 2);
    } else if (const auto stage = m_stage.lock()) {
        target = QPointF(stage->stageWidth() / 2, stage->stageHeight() / 2);
    } else {
        // With neither reference nor stage the window keeps its place; onStageInit() lays it out
        // again later.
        return;
    }
    // The window may not be in the holder yet, but its x and y will count in the holder's space
    // once it is.
    target = holder.globalToLocal(target);
    DisplayObject& window = *holder.popUp();
    // A component names its own centre point, which need not be half its size.
    const auto* component = dynamic_cast<const VlComponent*>(&window);
    const QPointF middle =
        component ? component->centerPoint() : QPointF(window.width() / 2, window.height() / 2);
    window.setX(target.x() - middle.x());
    window.setY(target.y() - middle.y());
}

void VlPopUpManager::onStagePointer(platform::MouseEvent& event)
{
    const platform::Container& layer = VlSystemManager::instance().popupLayer();
    const auto& holders = layer.children();
    // The topmost pop-up that is shown: one still fading in or already taken away has no say.
    const auto topmost = std::find_if(holders.rbegin(), holders.rend(), [this](const auto& child) {
        const auto* holder = dynamic_cast<const PopUpItem*>(child.get());
        // Comparing holders, not just looking for a record, matters when a window is added again
        // during its hide: two holders then name it, and only the new one may match.
        return holder && holderOf(holder->popUp().get()).get() == holder &&
               holder->popUp()->parent() == holder;
    });
    if (topmost == holders.rend())
        return;
    DisplayObject& window = *static_cast<const PopUpItem&>(**topmost).popUp();
    // Tests the drawn shape, not the bounding box, so a point in a transparent corner counts as
    // outside.
    if (window.hitTestPoint(event.stageX(), event.stageY(), platform::ShapeFlag::Shape))
        return;
    // The local position is passed on as the stage's event gave it, not converted to the window's
    // space.
    VlMouseEvent outside(
        *outsideType(event.type()), event.bubbles() ? platform::Bubbles::Yes : platform::Bubbles::No,
        event.cancelable() ? platform::Cancelable::Yes : platform::Cancelable::No, event.localX(),
        event.localY(), event.relatedObject() ? event.relatedObject()->shared_from_this() : nullptr,
        event.ctrlKey(), event.altKey(), event.shiftKey(), event.buttonDown(), event.delta());
    window.dispatchEvent(outside);
}

void VlPopUpManager::play(const std::shared_ptr<IJbAbstractEffect>& effect, PopUpItem& holder,
                          const std::shared_ptr<platform::Bitmap>& snapshot,
                          void (VlPopUpManager::*handler)(Event&))
{
    holder.addChild(snapshot);
    // A custom effect loses the target and stop parameters it came with.
    effect->setTarget(snapshot);
    effect->setStopEventParams(
        EffectTargets{std::static_pointer_cast<PopUpItem>(holder.shared_from_this()), snapshot});
    effect->addEventListener(JbEffectEvent::EFFECT_STOP, this, handler);
    // Listed before the start, because an effect may stop within start() and ended() ignores
    // effects it does not find here.
    m_playing.push_back(effect);
    effect->start();
}

std::optional<VlPopUpManager::EffectTargets> VlPopUpManager::ended(Event& event,
                                                                   void (VlPopUpManager::*handler)(Event&))
{
    // A target that is no effect becomes null, matches nothing in the list and ends the call
    // below.
    auto* const effect = dynamic_cast<IJbAbstractEffect*>(event.target());
    const auto playing = std::find_if(m_playing.begin(), m_playing.end(),
                                      [effect](const auto& each) { return each.get() == effect; });
    if (playing == m_playing.end())
        return std::nullopt;
    // A custom effect can outlive this run. Used first for an add and then for a removal, it would
    // otherwise call onShowEnd() again when the hide ends.
    effect->removeEventListener(JbEffectEvent::EFFECT_STOP, this, handler);
    // The targets live in the event, not in the effect, so they outlast dropping it.
    const auto* targets = std::any_cast<EffectTargets>(&static_cast<JbEffectEvent&>(event).eventParams());
    // Dropped inside its own dispatch, which the dispatcher allows for.
    m_playing.erase(playing);
    // Null when the event carries something other than EffectTargets, for instance after a start
    // listener replaced the parameters.
    if (!targets)
        return std::nullopt;
    return *targets;
}

void VlPopUpManager::onShowEnd(Event& event)
{
    const auto targets = ended(event, &VlPopUpManager::onShowEnd);
    const auto holder = targets ? targets->holder.lock() : nullptr;
    if (!holder)
        return;
    // The window goes in before the snapshot comes out, so the holder is not empty in between.
    // This happens even if the snapshot has already gone.
    holder->addChild(holder->popUp());
    if (const auto snapshot = targets->snapshot.lock(); snapshot && snapshot->parent() == holder.get()) {
        // Releases the pixels at once instead of waiting for the last pointer to the bitmap data.
        snapshot->bitmapData()->dispose();
        holder->removeChild(*snapshot);
    }
}

void VlPopUpManager::onHideEnd(Event& event)
{
    const auto targets = ended(event, &VlPopUpManager::onHideEnd);
    const auto holder = targets ? targets->holder.lock() : nullptr;
    if (!holder)
        return;
    if (const auto snapshot = targets->snapshot.lock(); snapshot && snapshot->parent() == holder.get()) {
        holder->removeChild(*snapshot);
        snapshot->bitmapData()->dispose();
    }
    // Outside the snapshot's check, so the holder leaves the layer even if its snapshot was lost.
    // The local pointer keeps the holder alive through its own removal.
    if (platform::Container* const layer = holder->parent())
        layer->removeChild(*holder);
}

} // namespace ui
