#pragma once

#include "platform/render/GraphicsCache.h"
#include "platform/render/ImageLayer.h"
#include "platform/render/PictureLook.h"
#include "platform/render/ShownState.h"

#include <QRect>
#include <QRegion>
#include <QTransform>
#include <memory>
#include <optional>

namespace platform {

class DisplayObject;

// The memory under a picture drawn in parts, which a picture made after it may take over.
struct PictureMemory
{
    std::unique_ptr<uchar[]> bytes;
    qsizetype capacity = 0;
};

// What the renderer keeps about one display object between frames.
struct NodeCache
{
    // Tells whether the object this entry was made for is still alive.
    std::weak_ptr<const DisplayObject> owner;
    // The stage-image area the object's subtree covered when last drawn.
    QRect lastBounds;
    // What the object covers in the current walk, for the matrix it was asked with.
    quint64 boundsWalk = 0;
    QTransform boundsMatrix;
    QRectF drawnBounds;
    GraphicsCache graphics;
    // The picture of a filtered or bitmap-cached subtree, drawn with layerMatrix (local to target).
    std::optional<ImageLayer> layer;
    // Set when the picture lies on memory of the cache's own, not of the image.
    std::shared_ptr<PictureMemory> layerMemory;
    QTransform layerMatrix;
    // The target area the picture was cut to; empty when it holds the whole subtree and may move.
    QRectF layerCut;
    // What the object's own properties were when the picture was made.
    PictureLook layerLook;
    // The part of the picture drawn so far, in its pixels: a whole picture is drawn as frames show it.
    QRegion layerDrawn;
    // As of the last frame that saw the object change; none before its first.
    std::optional<ShownState> shown;
};

} // namespace platform
