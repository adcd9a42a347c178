#pragma once

#include "platform/core/Trackable.h"

#include <QString>
#include <optional>

namespace pub {
class XmlElement;
}

namespace app {

// Asks the update server for the update reply once per run of the app, offers a newer version in the
// update window, and takes the server addresses from the reply's remote configuration. Replies of
// requests made by a checker that is gone are dropped, so its holder keeps it by pointer and never
// copies it.
class UpCheck : public platform::Trackable
{
public:
    // Attributes of the reply's "module", the remote configuration.
    static inline const QString USER_URL = QStringLiteral("userurl");
    static inline const QString BBS_WEB = QStringLiteral("bbsWeb");
    static inline const QString BBS_UI = QStringLiteral("bbsUI");
    static inline const QString NET_URL = QStringLiteral("netURL");
    static inline const QString USE_LEN = QStringLiteral("useLen");
    static inline const QString CHECK_TIME = QStringLiteral("checkTime");
    static inline const QString JOIN_TIME = QStringLiteral("joinTime");

    enum class ShowTip { No, Yes };

    UpCheck() = default;
    UpCheck(const UpCheck&) = delete;
    UpCheck& operator=(const UpCheck&) = delete;

    // Without showTip only the first call of a run checks. showTip adds the tip that no newer version
    // exists and the alert of a failure, and leaves the reply's configuration unapplied.
    void startCheck(ShowTip showTip = ShowTip::No);

    // From a request until its reply or the failure of its fallback.
    bool isChecking() const { return m_pending > 0; }

private:
    void request(const QString& address, bool fallback);
    void failed(bool fallback);
    void reply(const pub::XmlElement& xml);
    static void applyModule(const pub::XmlElement& module);
    // The cached reply, read as an element; none when nothing is cached.
    static std::optional<pub::XmlElement> cachedReply();
    static void cacheReply(const pub::XmlElement& xml);

    bool m_ran = false;
    // Requests under way; a check with tips may overlap the one at start.
    int m_pending = 0;
    ShowTip upDataTip = ShowTip::No;
};

} // namespace app
