#pragma once

#include "platform/core/EventDispatcher.h"

#include <QHash>
#include <QString>
#include <memory>

namespace platform {
class BitmapData;
}

namespace pc {

// The pictures of the image skins by image name, each loaded once and shared, or a mark while its
// load is under way; nothing is evicted. The pool also carries the skins' SkinLoadEvents.
class BitmapDataPool : public platform::EventDispatcher
{
public:
    static BitmapDataPool& getInstance();

    // No picture: the loading mark.
    void push(const QString& name, std::shared_ptr<platform::BitmapData> picture = nullptr);
    // None while the name is marked as loading or absent.
    std::shared_ptr<platform::BitmapData> getBitmapData(const QString& name) const;
    bool isExist(const QString& name) const;
    bool isLoading(const QString& name) const;
    void remove(const QString& name);
    void clear();

private:
    BitmapDataPool() = default;

    // A null picture is the loading mark.
    QHash<QString, std::shared_ptr<platform::BitmapData>> m_pictures;
};

} // namespace pc
