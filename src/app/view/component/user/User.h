#pragma once

#include "platform/core/Callback.h"
#include "platform/core/EventDispatcher.h"
#include "platform/io/UrlLoader.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pub {
class XmlElement;
}

namespace app {

class AppContext;
class UserBox;
class UserData;

// The account: login, registration, profile save and logout, and the user remembered in the local
// store for the next start. It reports logins and logouts as UserEvents on itself, not on the bus.
// A remembered password goes to the credential storage only; the store's records carry none.
class User : public platform::EventDispatcher
{
public:
    // Keys of the local store; CACHE_PW also names the password in the credential storage.
    static inline const QString CACHE_ID = QStringLiteral("brisloomUser");
    static inline const QString CACHE_PW = QStringLiteral("brisloomPW");
    static inline const QString CACHE_LOGIN = QStringLiteral("cacheLogin");

    enum class AutoInto { No, Yes };
    enum class SavePw { No, Yes };

    static User& getInstance();

    // The logged-in user's record, or none.
    std::shared_ptr<UserData> userData() const { return m_userData; }
    void setUserData(std::shared_ptr<UserData> userData) { m_userData = std::move(userData); }
    bool isInto() const { return m_userData != nullptr; }

    // The login window to refresh after a login or registration; the file drawer sets it and keeps it.
    std::shared_ptr<UserBox> userBox() const { return m_userBox.lock(); }
    void setUserBox(const std::shared_ptr<UserBox>& userBox) { m_userBox = userBox; }

    // The account requests' base, fixed when the singleton is made.
    QString activeURL() const { return m_activeURL; }

    // Logs in with the user number and password of ud. autoInto remembers the user for the next
    // start, savePw keeps the password.
    void into(std::shared_ptr<UserData> ud, AutoInto autoInto = AutoInto::Yes, SavePw savePw = SavePw::Yes);
    // Registers a new account from the user number, password and e-mail of ud.
    void login(std::shared_ptr<UserData> ud, platform::Callback<void()> loginComplete);
    // Saves the profile of ud; on success ud becomes the logged-in record.
    void change(std::shared_ptr<UserData> ud, platform::Callback<void()> changeComplete = {});
    void exit();
    // The start: the remembered user, without asking any server. A record stored by an earlier
    // version with its password is rewritten without it, the password moved to the credential storage.
    void restoreUser();
    // The forum's logout; its reply is not read.
    void bbsLoginOut();
    // Asks the account server about a user number; callFun gets the reply text.
    void checkNum(const QString& id, platform::Callback<void(const QString&)> callFun,
                  const QString& checkSort = {});

private:
    friend class AppContext;
    User();

    // The forum endpoint with a command and its values, each value encoded, "*" between.
    static QString bbsCommand(const QString& command, const QStringList& values);
    // Runs a text request; the callbacks are bound to this singleton, skipped once it has gone.
    void request(const QString& address, std::function<void(const QString&)> done,
                 std::function<void()> failed, std::optional<platform::FormFields> form = {});
    void intoFailed(const QString& tip);
    void accountReply(const QString& text);
    void startInto(const pub::XmlElement& element);
    void bbsIdReply(const QString& text);
    void refreshBox();
    // keep: the record under CACHE_PW and the password in the credential storage; else neither.
    void rememberPassword(bool keep, const std::shared_ptr<UserData>& record);

    std::shared_ptr<UserData> m_userData;
    std::weak_ptr<UserBox> m_userBox;
    // The typed record of the running login.
    std::shared_ptr<UserData> m_typed;
    QString m_activeURL;
    int intoTime = 0;
    // Grows with each logout; replies to requests made before it are dropped.
    quint64 m_session = 0;
    AutoInto _autoInto = AutoInto::Yes;
    SavePw _savePw = SavePw::Yes;
};

} // namespace app
