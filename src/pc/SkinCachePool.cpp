/*
 * Walks the style entries of the given ids, picks the values that contain the image marker, splits
 * them into parts and loads each part's picture into the shared pool. The loads run independently;
 * m_lastName links them to the single COMPLETE event.
 */
#include "pc/SkinCachePool.h"

#include "_public/_net/Librarys.h"
#include "_public/_net/LoadData.h"
#include "_public/_net/Skin.h"
#include "pc/BitmapDataPool.h"
#include "pc/CssVo.h"
#include "platform/core/Callback.h"
#include "platform/display/Bitmap.h"

namespace pc {

SkinCachePool::SkinCachePool(const QHash<QString, platform::Style>& entries) : m_entries(entries) {}

void SkinCachePool::getCacheImg(const QStringList& ids)
{
    const QString folder = pub::Skin::librarys().imgDefaultPath();
    // The pool takes every picture; this tells of the last one while it lives.
    const platform::Callback<void(const QString&)> arrived(this, [this](const QString& name) {
        // Starting a, b and c leaves m_lastName at c, so c's arrival sends COMPLETE even if a is
        // still loading.
        if (name == m_lastName)
            dispatchEvent(platform::Event(platform::Event::COMPLETE));
    });
    for (const QString& id : ids) {
        for (const QString& value : m_entries.value(id)) {
            if (!value.contains(CssVo::IMG))
                continue;
            for (const QString& part : value.split(CssVo::DIS_IMG)) {
                const QString name = CssVo(part).imgName();
                m_lastName = name;
                pub::LoadData::getInstance()->loadFile(
                    folder + name, [arrived, name](const std::shared_ptr<platform::Bitmap>& content) {
                        // A failed picture returns before arrived, so a failure of the last name
                        // sends no COMPLETE.
                        if (!content || !content->bitmapData())
                            return;
                        BitmapDataPool::getInstance().push(name, content->bitmapData());
                        arrived(name);
                    });
            }
        }
    }
}

} // namespace pc
