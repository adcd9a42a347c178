#pragma once

#include "platform/core/Trackable.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform {
class BitmapData;
}

namespace pc {

class CssVo;
class SkinLoadEvent;

// How an image skin gets its picture through the pool: at once when the pool holds it, after
// another skin's load of the same name, or by its own load (folder + name, or the name itself when
// it is a web address). A failed load is traced ("加载失败: " and the name); the skins that waited for
// it are told so and go on waiting for a later load of that name.
//
// The pool learns the outcome of a load also when the skin that started it has gone meanwhile.
class PoolPicture : public platform::Trackable
{
public:
    using Arrived = std::function<void(const std::shared_ptr<platform::BitmapData>& picture)>;
    using Failed = std::function<void()>;

    // The picture of a descriptor; none, traced ("未找到图片标识"), for a descriptor without the image
    // marker. May call arrived before it returns.
    static std::unique_ptr<PoolPicture> start(const CssVo& descriptor, const QString& folder, Arrived arrived,
                                              Failed failed);

    PoolPicture(QString name, const QString& folder, Arrived arrived, Failed failed);
    ~PoolPicture() override;
    PoolPicture(const PoolPicture&) = delete;
    PoolPicture& operator=(const PoolPicture&) = delete;

private:
    void load(const QString& address);
    void onLoadComplete(SkinLoadEvent& event);
    static void failedMessage(const QString& name);

    QString m_name;
    Arrived m_arrived;
    Failed m_failed;
};

} // namespace pc
