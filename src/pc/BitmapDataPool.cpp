/*
 * Maps image names to shared pictures in one process-wide table, where a null entry marks a load
 * under way.
 */
#include "pc/BitmapDataPool.h"

#include "platform/display/BitmapData.h"

namespace pc {

BitmapDataPool& BitmapDataPool::getInstance()
{
    static BitmapDataPool instance;
    return instance;
}

void BitmapDataPool::push(const QString& name, std::shared_ptr<platform::BitmapData> picture)
{
    // Replaces an entry of the same name, which is how a loading mark becomes a picture.
    m_pictures.insert(name, std::move(picture));
}

std::shared_ptr<platform::BitmapData> BitmapDataPool::getBitmapData(const QString& name) const
{
    return m_pictures.value(name);
}

bool BitmapDataPool::isExist(const QString& name) const
{
    return getBitmapData(name) != nullptr;
}

bool BitmapDataPool::isLoading(const QString& name) const
{
    // Looks up the entry itself, because getBitmapData returns null for a mark and for an absent
    // name alike.
    const auto found = m_pictures.constFind(name);
    return found != m_pictures.cend() && !*found;
}

void BitmapDataPool::remove(const QString& name)
{
    m_pictures.remove(name);
}

void BitmapDataPool::clear()
{
    m_pictures.clear();
}

} // namespace pc
