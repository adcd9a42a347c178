#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/css/StyleSheet.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace pc {

// Loads the pictures that style entries name into the picture pool ahead of their skins, and sends
// "complete" when the picture it started last has arrived. It loads every name again, marks nothing
// and tells no skin; a picture that cannot be loaded is passed over.
class SkinCachePool : public platform::EventDispatcher
{
public:
    // The style configuration's entries.
    explicit SkinCachePool(const QHash<QString, platform::Style>& entries);

    void getCacheImg(const QStringList& ids);

private:
    const QHash<QString, platform::Style>& m_entries;
    QString m_lastName;
};

} // namespace pc
