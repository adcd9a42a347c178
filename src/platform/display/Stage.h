#pragma once

#include "platform/display/Container.h"
#include "platform/display/PointerCapture.h"

#include <QPointF>
#include <QRectF>
#include <QtCore/qnamespace.h>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum class StageAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class StageScaleMode { NoScale, ShowAll, ExactFit, NoBorder };
enum class DefaultAction { Allowed, Prevented };

// The root of the display tree and the only place pointer, key and frame input enter it.
//
// Frames: the host calls frame() once per frame: the enter-frame broadcast to every subscriber in the
// process (on a stage or not, in subscription order), then each playing FrameClip moves one frame, then
// the "render" delivery if invalidate() was called. Then the host paints if subtreeDirty() and calls
// clearDirtyTree(). The stage asks for frames through the request the host sets: when the tree turns
// dirty, on invalidate(), and when something starts to animate; needsFrame() says whether to go on.
//
// Render: delivered to the objects on this stage that listen to "render", by descending priority, ties
// in subscription order (an object with several render listeners hears them all at its first place).
// Objects that start listening during a delivery wait for the next; listeners whose owner has gone are
// skipped.
//
// Pointer: the target is the deepest object under the pointer (reverse child order; visibility, masks
// and scroll rectangles respected; containers that take pointer input neither for themselves nor for
// their children passed over) moved up to the outermost container on its path whose mouseChildren
// is false, then to the nearest interactive, mouse-enabled object; the stage when nothing else. Events
// run capture, target and bubble. A press focuses its target (the stage: no focus). "click" follows a
// release on the object that was pressed. Over/out and rollOver/rollOut follow changes of the object
// under the pointer. The listeners an object put on the stage, and its pointer captures, end when it
// leaves the stage.
//
// Keys go to the focused object, else the stage, and bubble; the caller learns whether a listener
// prevented the default action.
class Stage : public Container
{
public:
    Stage();
    ~Stage() override;

    DisplayKind kind() const override { return DisplayKind::Stage; }
    void accept(DisplayVisitor& visitor) override;

    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    // From the host; a change dispatches "resize" from the stage.
    void setSize(double width, double height);
    StageAlign align() const { return m_align; }
    void setAlign(StageAlign align) { m_align = align; }
    StageScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(StageScaleMode mode) { m_scaleMode = mode; }

    void setFrameRequest(std::function<void()> request);
    bool needsFrame() const;
    void frame();
    // One "render" delivery in the next frame().
    void invalidate();

    DisplayObject* focus() const;
    // Null clears it. focusOut goes to the old object, then focusIn to the new one.
    void setFocus(DisplayObject* object);

    void pointerDown(const QPointF& position, Qt::KeyboardModifiers modifiers = {});
    void pointerMove(const QPointF& position, Qt::KeyboardModifiers modifiers = {});
    void pointerUp(const QPointF& position, Qt::KeyboardModifiers modifiers = {});
    QPointF pointerPosition() const { return m_track.position; }
    bool buttonDown() const { return m_buttonDown; }
    const PointerTrack& pointerTrack() const { return m_track; }
    // The press under way, for an owner that took it: until the pointer lifts, the handler hears each
    // move and the release wherever they happen, after the objects under the pointer have. Several
    // owners may capture one press, each told in the order of capture. Without a press under way, or
    // for an owner off this stage, the token is inactive.
    [[nodiscard]] PointerCapture capturePointer(DisplayObject& owner, PointerHandler handler);
    // The object that a pointer event at the position would go to.
    std::shared_ptr<DisplayObject> pointerTarget(const QPointF& position);

    DefaultAction keyDown(quint32 keyCode, quint32 charCode = 0, Qt::KeyboardModifiers modifiers = {});
    DefaultAction keyUp(quint32 keyCode, quint32 charCode = 0, Qt::KeyboardModifiers modifiers = {});

protected:
    void init() override;
    void treeBecameDirty() override;

private:
    friend class Container;
    friend class DisplayObject;
    friend class FrameClip;

    // Something started to need frames: every stage asks its host.
    static void wakeAll();

    void requestFrame();
    void deliverRender();
    void beginDrag(Container& object, LockCenter lockCenter, const std::optional<QRectF>& bounds);
    void endDrag(const Container& object);
    void applyDrag();
    // A subtree is leaving this stage: focus, drag and press inside it end.
    void subtreeLeaving(const DisplayObject& root);
    // One object of it: its listeners on the stage and its captures end.
    void objectLeaving(const DisplayObject& object);
    // Runs tell on each live capture in the order taken, then drops the ended ones.
    template <class Tell> void tellCaptures(Tell tell);
    void updateOver(const std::shared_ptr<DisplayObject>& target);
    void dispatchMouse(DisplayObject& target, const QString& type, Bubbles bubbles,
                       const std::shared_ptr<DisplayObject>& related = nullptr);
    DefaultAction dispatchKey(const QString& type, quint32 keyCode, quint32 charCode,
                              Qt::KeyboardModifiers modifiers);

    double m_width = 0;
    double m_height = 0;
    StageAlign m_align = StageAlign::TopLeft;
    StageScaleMode m_scaleMode = StageScaleMode::NoScale;
    std::function<void()> m_frameRequest;
    bool m_renderPending = false;

    std::weak_ptr<DisplayObject> m_focus;
    PointerTrack m_track;
    bool m_buttonDown = false;
    Qt::KeyboardModifiers m_modifiers;
    std::weak_ptr<DisplayObject> m_over;
    std::weak_ptr<DisplayObject> m_pressed;
    std::vector<std::shared_ptr<PointerCapture::Entry>> m_captures;

    struct Drag
    {
        std::weak_ptr<DisplayObject> object;
        QPointF offset;
        std::optional<QRectF> bounds;
    };
    std::optional<Drag> m_drag;
};

} // namespace platform
