/*
 * Keeps an ordered list of children, raises the events for their coming and going, and answers hit
 * tests and bounds for the subtree. insertChild and removeChildAt change the membership; the list
 * shares ownership of each child, while the child holds a raw pointer back. Both send events in
 * mid-change, and listeners may alter the tree, so membership is looked up again afterwards. Hits
 * are tried from the topmost child down, with the container's own drawing last.
 */
#include "platform/display/Container.h"

#include "platform/core/Error.h"
#include "platform/display/DisplayVisitor.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace platform {

namespace {

// Parents first.
void collectSubtree(const std::shared_ptr<DisplayObject>& node,
                    std::vector<std::shared_ptr<DisplayObject>>& out)
{
    out.push_back(node);
    for (const auto& object : node->attachedObjects())
        collectSubtree(object, out);
}

// Sends an event to each object of the subtree that is still on the stage when its turn comes.
void announce(const std::shared_ptr<DisplayObject>& root, const QString& type, const Stage* stage)
{
    // The snapshot is taken before a listener runs and holds shared pointers, so the walk survives
    // changes to the tree; the stage check then skips nodes that have left.
    std::vector<std::shared_ptr<DisplayObject>> subtree;
    collectSubtree(root, subtree);
    for (const auto& node : subtree) {
        if (node->stage() == stage)
            node->dispatchEvent(Event(type));
    }
}

} // namespace

Container::Container() = default;

Container::~Container()
{
    // A child held elsewhere outlives the container, and its raw parent pointer would dangle.
    for (const auto& child : m_children)
        child->m_parent = nullptr;
}

void Container::accept(DisplayVisitor& visitor)
{
    visitor.visit(*this);
}

void Container::checkIndex(int index, int size) const
{
    // size is exclusive. Insertion passes size + 1, so with 3 children index 3 is valid there and
    // means the top.
    if (index < 0 || index >= size)
        throw Error(QStringLiteral("Child index %1 is out of range 0..%2 in %3")
                        .arg(index)
                        .arg(size - 1)
                        .arg(name()));
}

void Container::insertChild(const std::shared_ptr<DisplayObject>& child, int index)
{
    if (!child)
        throw Error(QStringLiteral("Cannot add a null child to %1").arg(name()));
    if (child->kind() == DisplayKind::Stage)
        throw Error(QStringLiteral("The stage cannot be a child"));
    // Climbing from this container finds the child if it is an ancestor or the container itself;
    // letting it in would close a loop in the tree.
    for (const DisplayObject* node = this; node; node = node->upLink()) {
        if (node == child.get())
            throw Error(QStringLiteral("Cannot add %1 to itself or its own descendant").arg(child->name()));
    }
    const int size = numChildren();
    if (child->m_parent == this) {
        checkIndex(index, size + 1);
        // addChild passes the child count, one past the last slot for a child already here: with 3
        // children, 3 becomes 2.
        moveChild(getChildIndex(*child), std::min(index, size - 1));
        return;
    }
    // Checked before the old parent lets go, so a bad index throws with the child still in its
    // place.
    checkIndex(index, size + 1);
    if (child->m_parent)
        child->m_parent->removeChild(*child);
    // The removal's listeners may have changed this list.
    index = std::min(index, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    markAttached(*child);
    child->dispatchEvent(Event(Event::ADDED, Bubbles::Yes));
    // A listener of "added" may have moved the child or already brought it onto the stage, so both
    // are checked. The stage is set on the whole subtree before announce(), which skips nodes
    // whose stage differs.
    if (m_stage && child->m_parent == this && child->m_stage != m_stage) {
        child->setStageDeep(m_stage);
        announce(child, Event::ADDED_TO_STAGE, m_stage);
    }
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject& child)
{
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index)
{
    checkIndex(index, numChildren());
    std::shared_ptr<DisplayObject> child = m_children[std::size_t(index)];
    child->dispatchEvent(Event(Event::REMOVED, Bubbles::Yes));
    if (Stage* stage = child->m_stage)
        announce(child, Event::REMOVED_FROM_STAGE, stage);
    // A listener may have moved it already.
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return child;
    if (Stage* stage = child->m_stage) {
        stage->subtreeLeaving(*child);
        // The list is searched again in case subtreeLeaving took the child out; index and found
        // may be stale by then.
        if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
            return child;
    }
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    child->m_parent = nullptr;
    child->setStageDeep(nullptr);
    markDirty(DirtyFlag::Children);
    return child;
}

void Container::removeChildren(int begin, int end)
{
    // Without this, the default range on an empty container would clamp end to -1 and throw.
    if (m_children.empty() && begin == 0)
        return;
    end = std::min(end, numChildren() - 1);
    if (begin < 0 || begin > end)
        throw Error(
            QStringLiteral("Child range %1..%2 is out of range in %3").arg(begin).arg(end).arg(name()));
    // Later children slide down into begin, so 1..3 removes index 1 three times. The second test
    // stops the loop if listeners have shortened the list.
    for (int count = end - begin + 1; count > 0 && begin < numChildren(); --count)
        removeChildAt(begin);
}

std::shared_ptr<DisplayObject> Container::getChildAt(int index) const
{
    checkIndex(index, numChildren());
    return m_children[std::size_t(index)];
}

int Container::getChildIndex(const DisplayObject& child) const
{
    const auto found =
        std::find_if(m_children.begin(), m_children.end(),
                     [&](const std::shared_ptr<DisplayObject>& c) { return c.get() == &child; });
    if (found == m_children.end())
        throw Error(QStringLiteral("%1 is not a child of %2").arg(child.name(), name()));
    return int(found - m_children.begin());
}

void Container::setChildIndex(const DisplayObject& child, int index)
{
    const int from = getChildIndex(child);
    checkIndex(index, numChildren());
    moveChild(from, index);
}

void Container::moveChild(int from, int to)
{
    if (from == to)
        return;
    // With A B C D, moving 1 to 3 gives A C D B and 3 to 1 gives A D B C; the children between
    // shift by one place.
    const auto first = m_children.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    markDirty(DirtyFlag::Children);
}

void Container::swapChildren(const DisplayObject& a, const DisplayObject& b)
{
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void Container::swapChildrenAt(int a, int b)
{
    checkIndex(a, numChildren());
    checkIndex(b, numChildren());
    if (a == b)
        return;
    std::swap(m_children[std::size_t(a)], m_children[std::size_t(b)]);
    markDirty(DirtyFlag::Children);
}

bool Container::contains(const DisplayObject& object) const
{
    for (const DisplayObject* node = &object; node; node = node->m_parent) {
        if (node == this)
            return true;
    }
    return false;
}

std::shared_ptr<DisplayObject> Container::getChildByName(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

Graphics& Container::graphics()
{
    if (!m_graphics)
        m_graphics = std::make_unique<Graphics>(this);
    return *m_graphics;
}

void Container::startDrag(LockCenter lockCenter, const std::optional<QRectF>& bounds)
{
    if (m_stage)
        m_stage->beginDrag(*this, lockCenter, bounds);
}

void Container::stopDrag()
{
    if (m_stage)
        m_stage->endDrag(*this);
}

QRectF Container::contentBounds() const
{
    return m_graphics ? m_graphics->bounds() : QRectF();
}

QRectF Container::contentRect() const
{
    return m_graphics ? m_graphics->rect() : QRectF();
}

bool Container::hitTestContent(const QPointF& local) const
{
    return m_graphics && m_graphics->hitTest(local);
}

DisplayObject* Container::hitSubtree(const QPointF& local, HitMode mode)
{
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child) {
        DisplayObject& object = **child;
        if (!object.visible() || object.isMask())
            continue;
        // A container with the mouse disabled is still searched while mouseChildren is on, as a
        // descendant may take the hit.
        if (mode == HitMode::Pointer && !object.mouseEnabled()) {
            const auto* container = dynamic_cast<const Container*>(&object);
            if (container && !container->mouseChildren())
                continue;
        }
        bool invertible = false;
        // A matrix with no inverse, such as a scale of 0, flattens the child to no area, so the
        // point can't be mapped into it.
        const QTransform toChild = object.matrixToParent().inverted(&invertible);
        if (!invertible)
            continue;
        if (DisplayObject* hit = object.hitObject(toChild.map(local), mode))
            return hit;
    }
    return hitTestContent(local) ? this : nullptr;
}

QRectF Container::localBounds(Strokes strokes) const
{
    // A null rectangle is ignored by |=, so a container without a drawing takes its bounds from
    // the children alone.
    QRectF bounds = strokes == Strokes::Include ? contentBounds() : contentRect();
    for (const auto& child : m_children)
        bounds |= child->boundsInParent(strokes);
    return bounds;
}

} // namespace platform
