#include "platform/render/RenderCache.h"

#include "platform/display/DisplayObject.h"

#include <algorithm>

namespace platform {

NodeCache& RenderCache::entry(const DisplayObject& object)
{
    const auto [found, made] = m_entries.try_emplace(&object);
    NodeCache& entry = found->second;
    if (made) {
        entry.owner = object.weak_from_this();
    } else if (entry.owner.expired()) {
        // Left by a destroyed object at the same address.
        if (entry.layer)
            dropPicture(entry);
        entry = NodeCache();
        entry.owner = object.weak_from_this();
    }
    return entry;
}

NodeCache* RenderCache::find(const DisplayObject& object)
{
    const auto found = m_entries.find(&object);
    if (found == m_entries.end())
        return nullptr;
    if (found->second.owner.expired()) {
        if (found->second.layer)
            dropPicture(found->second);
        m_entries.erase(found);
        return nullptr;
    }
    return &found->second;
}

void RenderCache::sweep(const Stage& stage)
{
    for (auto item = m_pictured.begin(); item != m_pictured.end();) {
        NodeCache& entry = **item;
        // Dropping the picture takes the entry out of the set.
        ++item;
        const auto owner = entry.owner.lock();
        if (!owner || owner->stage() != &stage)
            dropPicture(entry);
    }
    // Every entry is looked at only once their number has doubled: the entries of the pooled months
    // outnumber by far those of the objects that change in a frame.
    if (m_entries.size() < 2 * m_entriesKept)
        return;
    for (auto item = m_entries.begin(); item != m_entries.end();) {
        // Those with pictures were dropped above.
        if (item->second.owner.expired())
            item = m_entries.erase(item);
        else
            ++item;
    }
    m_entriesKept = std::max<std::size_t>(m_entries.size(), minEntriesKept);
}

qint64 RenderCache::pictureBytes() const
{
    qint64 bytes = m_spare ? m_spare->capacity : 0;
    for (const auto& item : m_entries) {
        const NodeCache& entry = item.second;
        if (entry.layerMemory)
            bytes += entry.layerMemory->capacity;
        else if (entry.layer)
            bytes += entry.layer->image.sizeInBytes();
    }
    return bytes;
}

void RenderCache::askAhead(DisplayObject& object, const QTransform& toDevice)
{
    for (Ahead& asked : m_ahead) {
        if (asked.object.lock().get() == &object) {
            asked.toDevice = toDevice;
            return;
        }
    }
    m_ahead.push_back({object.weak_from_this(), toDevice});
}

void RenderCache::makePicture(NodeCache& entry, const QRect& area)
{
    dropPicture(entry);
    const qsizetype bytesPerLine = qsizetype(area.width()) * 4;
    const qsizetype bytes = bytesPerLine * area.height();
    std::shared_ptr<PictureMemory> memory;
    if (m_spare && m_spare->capacity >= bytes) {
        memory = std::move(m_spare);
    } else {
        m_spare.reset();
        // Room for a page a row taller; pages never drawn into are never faulted in.
        memory = std::make_shared<PictureMemory>();
        memory->capacity = bytes + bytes / 4;
        memory->bytes.reset(new uchar[memory->capacity]);
    }
    // The image holds the memory too, so that a copy of it outliving the entry stays valid.
    auto* hold = new std::shared_ptr<PictureMemory>(memory);
    const QImage image(
        memory->bytes.get(), area.width(), area.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
        [](void* info) { delete static_cast<std::shared_ptr<PictureMemory>*>(info); }, hold);
    entry.layer = ImageLayer{image, area.topLeft()};
    entry.layerMemory = std::move(memory);
    m_pictured.insert(&entry);
}

void RenderCache::keepPicture(NodeCache& entry, ImageLayer layer)
{
    dropPicture(entry);
    entry.layer = std::move(layer);
    m_pictured.insert(&entry);
}

void RenderCache::dropPicture(NodeCache& entry)
{
    m_pictured.erase(&entry);
    entry.layer.reset();
    // Memory that an image still shows is not drawn over.
    if (entry.layerMemory && entry.layerMemory.use_count() == 1 &&
        (!m_spare || m_spare->capacity < entry.layerMemory->capacity))
        m_spare = std::move(entry.layerMemory);
    entry.layerMemory.reset();
}

} // namespace platform
