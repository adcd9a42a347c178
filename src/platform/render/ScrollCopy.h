#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <optional>
#include <vector>

namespace platform {

class DisplayObject;
class RenderCache;

// An object that only moved by whole pixels, or whose scroll rectangle only did, under clips that
// stayed where they were. Inside those clips the stage image already holds its pixels, one move away:
// they are copied, and only what the copy cannot give is painted again.
class ScrollCopy
{
public:
    // The copy for the object's change since the last frame, when its change is such a move. Its
    // ancestors must be unchanged and drawn straight onto the image.
    static std::optional<ScrollCopy> find(DisplayObject& object, const QTransform& parentToDevice,
                                          RenderCache& cache, const QRect& extent);

    DisplayObject& object() const { return *m_object; }
    QPoint delta() const { return m_delta; }
    // Where copied pixels land.
    QRect target() const { return m_target; }

    // Whether the object's areas before and after fill most of where the copy lands.
    bool fills(const QRegion& moved) const;
    // What to paint after the copy: the rest of moved (the object's areas before and after), the
    // other changes, and wherever the copy brought or met pixels of anything else on the clip. None
    // when copying would save too little.
    std::optional<QRegion> repaintArea(DisplayObject& root, const QRegion& moved, const QRegion& others,
                                       RenderCache& cache) const;
    // Moves the pixels within the image and the kept areas of the subtree with them.
    void apply(QImage& image, RenderCache& cache) const;

private:
    ScrollCopy(DisplayObject& object, const QTransform& toDevice, QPoint delta, const QRect& clip);

    // Whatever is drawn on the clip, the moved object aside, other than one colour over all of it.
    void collectUneven(DisplayObject& object, const QTransform& toDevice, RenderCache& cache,
                       QRegion& uneven) const;
    bool holdsObject(const DisplayObject& object) const;

    DisplayObject* m_object;
    QTransform m_toDevice;
    QPoint m_delta;
    // Whole pixels inside every clip of the object's content that stayed.
    QRect m_clip;
    QRect m_target;
    // From the object's parent up to the root.
    std::vector<const DisplayObject*> m_ancestors;
};

} // namespace platform
