#include "platform/io/PendingIo.h"

#include <QUrl>

#include <vector>

namespace platform {

namespace {

struct Entry
{
    std::weak_ptr<const void> life;
    QString what;
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}

// Ended loads go at each look, so the list stays short in an app that never asks.
std::vector<Entry>& live()
{
    std::vector<Entry>& list = entries();
    std::erase_if(list, [](const Entry& entry) { return entry.life.expired(); });
    return list;
}

} // namespace

void PendingIo::track(const std::shared_ptr<const void>& life, const QString& kind, const QString& address)
{
    const QUrl url(address);
    const QString shown =
        url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
    live().push_back({life, kind + QLatin1Char(' ') + shown});
}

bool PendingIo::idle()
{
    return live().empty();
}

QStringList PendingIo::pending()
{
    QStringList list;
    for (const Entry& entry : live())
        list << entry.what;
    return list;
}

} // namespace platform
