/*
 * Runs the account's requests and keeps the logged-in record in step with the local store and the
 * credential storage. A login goes first to the forum and then to the account server, whose XML
 * record becomes the user's; a forum id missing there is fetched separately and saved through
 * change. Registration ends in change as well. Replies pass through request, which drops those
 * asked for before a logout, so exit has to raise m_session. The forum logout alone bypasses it,
 * as its reply is not read.
 */
#include "app/view/component/user/User.h"

#include "_public/_control/Cache.h"
#include "_public/_net/LoadData.h"
#include "_public/_net/XmlElement.h"
#include "app/AppContext.h"
#include "app/IAskUser.h"
#include "app/data/NetPath.h"
#include "app/view/component/user/Record.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/user/UserData.h"
#include "app/view/events/UserEvent.h"
#include "platform/core/Date.h"
#include "platform/io/CredentialStore.h"

namespace app {

namespace {

const QString kNetworkTip = QStringLiteral("对不起,可能是网络等原因,登陆失败,请重新登陆!");
const QString kForumIdMark = QStringLiteral("/userinfo.aspx?userid=");

// A missing entry and one that is not a string both read as empty, and the callers take empty as
// "nothing remembered".
QString storedText(const QString& key)
{
    const platform::Value value = pub::Cache::getInstance().getData(key);
    return value.isString() ? value.stringValue() : QString();
}

// Entries are cleared by storing an empty string, which storedText then reports like a missing
// one.
void store(const QString& key, const QString& text)
{
    pub::Cache::getInstance().saveData(platform::Value(text), key);
}

} // namespace

User::User() : m_activeURL(NetPath::startFileURL() + QStringLiteral("asp/")) {}

User& User::getInstance()
{
    return AppContext::instance().get<User>();
}

// With values that encoding leaves unchanged, "loginsoft" and {"12345", "ab"} give
// "loginsoft*0*12345*ab" after the forum's base address.
QString User::bbsCommand(const QString& command, const QStringList& values)
{
    QStringList encoded;
    for (const QString& value : values)
        encoded.append(NetPath::encode(value));
    return NetPath::bbsUI() + command + QStringLiteral("*0*") + encoded.join(QLatin1Char('*'));
}

void User::request(const QString& address, std::function<void(const QString&)> done,
                   std::function<void()> failed, std::optional<platform::FormFields> form)
{
    // A reply to a request made before a logout belongs to the account that left: a login still on
    // its way must not log it in again.
    const auto current = [this, session = m_session] { return session == m_session; };
    // The session number was copied when the request was made, so the comparison fails after any
    // exit in between, even if someone has logged in again since.
    const auto replied = [current, done = std::move(done)](const QString& text) {
        if (current() && done)
            done(text);
    };
    const auto unanswered = [current, failed = std::move(failed)] {
        if (current() && failed)
            failed();
    };
    pub::LoadData::getInstance()->loadXML(
        address, pub::LoadData::TextHandler(platform::Callback<void(const QString&)>(this, replied)),
        pub::LoadData::CodePage::Utf8, platform::Callback<void()>(this, unanswered), std::move(form));
}

// The typed record is set as the user's before any server has answered, so isInto() is already
// true while the login runs; intoFailed takes it back.
void User::into(std::shared_ptr<UserData> ud, AutoInto autoInto, SavePw savePw)
{
    _autoInto = autoInto;
    _savePw = savePw;
    const platform::FormFields form = {{QStringLiteral("pw"), ud->pw},
                                       {QStringLiteral("record"), QString::number(Record::INTO)},
                                       {QStringLiteral("usernum"), ud->usernum}};
    m_typed = ud;
    m_userData = ud;
    // Counts attempts since the last success or network failure. A fourth one refused by the forum
    // has intoTime 4, which is over 3, and gets the tip about recovering the password instead of
    // the plain one.
    ++intoTime;
    const auto networkFailed = [this] {
        intoTime = 0;
        intoFailed(kNetworkTip);
    };
    const auto forumChecked = [this, form, networkFailed](const QString& reply) {
        // The forum answers "0" for a refused login; any other reply lets the account server be
        // asked, with the form built above.
        if (reply == QLatin1String("0")) {
            intoFailed(intoTime > 3 ? QStringLiteral("用户名或密码错误,请用电脑版本找回密码!")
                                    : QStringLiteral("用户名或密码错误,登陆失败!"));
            return;
        }
        request(
            m_activeURL + QStringLiteral("intoUser.asp?tag=") + NetPath::random(),
            [this](const QString& text) { accountReply(text); }, networkFailed, form);
    };
    request(bbsCommand(QStringLiteral("loginsoft"), {ud->usernum, ud->pw}), forumChecked, networkFailed);
}

void User::intoFailed(const QString& tip)
{
    m_userData.reset();
    IAskUser::current().tip(tip);
}

void User::accountReply(const QString& text)
{
    // A reply that is not XML holds no record either: the login fails rather than leaving the typed
    // record logged in.
    const std::optional<pub::XmlElement> xml = pub::XmlElement::parse(text);
    const std::vector<pub::XmlElement> records = xml ? xml->children() : std::vector<pub::XmlElement>();
    if (records.empty()) {
        intoFailed(QStringLiteral("登陆失败,用户号有误!"));
        return;
    }
    const pub::XmlElement& record = records.front();
    // Only the exact text "False" counts as a wrong password; a record without the attribute goes
    // on to log in.
    if (record.attribute(QStringLiteral("into")) == QLatin1String("False")) {
        intoFailed(QStringLiteral("登陆失败,密码错误!"));
        return;
    }
    // This uses m_typed, because the record just received has not become m_userData yet.
    if (record.attribute(UserData::BBSID).isEmpty()) {
        // The forum knows the user's forum id; a failure of this request goes unnoticed.
        request(bbsCommand(QStringLiteral("login"), {m_typed->usernum, m_typed->pw}),
                [this](const QString& reply) { bbsIdReply(reply); }, {});
    }
    startInto(record);
}

void User::startInto(const pub::XmlElement& element)
{
    intoTime = 0;
    auto ud = std::make_shared<UserData>();
    ud->setXmlList(element);
    const std::shared_ptr<UserData> typed = m_typed;
    // The password comes from what was typed, since later saves and rememberPassword read it from
    // this record.
    ud->pw = typed->pw;
    m_userData = ud;
    refreshBox();
    // The record is in place before the tip and the event, so a listener to INTO finds the new
    // user in userData().
    IAskUser::current().tip(QStringLiteral("登陆成功！"));
    dispatchEvent(UserEvent(UserEvent::INTO));
    // Without automatic login the entry is emptied, so that a user remembered earlier does not
    // come back at the next start.
    store(CACHE_ID, _autoInto == AutoInto::Yes ? ud->toStoreText() : QString());
    rememberPassword(_savePw == SavePw::Yes, ud);
}

void User::bbsIdReply(const QString& text)
{
    const qsizetype mark = text.indexOf(kForumIdMark);
    // A reply without the mark, or one that finds no user, leaves everything as it was.
    if (mark < 0 || !m_userData)
        return;
    const qsizetype start = mark + kForumIdMark.size();
    const qsizetype quote = text.indexOf(QLatin1Char('"'), start);
    const std::shared_ptr<UserData> ud = m_userData;
    // The id runs from the mark to the next quote: from "/userinfo.aspx?userid=123" followed by a
    // quote it takes "123". With no quote, the length -1 takes the rest of the text.
    ud->bbsid = text.mid(start, quote < 0 ? -1 : quote - start);
    change(ud);
    if (_savePw == SavePw::Yes)
        rememberPassword(true, ud);
    // Stored here at once, so the remembered record does not depend on the save started above
    // being answered.
    if (_autoInto == AutoInto::Yes)
        store(CACHE_ID, ud->toStoreText());
}

void User::login(std::shared_ptr<UserData> ud, platform::Callback<void()> loginComplete)
{
    const auto registered = [this, ud, loginComplete = std::move(loginComplete)](const QString& reply) {
        bool isNumber = false;
        const unsigned bbsid = reply.trimmed().toUInt(&isNumber);
        // Only a number above zero is a new forum id; "0", an empty reply or any other text means
        // the registration was refused.
        if (!isNumber || bbsid == 0) {
            IAskUser::current().tip(QStringLiteral("对不起，您的用户名已被占用或Email已注册过。"));
            return;
        }
        // The new user counts as logged in from here on, even if the profile save that follows
        // fails.
        m_userData = ud;
        ud->bbsid = QString::number(bbsid);
        // The save's reply refreshes the window itself.
        change(ud);
        loginComplete();
        pub::Cache::getInstance().saveData(platform::Value(platform::Date().date()), CACHE_LOGIN);
    };
    request(bbsCommand(QStringLiteral("register"), {ud->usernum, ud->pw, ud->Email}), registered,
            [] { IAskUser::current().tip(QStringLiteral("对不起,可能是网络等原因,注册失败,请重新注册。")); });
}

void User::change(std::shared_ptr<UserData> ud, platform::Callback<void()> changeComplete)
{
    platform::FormFields form = {{QStringLiteral("name"), ud->name}};
    // An empty password is left out of the form rather than sent as an empty value.
    if (!ud->pw.isEmpty())
        form.append({QStringLiteral("pw"), ud->pw});
    form.append({QStringLiteral("face"), ud->face});
    form.append({QStringLiteral("sex"), ud->sex});
    form.append({QStringLiteral("bbsid"), ud->bbsid});
    form.append({QStringLiteral("usernum"), ud->usernum});
    const auto saved = [this, ud, changeComplete = std::move(changeComplete)](const QString&) {
        m_userData = ud;
        refreshBox();
        changeComplete();
        dispatchEvent(UserEvent(UserEvent::CHANGE));
        // Both entries are refreshed only where one is already kept, so saving a profile never
        // starts remembering a user who chose not to be. An empty CACHE_PW entry also removes the
        // password from the credential storage.
        rememberPassword(!storedText(CACHE_PW).isEmpty(), ud);
        if (!storedText(CACHE_ID).isEmpty())
            store(CACHE_ID, ud->toStoreText());
    };
    request(
        m_activeURL + QStringLiteral("addUser.asp?tag=") + NetPath::random(), saved,
        [] { IAskUser::current().tip(QStringLiteral("对不起,可能是网络等原因,修改失败。")); }, form);
}

void User::exit()
{
    // Raised before anything else, so that replies still on their way no longer match and cannot
    // bring the user back.
    ++m_session;
    m_userData.reset();
    m_typed.reset();
    // Sent after the records are dropped: listeners already see isInto() as false.
    dispatchEvent(UserEvent(UserEvent::EXIT));
    store(CACHE_ID, QString());
    // The record under CACHE_PW stays; the password itself goes.
    platform::CredentialStore::instance().remove(CACHE_PW, {});
}

void User::restoreUser()
{
    // Read with the password an earlier version may have stored beside it.
    m_userData = UserData::fromText(storedText(CACHE_ID));
    QString kept;
    // CACHE_PW comes first, so its password wins when both entries hold one. The loop still goes
    // on to the other entry, to rewrite that one too.
    for (const QString& key : {CACHE_PW, CACHE_ID}) {
        const std::shared_ptr<UserData> record = UserData::fromText(storedText(key));
        // Entries already without a password are skipped, so once both are rewritten a start
        // changes neither the store nor the credential storage.
        if (!record || record->pw.isEmpty())
            continue;
        if (kept.isEmpty())
            kept = record->pw;
        store(key, record->toStoreText());
    }
    if (!kept.isEmpty())
        platform::CredentialStore::instance().write(CACHE_PW, kept, {});
}

void User::bbsLoginOut()
{
    pub::LoadData::getInstance()->loadXML(NetPath::bbsUI() + QStringLiteral("logout"),
                                          pub::LoadData::TextHandler());
}

void User::checkNum(const QString& id, platform::Callback<void(const QString&)> callFun,
                    const QString& checkSort)
{
    // The length is checked only when no checkSort is given: "1234" is then turned down without a
    // request, while "12345" is sent.
    if (checkSort.isEmpty() && id.size() < 5) {
        IAskUser::current().tip(QStringLiteral("用户号不能小于五位"));
        return;
    }
    request(m_activeURL + QStringLiteral("checknum.asp?checknum=") + NetPath::encode(id) +
                QStringLiteral("&checksort=") + NetPath::encode(checkSort),
            std::move(callFun),
            [] { IAskUser::current().tip(QStringLiteral("可能是网络等原因,审核失败!")); });
}

// The window is held weakly, so with none set, or after it has gone, there is nothing to refresh.
void User::refreshBox()
{
    if (const auto box = m_userBox.lock())
        box->refresh();
}

void User::rememberPassword(bool keep, const std::shared_ptr<UserData>& record)
{
    // The record under CACHE_PW marks that the password is remembered; the password itself lives in
    // the credential storage only.
    store(CACHE_PW, keep ? record->toStoreText() : QString());
    // When keeping, a record with an empty password leaves the stored one untouched instead of
    // overwriting it with nothing.
    if (!keep)
        platform::CredentialStore::instance().remove(CACHE_PW, {});
    else if (!record->pw.isEmpty())
        platform::CredentialStore::instance().write(CACHE_PW, record->pw, {});
}

} // namespace app
