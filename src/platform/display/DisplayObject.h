#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/core/Make.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"

#include <QFlags>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace platform {

class Container;
class DisplayVisitor;
class Stage;

enum class DisplayKind { Shape, Container, Bitmap, TextField, FrameClip, StateButton, Stage };

// "Shape", "Container", ... as the tree dump prints them.
QString kindName(DisplayKind kind);

enum class BlendMode { Normal, Add, Multiply, Screen };

// hitTestPoint: against the bounding box, or against what is actually drawn.
enum class ShapeFlag { Bounds, Shape };

// What a hit search takes: everything drawn, or what the pointer reaches, which passes over a container
// that takes pointer input neither for itself nor for its children, to what lies beneath it.
enum class HitMode { Drawing, Pointer };

// What changed on one object since the renderer last cleared it.
enum class DirtyFlag : quint8 {
    Transform = 0x1, // x, y, scale, rotation, matrix
    Appearance =
        0x2,        // alpha, colour transform, filters, blend mode, cacheAsBitmap, visible, mask, scrollRect
    Content = 0x4,  // its own drawing: graphics, bitmap, text, the shown state or frame
    Children = 0x8, // the child list or its order
};
Q_DECLARE_FLAGS(DirtyFlags, DirtyFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(DirtyFlags)

// A node of the display tree. Made only through make<T>(); a parent owns its children, the links up
// (parent, stage) are raw and cleared when the object leaves.
//
// Coordinates: an object's "local" space is the space its content is drawn in. With a scroll
// rectangle, the rectangle's top-left is shown at the object's origin, so local -> parent is
// translate(-scrollRect.topLeft) then transform(): see matrixToParent().
//
// Dirty marks: every setter returns early on an equal value, otherwise sets a DirtyFlag on the object
// and marks its ancestors as having a dirty descendant, climbing only until the first ancestor that was
// already dirty. When a clean tree turns dirty its root is told (a Stage asks its host for a frame).
class DisplayObject : public EventDispatcher,
                      public Initializable,
                      public std::enable_shared_from_this<DisplayObject>
{
public:
    ~DisplayObject() override;

    virtual DisplayKind kind() const = 0;
    virtual void accept(DisplayVisitor& visitor) = 0;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    double x() const { return m_x; }
    void setX(double x);
    double y() const { return m_y; }
    void setY(double y);
    double scaleX() const { return m_scaleX; }
    void setScaleX(double scaleX);
    double scaleY() const { return m_scaleY; }
    void setScaleY(double scaleY);
    // Degrees, normalised to -180..180.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    // The alpha multiplier of the colour transform.
    double alpha() const { return m_colorTransform.alphaMultiplier; }
    void setAlpha(double alpha);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    // Width and height of the bounds in the parent's space. The setters set the scale to the wanted size
    // over the unscaled one (rotation left out). Classes with a stored size (text fields) override them.
    virtual double width() const;
    virtual void setWidth(double width);
    virtual double height() const;
    virtual void setHeight(double height);

    // Made from x, y, scale and rotation. Setting it decomposes the matrix into those (skew is dropped).
    QTransform transform() const;
    void setTransform(const QTransform& matrix);

    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& colorTransform);

    // The mask is kept alive by the masked object; it is not drawn and never hit.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    // Whether this object is another object's mask.
    bool isMask() const { return m_maskedBy != nullptr; }

    const std::optional<QRectF>& scrollRect() const { return m_scrollRect; }
    // Overridable for objects that keep their scroll rectangle to themselves.
    virtual void setScrollRect(const std::optional<QRectF>& rect);

    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool cache);
    const std::vector<BitmapFilter>& filters() const { return m_filters; }
    void setFilters(std::vector<BitmapFilter> filters);
    BlendMode blendMode() const { return m_blendMode; }
    void setBlendMode(BlendMode mode);

    // Pointer input. Only interactive objects (containers, buttons, text fields) become event targets;
    // a hit on anything else goes to its nearest interactive ancestor.
    virtual bool isInteractive() const { return false; }
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }

    Container* parent() const { return m_parent; }
    // The stage this object is on, or null.
    Stage* stage() const { return m_stage; }
    // On a stage: the stage's child that holds this object (the stage for the stage). Off the stage:
    // the topmost ancestor.
    DisplayObject* root() const;

    // Local -> parent space, with the scroll offset.
    QTransform matrixToParent() const;
    // Local -> global space (the stage's, or the topmost ancestor's off the stage).
    QTransform concatenatedMatrix() const;
    QPointF localToGlobal(const QPointF& point) const;
    QPointF globalToLocal(const QPointF& point) const;

    // The box of this object and its descendants (invisible ones included) transformed into the
    // target's space; null means global space. getRect leaves strokes out.
    QRectF getBounds(const DisplayObject* targetSpace) const;
    QRectF getRect(const DisplayObject* targetSpace) const;

    // A point in global space: within the global bounds, or on what is drawn (visible descendants only,
    // masks and scroll rectangles respected).
    bool hitTestPoint(double x, double y, ShapeFlag shapeFlag = ShapeFlag::Bounds) const;
    bool hitTestObject(const DisplayObject& other) const;

    // The stage's pointer in local space; 0 off the stage.
    double mouseX() const;
    double mouseY() const;

    // Bounds of this object's own drawing (not its children's), in local space, strokes included.
    virtual QRectF contentBounds() const { return {}; }
    // The same without strokes.
    virtual QRectF contentRect() const { return contentBounds(); }

    // The deepest object drawn at a local point: this object or something beneath it, honouring this
    // object's scroll rectangle and mask and its descendants' visibility. Null if nothing is hit.
    DisplayObject* hitObject(const QPointF& local, HitMode mode = HitMode::Drawing);

    enum class Strokes { Include, Exclude };
    // The bounds of the object and its descendants in the parent's space (the scroll rectangle, when
    // set, standing for the content).
    QRectF boundsInParent(Strokes strokes) const;

    // The objects drawn and hit beneath this one: a container's children, a button's states.
    virtual std::vector<std::shared_ptr<DisplayObject>> attachedObjects() const { return {}; }

    // For the renderer. dirtyFlags: what changed on this object itself; descendantsDirty: something
    // beneath it changed; revision: grows with every mark on this object. A cached picture of a subtree
    // stays good while the node has no Content/Appearance/Children flag and no dirty descendant
    // (Transform alone moves the picture). After painting, clearDirtyTree() on the stage.
    DirtyFlags dirtyFlags() const { return m_dirty; }
    bool renderDirty() const { return m_dirty != DirtyFlags(); }
    bool descendantsDirty() const { return m_descendantDirty; }
    bool subtreeDirty() const { return renderDirty() || m_descendantDirty; }
    quint64 revision() const { return m_revision; }
    void markDirty(DirtyFlags flags);
    // This object's marks only.
    void clearRenderDirty();
    // This object's marks and those beneath it, descending only into dirty branches.
    void clearDirtyTree();

    // Display objects alive in the process, for leak checks.
    static int liveCount();

protected:
    // Enters the object in the process-wide list of enter-frame and render subscribers.
    void listenerAdded(const QString& type, int priority) override;
    DisplayObject();

    // Whether a local point is on this object's own drawing. By default: inside contentBounds().
    virtual bool hitTestContent(const QPointF& local) const;
    // The deepest object hit beneath this one (its own drawing included), in local space, without this
    // object's own scroll rectangle and mask. By default: this object if its content is hit.
    virtual DisplayObject* hitSubtree(const QPointF& local, HitMode mode);

    // Bounds of the object and its descendants in local space.
    virtual QRectF localBounds(Strokes strokes) const;

    // Marks Children after an object was attached beneath this one; an object that arrives dirty makes
    // this one's descendants dirty.
    void markAttached(const DisplayObject& object);

    // Called on the root when a clean tree turns dirty.
    virtual void treeBecameDirty() {}

    // Events: capture from the root down, the target, and bubbling back up over a path built first; the
    // path keeps its nodes alive. Enter-frame and render reach the target only.
    void propagate(Event& event) override;

    // Links an attached object that is not a child (a button's state) to its owner: dirty marks climb to
    // the owner and coordinates chain through it.
    static void attach(DisplayObject& object, DisplayObject* owner);
    static void detach(DisplayObject& object);

private:
    friend class Container;
    friend class Stage;

    // The link up: the parent, or the owner of an attached object.
    DisplayObject* upLink() const;
    void setStageDeep(Stage* stage);
    void setGeometry(double x, double y, double scaleX, double scaleY, double rotation);
    // The scroll rectangle, or the local bounds without one.
    QRectF shownBounds(Strokes strokes) const;
    QRectF boundsIn(const DisplayObject* targetSpace, Strokes strokes) const;

    QString m_name;
    double m_x = 0;
    double m_y = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_rotation = 0;
    bool m_visible = true;
    ColorTransform m_colorTransform;
    std::shared_ptr<DisplayObject> m_mask;
    DisplayObject* m_maskedBy = nullptr;
    std::optional<QRectF> m_scrollRect;
    bool m_cacheAsBitmap = false;
    std::vector<BitmapFilter> m_filters;
    BlendMode m_blendMode = BlendMode::Normal;
    bool m_mouseEnabled = true;

    Container* m_parent = nullptr;
    DisplayObject* m_owner = nullptr;
    Stage* m_stage = nullptr;

    DirtyFlags m_dirty = DirtyFlags(DirtyFlag::Transform) | DirtyFlag::Appearance | DirtyFlag::Content;
    bool m_descendantDirty = false;
    quint64 m_revision = 1;
};

} // namespace platform
