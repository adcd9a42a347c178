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

void RenderCache::sweep()
{
    std::erase_if(m_entries, [](const auto& item) { return item.second.owner.expired(); });
}

} // namespace platform
