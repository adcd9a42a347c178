#pragma once

#include "platform/display/DisplayObject.h"

#include <QRectF>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Graphics;

enum class LockCenter { No, Yes };

// The runtime's sprite: children in stacking order (the first is at the bottom) above a drawing of
// its own. Index and membership errors throw platform::Error, as the runtime throws.
//
// Events: "added" (bubbles) after a child is inserted, then "addedToStage" to it and its whole subtree,
// parents first, when the container is on a stage. "removed" (bubbles) and "removedFromStage" (the
// subtree, parents first) come before the child is detached.
class Container : public DisplayObject
{
public:
    Container();
    ~Container() override;

    DisplayKind kind() const override { return DisplayKind::Container; }
    void accept(DisplayVisitor& visitor) override;
    bool isInteractive() const override { return true; }

    // Adding a child that is already here moves it to the top, without new "added" events; a child of
    // another container leaves that one first.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        insertChild(child, int(m_children.size()));
        return child;
    }
    // A child already here moves to the index (setChildIndex).
    template <class T> std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index)
    {
        insertChild(child, index);
        return child;
    }
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject& child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // From begin to end, both included.
    void removeChildren(int begin = 0, int end = INT_MAX);

    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, int index);
    void swapChildren(const DisplayObject& a, const DisplayObject& b);
    void swapChildrenAt(int a, int b);
    // This container or one of its descendants.
    bool contains(const DisplayObject& object) const;
    int numChildren() const { return int(m_children.size()); }
    // The first direct child by index with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const QString& name) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    // Drawn below the children; made on first use.
    Graphics& graphics();
    // Null when nothing ever drew.
    const Graphics* graphicsIfAny() const { return m_graphics.get(); }

    // False: the container is the target of every hit on its descendants.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool enabled) { m_mouseChildren = enabled; }
    // Stored for the host's cursor.
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool enabled) { m_buttonMode = enabled; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool enabled) { m_useHandCursor = enabled; }

    // The stage moves this container with the pointer, keeping the offset at which it was grabbed
    // (LockCenter::Yes: its origin at the pointer), clamped to bounds in the parent's space. One drag
    // at a time; does nothing off the stage.
    void startDrag(LockCenter lockCenter = LockCenter::No, const std::optional<QRectF>& bounds = {});
    void stopDrag();

    QRectF contentBounds() const override;
    QRectF contentRect() const override;
    std::vector<std::shared_ptr<DisplayObject>> attachedObjects() const override { return m_children; }

protected:
    bool hitTestContent(const QPointF& local) const override;
    DisplayObject* hitSubtree(const QPointF& local, HitMode mode) override;
    QRectF localBounds(Strokes strokes) const override;

private:
    void insertChild(const std::shared_ptr<DisplayObject>& child, int index);
    void checkIndex(int index, int size) const;
    void moveChild(int from, int to);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    std::unique_ptr<Graphics> m_graphics;
    bool m_mouseChildren = true;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
};

} // namespace platform
