#pragma once

#include "platform/render/FilteredLayers.h"
#include "platform/render/NodeCache.h"

#include <QRect>
#include <QTransform>
#include <QtGlobal>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class DisplayObject;
class Stage;

// The renderer's entries, by object. An entry left behind by a destroyed object is never handed to a
// new object that happens to get the same address.
class RenderCache
{
public:
    // Made on first use. References stay valid while other entries are added.
    NodeCache& entry(const DisplayObject& object);
    // Null when the object has no entry.
    NodeCache* find(const DisplayObject& object);
    // Forgets the pictures of objects off the stage (a pooled page may wait a long time to come back),
    // and now and then the entries of destroyed objects.
    void sweep(const Stage& stage);
    // The memory that kept pictures hold, and the spare one.
    qint64 pictureBytes() const;

    // Gives the entry a picture of the area whose pixels are not cleared, on the spare memory when that
    // is large enough (a month sliding in takes the memory of the one that left before, without fresh
    // pages to fault in), else on new memory, the spare then freed.
    void makePicture(NodeCache& entry, const QRect& area);
    // Keeps a picture drawn whole for the entry, in place of the one it had.
    void keepPicture(NodeCache& entry, ImageLayer layer);
    // Drops the entry's picture; its memory stays spare for the next picture made, unless a larger
    // spare is kept. One spare at most: a slide's pictures neither fault pages in nor give them back.
    void dropPicture(NodeCache& entry);

    // Starts a walk over a tree that holds still until the next one: areas measured in it are kept.
    void beginWalk() { ++m_walk; }
    quint64 walk() const { return m_walk; }

    FilteredLayers& filteredLayers() { return m_filtered; }

    // Keeps the object, placed by toDevice, among those whose pictures are to be drawn ahead.
    void askAhead(DisplayObject& object, const QTransform& toDevice);
    struct Ahead
    {
        std::weak_ptr<DisplayObject> object;
        QTransform toDevice;
    };
    // Each object once, in the order first asked; the renderer drops those done.
    std::vector<Ahead>& ahead() { return m_ahead; }

private:
    // A pruning leaves at least room for this many before the next.
    static constexpr std::size_t minEntriesKept = 256;

    std::unordered_map<const DisplayObject*, NodeCache> m_entries;
    // The entries that hold a picture: the nodes of the map stay where they are.
    std::unordered_set<NodeCache*> m_pictured;
    std::size_t m_entriesKept = minEntriesKept;
    // Entries start at walk 0, which is never current.
    quint64 m_walk = 1;
    FilteredLayers m_filtered;
    std::shared_ptr<PictureMemory> m_spare;
    std::vector<Ahead> m_ahead;
};

} // namespace platform
