#include "platform/render/RenderCache.h"

#include "platform/display/DisplayObject.h"

namespace platform {

NodeCache& RenderCache::entry(const DisplayObject& object)
{
    NodeCache& entry = m_entries[&object];
    if (entry.owner.expired()) {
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
        m_entries.erase(found);
        return nullptr;
    }
    return &found->second;
}

void RenderCache::sweep(const Stage& stage)
{
    for (auto item = m_entries.begin(); item != m_entries.end();) {
        NodeCache& entry = item->second;
        if (entry.owner.expired()) {
            item = m_entries.erase(item);
            continue;
        }
        if (entry.layer) {
            const auto owner = entry.owner.lock();
            if (owner->stage() != &stage)
                entry.layer.reset();
        }
        ++item;
    }
}

qint64 RenderCache::pictureBytes() const
{
    qint64 bytes = 0;
    for (const auto& item : m_entries) {
        if (item.second.layer)
            bytes += item.second.layer->image.sizeInBytes();
    }
    return bytes;
}

} // namespace platform
