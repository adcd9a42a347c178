/*
 * Gives a display tree node its placement, look, coordinate mapping, bounds, hit tests, dirty
 * marks and event route. Geometry setters funnel into setGeometry(), and changes to placement or
 * look end in markDirty(), which climbs upLink() until it meets an ancestor that was already
 * dirty. Coordinate mapping climbs the same links, so a button's state chains through its owner as
 * a child does through its parent, while propagate() follows parents only. attach() and detach()
 * set the owner link first and then push the stage pointer down the subtree.
 */
#include "platform/display/DisplayObject.h"

#include "platform/core/Error.h"
#include "platform/display/BroadcastRegistry.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

#include <QtMath>
#include <cmath>

namespace platform {

namespace {

int g_live = 0;
quint64 g_instances = 0;

double normalizedDegrees(double degrees)
{
    // fmod keeps the sign of its input, so 270 becomes -90 and -450 also becomes -90. Both 180 and
    // -180 pass through unchanged, although they describe the same turn.
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return degrees;
}

// Exact values at quarter turns, so that rotated boxes stay exact.
void cosSin(double degrees, double& c, double& s)
{
    const double quarter = degrees / 90.0;
    if (quarter == std::floor(quarter)) {
        static const double cosines[] = {1, 0, -1, 0};
        // The second modulo keeps the index non-negative, and the sine is read as the cosine one
        // quarter turn back. For -90 degrees, quarter is -1 and index is 3, so c is cosines[3] = 0
        // and s is cosines[2] = -1.
        const int index = ((int(quarter) % 4) + 4) % 4;
        c = cosines[index];
        s = cosines[(index + 3) % 4];
        return;
    }
    c = std::cos(qDegreesToRadians(degrees));
    s = std::sin(qDegreesToRadians(degrees));
}

} // namespace

QString kindName(DisplayKind kind)
{
    switch (kind) {
    case DisplayKind::Shape:
        return QStringLiteral("Shape");
    case DisplayKind::Container:
        return QStringLiteral("Container");
    case DisplayKind::Bitmap:
        return QStringLiteral("Bitmap");
    case DisplayKind::TextField:
        return QStringLiteral("TextField");
    case DisplayKind::FrameClip:
        return QStringLiteral("FrameClip");
    case DisplayKind::StateButton:
        return QStringLiteral("StateButton");
    case DisplayKind::Stage:
        return QStringLiteral("Stage");
    }
    return {};
}

DisplayObject::DisplayObject() : m_name(QStringLiteral("instance%1").arg(++g_instances))
{
    ++g_live;
}

DisplayObject::~DisplayObject()
{
    // The mask may have other owners and outlive this object, so its raw back link must be
    // cleared. The reverse needs no care, since the masked object's shared pointer keeps its mask
    // alive.
    if (m_mask)
        m_mask->m_maskedBy = nullptr;
    --g_live;
}

int DisplayObject::liveCount()
{
    return g_live;
}

// A parent takes precedence over an owner. Null marks the top of the tree, which is what ends the
// climbing loops.
DisplayObject* DisplayObject::upLink() const
{
    return m_parent ? static_cast<DisplayObject*>(m_parent) : m_owner;
}

void DisplayObject::listenerAdded(const QString& type, int priority)
{
    if (!BroadcastRegistry::isBroadcast(type))
        return;
    BroadcastRegistry::subscribe(type, *this, priority);
    // Other broadcast types are subscribed without waking the stages.
    if (type == Event::ENTER_FRAME)
        Stage::wakeAll();
}

// Takes all five values at once so that one call makes at most one Transform mark. Rotation is
// normalised before the comparison, so asking for 370 on an object already at 10 changes nothing.
void DisplayObject::setGeometry(double x, double y, double scaleX, double scaleY, double rotation)
{
    rotation = normalizedDegrees(rotation);
    if (x == m_x && y == m_y && scaleX == m_scaleX && scaleY == m_scaleY && rotation == m_rotation)
        return;
    m_x = x;
    m_y = y;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_rotation = rotation;
    markDirty(DirtyFlag::Transform);
}

void DisplayObject::setX(double x)
{
    // NaN is dropped here because it compares unequal even to itself and would defeat the equality
    // check in setGeometry().
    if (!std::isnan(x))
        setGeometry(x, m_y, m_scaleX, m_scaleY, m_rotation);
}

void DisplayObject::setY(double y)
{
    if (!std::isnan(y))
        setGeometry(m_x, y, m_scaleX, m_scaleY, m_rotation);
}

void DisplayObject::setScaleX(double scaleX)
{
    if (!std::isnan(scaleX))
        setGeometry(m_x, m_y, scaleX, m_scaleY, m_rotation);
}

void DisplayObject::setScaleY(double scaleY)
{
    if (!std::isnan(scaleY))
        setGeometry(m_x, m_y, m_scaleX, scaleY, m_rotation);
}

void DisplayObject::setRotation(double degrees)
{
    // Infinity is refused as well as NaN, because fmod() of an infinite angle is NaN.
    if (std::isfinite(degrees))
        setGeometry(m_x, m_y, m_scaleX, m_scaleY, degrees);
}

void DisplayObject::setAlpha(double alpha)
{
    if (std::isnan(alpha) || alpha == m_colorTransform.alphaMultiplier)
        return;
    m_colorTransform.alphaMultiplier = alpha;
    markDirty(DirtyFlag::Appearance);
}

void DisplayObject::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    markDirty(DirtyFlag::Appearance);
}

double DisplayObject::width() const
{
    return boundsInParent(Strokes::Include).width();
}

double DisplayObject::height() const
{
    return boundsInParent(Strokes::Include).height();
}

QRectF DisplayObject::shownBounds(Strokes strokes) const
{
    return m_scrollRect ? *m_scrollRect : localBounds(strokes);
}

// The scale follows from the unscaled size (so that it recovers from a scale of 0); rotation is left
// out of it.
void DisplayObject::setWidth(double width)
{
    // Content 50 wide gives scaleX 2 for a width of 100, whatever the scale was before. Content of
    // zero width offers no ratio, so the call is then ignored.
    const double unscaled = shownBounds(Strokes::Include).width();
    if (!std::isnan(width) && unscaled != 0)
        setScaleX(width / unscaled);
}

void DisplayObject::setHeight(double height)
{
    const double unscaled = shownBounds(Strokes::Include).height();
    if (!std::isnan(height) && unscaled != 0)
        setScaleY(height / unscaled);
}

QTransform DisplayObject::transform() const
{
    double c = 1;
    double s = 0;
    cosSin(m_rotation, c, s);
    // Scale acts before rotation, then the position is added: with scaleX 2 and rotation 90, the
    // local point (1, 0) lands at (0, 2) from the object's position.
    return QTransform(m_scaleX * c, m_scaleX * s, -m_scaleY * s, m_scaleY * c, m_x, m_y);
}

void DisplayObject::setTransform(const QTransform& matrix)
{
    double scaleX = std::hypot(matrix.m11(), matrix.m12());
    double scaleY = std::hypot(matrix.m21(), matrix.m22());
    // The angle is read from the x axis. If that axis has collapsed to length 0 it has no
    // direction, so the y axis supplies the angle instead.
    const double rotation = scaleX != 0 ? qRadiansToDegrees(std::atan2(matrix.m12(), matrix.m11()))
                                        : qRadiansToDegrees(std::atan2(-matrix.m21(), matrix.m22()));
    // A negative determinant means mirroring, which is stored in scaleY alone. A matrix with m11
    // -1 and m22 1 therefore becomes scaleX 1, scaleY -1 and rotation 180, which draws the same
    // but reads back differently from scaleX -1.
    if (matrix.m11() * matrix.m22() - matrix.m12() * matrix.m21() < 0)
        scaleY = -scaleY;
    setGeometry(matrix.dx(), matrix.dy(), scaleX, scaleY, rotation);
}

void DisplayObject::setColorTransform(const ColorTransform& colorTransform)
{
    if (colorTransform == m_colorTransform)
        return;
    m_colorTransform = colorTransform;
    markDirty(DirtyFlag::Appearance);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask)
{
    if (mask == m_mask)
        return;
    // Checked before any link is touched, so a throw leaves the current mask in place.
    if (mask.get() == this)
        throw Error(QStringLiteral("An object cannot be its own mask"));
    if (m_mask) {
        m_mask->m_maskedBy = nullptr;
        // Drawn again from now on.
        m_mask->markDirty(DirtyFlag::Appearance);
    }
    if (mask) {
        // An object masks at most one other, so a previous user gives it up first. That call
        // clears m_maskedBy, which is why the new link is set afterwards; the by-value parameter
        // keeps the mask alive in between.
        if (mask->m_maskedBy)
            mask->m_maskedBy->setMask(nullptr);
        mask->m_maskedBy = this;
        mask->markDirty(DirtyFlag::Appearance);
    }
    m_mask = std::move(mask);
    markDirty(DirtyFlag::Appearance);
}

void DisplayObject::setScrollRect(const std::optional<QRectF>& rect)
{
    if (rect == m_scrollRect)
        return;
    m_scrollRect = rect;
    markDirty(DirtyFlag::Appearance);
}

void DisplayObject::setCacheAsBitmap(bool cache)
{
    if (cache == m_cacheAsBitmap)
        return;
    m_cacheAsBitmap = cache;
    markDirty(DirtyFlag::Appearance);
}

void DisplayObject::setFilters(std::vector<BitmapFilter> filters)
{
    if (filters == m_filters)
        return;
    m_filters = std::move(filters);
    markDirty(DirtyFlag::Appearance);
}

void DisplayObject::setBlendMode(BlendMode mode)
{
    if (mode == m_blendMode)
        return;
    m_blendMode = mode;
    markDirty(DirtyFlag::Appearance);
}

DisplayObject* DisplayObject::root() const
{
    auto* node = const_cast<DisplayObject*>(this);
    while (DisplayObject* up = node->upLink()) {
        if (up->kind() == DisplayKind::Stage)
            return node;
        node = up;
    }
    return node;
}

QTransform DisplayObject::matrixToParent() const
{
    if (!m_scrollRect)
        return transform();
    // Qt applies the left factor first, so the scroll offset is in unscaled local units: a
    // rectangle starting at x 10 on an object with scaleX 2 shifts the content 20 to the left in
    // the parent.
    return QTransform::fromTranslate(-m_scrollRect->x(), -m_scrollRect->y()) * transform();
}

QTransform DisplayObject::concatenatedMatrix() const
{
    QTransform matrix = matrixToParent();
    for (const DisplayObject* up = upLink(); up; up = up->upLink())
        matrix *= up->matrixToParent();
    return matrix;
}

QPointF DisplayObject::localToGlobal(const QPointF& point) const
{
    return concatenatedMatrix().map(point);
}

QPointF DisplayObject::globalToLocal(const QPointF& point) const
{
    // For a matrix that cannot be inverted, such as one with a scale of 0, Qt's inverted() returns
    // the identity and the point comes back unchanged.
    return concatenatedMatrix().inverted().map(point);
}

QRectF DisplayObject::localBounds(Strokes strokes) const
{
    return strokes == Strokes::Include ? contentBounds() : contentRect();
}

QRectF DisplayObject::boundsInParent(Strokes strokes) const
{
    const QRectF local = shownBounds(strokes);
    // Unlike boundsIn(), this gives a null rectangle without a position when there is nothing to
    // show, and QRectF::united() ignores such a rectangle.
    if (local.isNull())
        return {};
    return matrixToParent().mapRect(local);
}

// Nothing drawn: an empty box at the object's origin.
QRectF DisplayObject::boundsIn(const DisplayObject* targetSpace, Strokes strokes) const
{
    const QRectF local = shownBounds(strokes);
    QTransform toTarget = concatenatedMatrix();
    // The route goes through global space, so the result is only meaningful when both objects
    // share the same topmost node.
    if (targetSpace)
        toTarget *= targetSpace->concatenatedMatrix().inverted();
    if (local.isNull())
        return QRectF(toTarget.map(QPointF()), QSizeF(0, 0));
    return toTarget.mapRect(local);
}

QRectF DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    return boundsIn(targetSpace, Strokes::Include);
}

QRectF DisplayObject::getRect(const DisplayObject* targetSpace) const
{
    return boundsIn(targetSpace, Strokes::Exclude);
}

bool DisplayObject::hitTestPoint(double x, double y, ShapeFlag shapeFlag) const
{
    const QPointF global(x, y);
    if (shapeFlag == ShapeFlag::Bounds)
        return getBounds(nullptr).contains(global);
    // The search starts at this object, so scroll rectangles and masks set on its ancestors do not
    // limit the hit.
    return const_cast<DisplayObject*>(this)->hitObject(globalToLocal(global)) != nullptr;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const
{
    // Compares axis-aligned global boxes, so rotated objects can report a hit where their drawings
    // do not meet. Boxes that merely share an edge do not count.
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

double DisplayObject::mouseX() const
{
    return m_stage ? globalToLocal(m_stage->pointerPosition()).x() : 0;
}

double DisplayObject::mouseY() const
{
    return m_stage ? globalToLocal(m_stage->pointerPosition()).y() : 0;
}

DisplayObject* DisplayObject::hitObject(const QPointF& local, HitMode mode)
{
    if (m_scrollRect && !m_scrollRect->contains(local))
        return nullptr;
    if (m_mask) {
        // The mask may sit elsewhere in the tree, so the point goes through global space to reach
        // it. It is tested against the mask's drawing in Drawing mode, whichever mode the caller
        // asked for.
        const QPointF global = localToGlobal(local);
        if (!m_mask->hitTestPoint(global.x(), global.y(), ShapeFlag::Shape))
            return nullptr;
    }
    return hitSubtree(local, mode);
}

bool DisplayObject::hitTestContent(const QPointF& local) const
{
    return contentBounds().contains(local);
}

DisplayObject* DisplayObject::hitSubtree(const QPointF& local, HitMode)
{
    return hitTestContent(local) ? this : nullptr;
}

// In a clean chain leaf, box, root, the first change to leaf marks box and root and then notifies
// root; a second change only adds flags and raises the revision. This relies on a dirty object
// having dirty ancestors, so marks must be cleared for the whole tree, not for an ancestor alone.
void DisplayObject::markDirty(DirtyFlags flags)
{
    // Read before the flags are merged, since afterwards the object would always look dirty and
    // the climb would never start.
    const bool wasClean = !subtreeDirty();
    m_dirty |= flags;
    ++m_revision;
    // What a mask covers changes with it.
    if (m_maskedBy)
        m_maskedBy->markDirty(DirtyFlag::Appearance);
    // A dirty object's ancestors already know.
    if (!wasClean)
        return;
    DisplayObject* node = this;
    while (DisplayObject* up = node->upLink()) {
        const bool knew = up->subtreeDirty();
        up->m_descendantDirty = true;
        if (knew)
            return;
        node = up;
    }
    node->treeBecameDirty();
}

void DisplayObject::markAttached(const DisplayObject& object)
{
    markDirty(DirtyFlag::Children);
    // The arriving object may have been marked before it was linked here, when its climb could not
    // reach this node. markDirty() has already informed the ancestors, so setting the flag is
    // enough.
    if (object.subtreeDirty())
        m_descendantDirty = true;
}

void DisplayObject::clearRenderDirty()
{
    m_dirty = {};
    m_descendantDirty = false;
}

void DisplayObject::clearDirtyTree()
{
    // Saved first because clearRenderDirty() resets the flag that says whether to descend.
    const bool descend = m_descendantDirty;
    clearRenderDirty();
    if (!descend)
        return;
    for (const auto& object : attachedObjects()) {
        if (object->subtreeDirty())
            object->clearDirtyTree();
    }
}

void DisplayObject::propagate(Event& event)
{
    // Held, so that a listener that drops this object cannot end the route.
    const std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    if (BroadcastRegistry::isBroadcast(event.type())) {
        deliver(event, EventPhase::AtTarget);
        return;
    }
    std::vector<std::shared_ptr<DisplayObject>> ancestors;
    // Collected from the nearest parent outwards, then walked in reverse for capturing. For a leaf
    // in box in stage, the order is stage, box, leaf, box, stage. Since the list is fixed here,
    // listeners that move objects do not alter the route.
    for (Container* up = m_parent; up; up = up->m_parent) {
        if (std::shared_ptr<DisplayObject> held = up->weak_from_this().lock())
            ancestors.push_back(std::move(held));
    }
    for (auto node = ancestors.rbegin(); node != ancestors.rend(); ++node) {
        (*node)->deliver(event, EventPhase::Capturing);
        if (event.isPropagationStopped())
            return;
    }
    deliver(event, EventPhase::AtTarget);
    // An event that does not bubble has still gone through the capturing phase.
    if (event.isPropagationStopped() || !event.bubbles())
        return;
    for (const auto& node : ancestors) {
        node->deliver(event, EventPhase::Bubbling);
        if (event.isPropagationStopped())
            return;
    }
}

void DisplayObject::attach(DisplayObject& object, DisplayObject* owner)
{
    // The owner must not be null. Only the links are set here: the object is neither kept alive
    // nor marked dirty.
    object.m_owner = owner;
    object.setStageDeep(owner->m_stage);
}

void DisplayObject::detach(DisplayObject& object)
{
    object.m_owner = nullptr;
    object.setStageDeep(nullptr);
}

void DisplayObject::setStageDeep(Stage* stage)
{
    // Nothing the stage it leaves sends may reach it off that stage.
    if (m_stage && m_stage != stage)
        m_stage->objectLeaving(*this);
    m_stage = stage;
    for (const auto& object : attachedObjects())
        object->setStageDeep(stage);
}

} // namespace platform
