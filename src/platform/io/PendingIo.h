#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The real I/O under way in the process (URL loads, web-view loads): it completes in real time
// whatever the clock's mode, so a headless stage lets it complete before it looks. Each load is
// listed for as long as a life token of its own lives: a load that ends, is aborted or is destroyed
// leaves the list without a call of its own.
class PendingIo
{
public:
    // kind says what loads ("url load"). The address is listed without its query, fragment and user
    // info, which can carry account data.
    static void track(const std::shared_ptr<const void>& life, const QString& kind, const QString& address);
    static bool idle();
    // "url load http://host/path", in the order they started.
    static QStringList pending();
};

} // namespace platform
