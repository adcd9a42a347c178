/*
 * Resolves one image name to a picture, using the shared pool to avoid loading a name that is
 * already held or on its way. The constructor picks one of three routes: hand the picture over,
 * listen for a load already running, or start a load. A load marks the name in the pool, stores or
 * removes the entry when it ends, then sends LOAD_COMPLETE so that waiting instances look the name
 * up again. The instance that loads is told through its own callbacks and does not listen.
 */
#include "pc/PoolPicture.h"

#include "_public/_net/LoadData.h"
#include "pc/BitmapDataPool.h"
#include "pc/CssVo.h"
#include "pc/SkinLoadEvent.h"
#include "platform/core/Callback.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"

namespace pc {

std::unique_ptr<PoolPicture> PoolPicture::start(const CssVo& descriptor, const QString& folder,
                                                Arrived arrived, Failed failed)
{
    if (!descriptor.hasImgMarker()) {
        platform::trace(QStringLiteral("未找到图片标识"));
        return nullptr;
    }
    return std::make_unique<PoolPicture>(descriptor.imgName(), folder, std::move(arrived), std::move(failed));
}

PoolPicture::PoolPicture(QString name, const QString& folder, Arrived arrived, Failed failed)
    : m_name(std::move(name)), m_arrived(std::move(arrived)), m_failed(std::move(failed))
{
    BitmapDataPool& pool = BitmapDataPool::getInstance();
    if (const auto picture = pool.getBitmapData(m_name)) {
        m_arrived(picture);
        return;
    }
    // A marked name without a picture has a load running, so this instance waits for its event
    // instead of loading again.
    if (pool.isLoading(m_name)) {
        pool.addEventListener(SkinLoadEvent::LOAD_COMPLETE, this, &PoolPicture::onLoadComplete);
        return;
    }
    // Folder and name are joined without a separator: "skins/" and "a.png" give "skins/a.png".
    load(m_name.contains(QStringLiteral("http://")) ? m_name : folder + m_name);
}

PoolPicture::~PoolPicture()
{
    BitmapDataPool::getInstance().removeEventListener(SkinLoadEvent::LOAD_COMPLETE, this,
                                                      &PoolPicture::onLoadComplete);
}

void PoolPicture::failedMessage(const QString& name)
{
    platform::trace(QStringLiteral("加载失败: ") + name);
}

void PoolPicture::load(const QString& address)
{
    BitmapDataPool::getInstance().push(m_name);
    // A copy, because the callbacks below can run after this object and its m_name are gone.
    const QString name = m_name;
    // The skin hears of the outcome only while this lives; the pool always does.
    const platform::Callback<void(const std::shared_ptr<platform::BitmapData>&)> arrived(
        this, [this](const std::shared_ptr<platform::BitmapData>& picture) { m_arrived(picture); });
    const platform::Callback<void()> toldFailed(this, [this] { m_failed(); });
    const auto ended = [name] {
        BitmapDataPool::getInstance().dispatchEvent(SkinLoadEvent(SkinLoadEvent::LOAD_COMPLETE, name));
    };
    const auto failed = [name, ended, toldFailed] {
        failedMessage(name);
        toldFailed();
        // The mark must go before the event is sent: waiters then find no picture and report
        // failure, and a later request can load the name afresh.
        BitmapDataPool::getInstance().remove(name);
        ended();
    };
    pub::LoadData::getInstance()->loadFile(
        address,
        [name, ended, failed, arrived](const std::shared_ptr<platform::Bitmap>& content) {
            // Content that arrives without bitmap data takes the failure path too, so the name
            // does not stay marked as loading.
            const std::shared_ptr<platform::BitmapData> picture = content ? content->bitmapData() : nullptr;
            if (!picture) {
                failed();
                return;
            }
            // Stored before the event, since waiters fetch the picture from the pool when they
            // hear it.
            BitmapDataPool::getInstance().push(name, picture);
            arrived(picture);
            ended();
        },
        failed);
}

void PoolPicture::onLoadComplete(SkinLoadEvent& event)
{
    // The event goes to waiters for other names as well.
    if (event.id != m_name)
        return;
    const auto picture = BitmapDataPool::getInstance().getBitmapData(m_name);
    if (!picture) {
        failedMessage(m_name);
        m_failed();
        return;
    }
    BitmapDataPool::getInstance().removeEventListener(SkinLoadEvent::LOAD_COMPLETE, this,
                                                      &PoolPicture::onLoadComplete);
    m_arrived(picture);
}

} // namespace pc
