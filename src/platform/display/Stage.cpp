/*
 * Turns the host's frame, pointer and key calls into events on the display tree. Each pointer call
 * records the position, finds the target, brings the over state up to date and dispatches; a move
 * or lift then tells the captures. Focus, over, pressed and drag are weak references, locked and
 * checked at each use, and subtreeLeaving() and objectLeaving() clear what leaves the tree. The
 * stage must be owned by a shared_ptr before init(), which takes a weak reference to it.
 */
#include "platform/display/Stage.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/display/BroadcastRegistry.h"
#include "platform/display/DisplayVisitor.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/FrameClip.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<Stage*>& liveStages()
{
    // Allocated once and never freed, so a stage destroyed during static destruction can still
    // take itself off the list.
    static auto* const stages = new std::vector<Stage*>;
    return *stages;
}

// The object and its ancestors, nearest first.
std::vector<std::shared_ptr<DisplayObject>> chainOf(const std::shared_ptr<DisplayObject>& object)
{
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* node = object.get(); node; node = node->parent())
        chain.push_back(node->shared_from_this());
    return chain;
}

bool within(const DisplayObject* node, const DisplayObject& root)
{
    for (; node; node = node->parent()) {
        if (node == &root)
            return true;
    }
    return false;
}

} // namespace

Stage::Stage()
{
    setName(QStringLiteral("stage"));
}

Stage::~Stage()
{
    auto& stages = liveStages();
    stages.erase(std::remove(stages.begin(), stages.end(), this), stages.end());
    // The children may outlive the stage; they are off it from now on.
    for (const auto& child : children())
        child->setStageDeep(nullptr);
}

void Stage::init()
{
    Container::init();
    setStageDeep(this);
    // The pointer starts out over the stage, so the first move onto a child rolls over the child's
    // own chain but not the stage.
    m_over = weak_from_this();
    liveStages().push_back(this);
}

void Stage::accept(DisplayVisitor& visitor)
{
    visitor.visit(*this);
}

void Stage::wakeAll()
{
    const std::vector<Stage*> stages = liveStages();
    for (Stage* stage : stages)
        stage->requestFrame();
}

void Stage::setSize(double width, double height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    markDirty(DirtyFlag::Appearance);
    dispatchEvent(Event(Event::RESIZE));
}

void Stage::setFrameRequest(std::function<void()> request)
{
    m_frameRequest = std::move(request);
}

void Stage::requestFrame()
{
    if (m_frameRequest)
        m_frameRequest();
}

void Stage::treeBecameDirty()
{
    requestFrame();
}

bool Stage::needsFrame() const
{
    // Enter-frame subscribers and playing clips are looked up for the process, not for this stage,
    // so a still stage keeps running while either exists anywhere.
    return m_renderPending || subtreeDirty() || BroadcastRegistry::any(Event::ENTER_FRAME) ||
           FrameClip::anyPlaying();
}

void Stage::invalidate()
{
    if (m_renderPending)
        return;
    m_renderPending = true;
    requestFrame();
}

void Stage::frame()
{
    for (const auto& target : BroadcastRegistry::subscribers(Event::ENTER_FRAME))
        runGuarded([&] { target->dispatchEvent(Event(Event::ENTER_FRAME)); });
    runGuarded(&FrameClip::advancePlaying);
    if (m_renderPending) {
        // Cleared first: an invalidate() from a render listener asks for the next frame's delivery.
        m_renderPending = false;
        deliverRender();
    }
    // Moved up last, so listeners in this frame still see the distance since the previous one:
    // from 10 to 25, frameDelta() gives 15 during the frame and 0 after it.
    m_track.framePosition = m_track.position;
}

void Stage::deliverRender()
{
    for (const auto& target : BroadcastRegistry::subscribers(Event::RENDER)) {
        if (target->stage() == this)
            runGuarded([&] { target->dispatchEvent(Event(Event::RENDER)); });
    }
}

DisplayObject* Stage::focus() const
{
    return m_focus.lock().get();
}

void Stage::setFocus(DisplayObject* object)
{
    if (object == this)
        object = nullptr;
    if (object && object->stage() != this)
        return;
    const std::shared_ptr<DisplayObject> previous = m_focus.lock();
    if (previous.get() == object)
        return;
    const std::shared_ptr<DisplayObject> next = object ? object->shared_from_this() : nullptr;
    m_focus = next;
    if (previous)
        previous->dispatchEvent(FocusEvent(FocusEvent::FOCUS_OUT, next));
    // A focusOut listener may have moved the focus again; that inner call sent its own events, and
    // a late focusIn here would name an object no longer focused.
    if (next && m_focus.lock() == next)
        next->dispatchEvent(FocusEvent(FocusEvent::FOCUS_IN, previous));
}

PointerCapture Stage::capturePointer(DisplayObject& owner, PointerHandler handler)
{
    if (!m_buttonDown || owner.stage() != this)
        return {};
    std::erase_if(m_captures, [](const auto& capture) { return !capture->live(); });
    auto capture = std::make_shared<PointerCapture::Entry>();
    capture->owner = owner.weak_from_this();
    capture->handler = std::move(handler);
    m_captures.push_back(capture);
    // The token gets a weak reference; m_captures holds the entry, which is why the token goes
    // inactive with the stage.
    return PointerCapture(capture);
}

template <class Tell> void Stage::tellCaptures(Tell tell)
{
    // A copy: handlers may capture, release and remove owners meanwhile.
    const auto captures = m_captures;
    for (const auto& capture : captures) {
        // Asked again for each entry, as an earlier handler may have ended it. A capture taken by
        // a handler is not in the copy and waits for the next round.
        if (capture->live())
            tell(*capture);
    }
    std::erase_if(m_captures, [](const auto& capture) { return !capture->live(); });
}

std::shared_ptr<DisplayObject> Stage::pointerTarget(const QPointF& position)
{
    DisplayObject* candidate = hitObject(position, HitMode::Pointer);
    if (!candidate)
        return shared_from_this();
    // Runs all the way to the root, so the last match wins: with a leaf in B in A and
    // mouseChildren false on both, the candidate becomes B, then A.
    for (Container* up = candidate->parent(); up; up = up->parent()) {
        if (!up->mouseChildren())
            candidate = up;
    }
    for (DisplayObject* node = candidate; node; node = node->parent()) {
        if (node->isInteractive() && node->mouseEnabled())
            return node->shared_from_this();
    }
    return shared_from_this();
}

void Stage::dispatchMouse(DisplayObject& target, const QString& type, Bubbles bubbles,
                          const std::shared_ptr<DisplayObject>& related)
{
    MouseEvent event(type, bubbles, m_track.position);
    event.setButtonDown(m_buttonDown);
    event.setModifiers(m_modifiers);
    event.setRelatedObject(related);
    target.dispatchEvent(event);
}

void Stage::pointerDown(const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    m_track.position = position;
    m_track.pressPosition = position;
    // Makes frameDelta() count from the press, so a jump from the last known position to the press
    // is not taken for movement.
    m_track.framePosition = position;
    m_track.lastMoveTime = Clock::now();
    m_modifiers = modifiers;
    m_buttonDown = true;
    const std::shared_ptr<DisplayObject> target = pointerTarget(position);
    updateOver(target);
    // Set before the focus and press listeners run: if one removes the target, subtreeLeaving()
    // clears this and no click follows.
    m_pressed = target;
    setFocus(target.get());
    dispatchMouse(*target, Event::MOUSE_DOWN, Bubbles::Yes);
}

void Stage::pointerMove(const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    m_track.position = position;
    m_track.lastMoveTime = Clock::now();
    m_modifiers = modifiers;
    // Before the hit test, so the target is found with the dragged object in its new place.
    applyDrag();
    const std::shared_ptr<DisplayObject> target = pointerTarget(position);
    updateOver(target);
    dispatchMouse(*target, Event::MOUSE_MOVE, Bubbles::Yes);
    tellCaptures([this](PointerCapture::Entry& capture) {
        if (capture.handler.moved)
            capture.handler.moved(m_track);
    });
}

void Stage::pointerUp(const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    m_track.position = position;
    m_modifiers = modifiers;
    // Cleared before anything is dispatched, so the events report the button as up and
    // capturePointer() refuses captures asked for by their listeners.
    m_buttonDown = false;
    const std::shared_ptr<DisplayObject> target = pointerTarget(position);
    updateOver(target);
    dispatchMouse(*target, Event::MOUSE_UP, Bubbles::Yes);
    // Before the click, as stage listeners of the release would hear it.
    tellCaptures([this](PointerCapture::Entry& capture) {
        // Ended before the call, so the entry is no longer live inside the handler and cannot be
        // told twice.
        capture.ended = true;
        if (capture.handler.lifted)
            capture.handler.lifted(m_track);
    });
    // Read only now: if a listener or handler above removed the pressed object, this is empty and,
    // as target is never null, no click is sent.
    const std::shared_ptr<DisplayObject> pressed = m_pressed.lock();
    m_pressed.reset();
    if (pressed == target && target->stage() == this)
        dispatchMouse(*target, Event::CLICK, Bubbles::Yes);
}

// Compares the two ancestor chains and leaves their shared part alone. From x in B in A to y in C
// in A: out on x, roll-out on x and B, roll-over on C and y, over on y; A hears no roll event.
void Stage::updateOver(const std::shared_ptr<DisplayObject>& target)
{
    const std::shared_ptr<DisplayObject> previous = m_over.lock();
    if (previous == target)
        return;
    m_over = target;
    const auto oldChain = previous ? chainOf(previous) : std::vector<std::shared_ptr<DisplayObject>>();
    const auto newChain = chainOf(target);
    const auto inChain = [](const std::vector<std::shared_ptr<DisplayObject>>& chain,
                            const std::shared_ptr<DisplayObject>& node) {
        return std::find(chain.begin(), chain.end(), node) != chain.end();
    };
    if (previous && previous->stage() == this) {
        dispatchMouse(*previous, Event::MOUSE_OUT, Bubbles::Yes, target);
        for (const auto& node : oldChain) {
            if (inChain(newChain, node))
                break;
            dispatchMouse(*node, Event::ROLL_OUT, Bubbles::No, target);
        }
    }
    std::vector<std::shared_ptr<DisplayObject>> entering;
    for (const auto& node : newChain) {
        if (inChain(oldChain, node))
            break;
        entering.push_back(node);
    }
    // Outermost first.
    for (auto node = entering.rbegin(); node != entering.rend(); ++node)
        dispatchMouse(**node, Event::ROLL_OVER, Bubbles::No, previous);
    dispatchMouse(*target, Event::MOUSE_OVER, Bubbles::Yes, previous);
}

void Stage::beginDrag(Container& object, LockCenter lockCenter, const std::optional<QRectF>& bounds)
{
    const QPointF pointer =
        object.parent() ? object.parent()->globalToLocal(m_track.position) : m_track.position;
    Drag drag;
    drag.object = object.weak_from_this();
    // Keeps the grabbed point under the pointer: with x at 30 and the pointer at 42 the offset is
    // 12, and a move to 50 puts x at 38.
    drag.offset = lockCenter == LockCenter::Yes ? QPointF() : pointer - QPointF(object.x(), object.y());
    // std::clamp in applyDrag() needs left <= right and top <= bottom, which a rectangle of
    // negative size would break.
    if (bounds)
        drag.bounds = bounds->normalized();
    m_drag = drag;
}

void Stage::endDrag(const Container& object)
{
    if (m_drag && m_drag->object.lock().get() == &object)
        m_drag.reset();
}

void Stage::applyDrag()
{
    if (!m_drag)
        return;
    const std::shared_ptr<DisplayObject> object = m_drag->object.lock();
    if (!object || object->stage() != this) {
        m_drag.reset();
        return;
    }
    // Mapped anew on each move, since the parent may have moved or been scaled since the drag
    // began.
    const QPointF pointer =
        object->parent() ? object->parent()->globalToLocal(m_track.position) : m_track.position;
    QPointF position = pointer - m_drag->offset;
    if (const auto& bounds = m_drag->bounds) {
        position.setX(std::clamp(position.x(), bounds->left(), bounds->right()));
        position.setY(std::clamp(position.y(), bounds->top(), bounds->bottom()));
    }
    object->setX(position.x());
    object->setY(position.y());
}

void Stage::subtreeLeaving(const DisplayObject& root)
{
    if (within(m_focus.lock().get(), root))
        setFocus(nullptr);
    if (m_drag && within(m_drag->object.lock().get(), root))
        m_drag.reset();
    if (within(m_over.lock().get(), root)) {
        // The pointer is now over what held the subtree.
        if (Container* holder = root.parent())
            m_over = holder->weak_from_this();
        else
            m_over = weak_from_this();
    }
    if (within(m_pressed.lock().get(), root))
        m_pressed.reset();
}

void Stage::objectLeaving(const DisplayObject& object)
{
    removeAllListenersOf(&object);
    std::erase_if(m_captures, [&](const auto& capture) {
        if (capture->owner.lock().get() != &object)
            return false;
        // A round of tellCaptures() may hold this entry in its copy; the flag keeps it from being
        // told.
        capture->ended = true;
        return true;
    });
}

DefaultAction Stage::dispatchKey(const QString& type, quint32 keyCode, quint32 charCode,
                                 Qt::KeyboardModifiers modifiers)
{
    const std::shared_ptr<DisplayObject> focused = m_focus.lock();
    // A focused object that is off this stage gives way to the stage, so a key always has a
    // target.
    DisplayObject& target = focused && focused->stage() == this ? *focused : *this;
    KeyboardEvent event(type, keyCode, charCode, modifiers);
    return target.dispatchEvent(event) ? DefaultAction::Allowed : DefaultAction::Prevented;
}

DefaultAction Stage::keyDown(quint32 keyCode, quint32 charCode, Qt::KeyboardModifiers modifiers)
{
    return dispatchKey(KeyboardEvent::KEY_DOWN, keyCode, charCode, modifiers);
}

DefaultAction Stage::keyUp(quint32 keyCode, quint32 charCode, Qt::KeyboardModifiers modifiers)
{
    return dispatchKey(KeyboardEvent::KEY_UP, keyCode, charCode, modifiers);
}

} // namespace platform
