/*
 * Registers routes on a FakeServer that act out account, update, feedback and counter pages over
 * one in-memory State. The route handlers share ownership of that State, so they stay valid if the
 * server outlives this object. Handlers run on server threads while the test adds accounts or
 * reads results, so both sides take the State's mutex, and the reading methods return copies.
 * Accounts are keyed by usernum, and what one route changes the others see at once.
 */
#include "support/fake_server/AccountServer.h"

#include <pugixml.hpp>
#include <sstream>

namespace {

FakeReply text(const QString& body)
{
    return FakeReply{200, body.toUtf8()};
}

} // namespace

AccountServer::AccountServer(FakeServer& server) : m_server(server)
{
    const std::shared_ptr<State> state = m_state;
    // Ties a State method to a method and path; the lambda's copy of the shared pointer keeps the
    // State alive for as long as the route is registered.
    const auto route = [&server, state](const char* method, const char* path,
                                        FakeReply (State::*handler)(const FakeRequest&)) {
        server.on(QString::fromLatin1(method), QString::fromLatin1(path),
                  [state, handler](const FakeRequest& request) { return (state.get()->*handler)(request); });
    };
    route("GET", "/Brisloom.aspx", &State::forum);
    route("POST", "/qxfile/asp/intoUser.asp", &State::intoUser);
    route("POST", "/qxfile/asp/addUser.asp", &State::addUser);
    route("GET", "/qxfile/asp/checknum.asp", &State::checkNum);
    server.on(QStringLiteral("GET"), QStringLiteral("/update/upPhone.xml"), [state](const FakeRequest&) {
        std::lock_guard lock(state->mutex);
        // Until a test sets a reply the update file does not exist and gives 404; a reply set to
        // an empty body still gives 200.
        return state->updateReply ? FakeReply{200, *state->updateReply, "text/xml; charset=utf-8"}
                                  : FakeReply{404, "not found"};
    });
    server.on(QStringLiteral("GET"), QStringLiteral("/qxfile/qx/net/booksen.asp"),
              [state](const FakeRequest& request) {
                  std::lock_guard lock(state->mutex);
                  state->feedback.append(
                      {request.queryValue(QStringLiteral("msg")), request.queryValue(QStringLiteral("uid"))});
                  return text(QStringLiteral("ok"));
              });
    server.on(QStringLiteral("GET"), QStringLiteral("/qxfile/qx/net/counter_p.asp"),
              [state](const FakeRequest&) {
                  std::lock_guard lock(state->mutex);
                  ++state->counterHits;
                  return text(QStringLiteral("ok"));
              });
}

void AccountServer::addAccount(const Account& account)
{
    std::lock_guard lock(m_state->mutex);
    // An account already stored under this usernum is replaced whole.
    m_state->accounts[account.usernum] = account;
}

std::optional<AccountServer::Account> AccountServer::account(const QString& usernum) const
{
    std::lock_guard lock(m_state->mutex);
    const auto found = m_state->accounts.find(usernum);
    if (found == m_state->accounts.end())
        return std::nullopt;
    return found->second;
}

void AccountServer::setUpdateReply(const QByteArray& body)
{
    std::lock_guard lock(m_state->mutex);
    m_state->updateReply = body;
}

QList<std::pair<QString, QString>> AccountServer::feedback() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->feedback;
}

int AccountServer::counterHits() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->counterHits;
}

// Takes no lock itself: the caller must hold the mutex for as long as it uses the returned
// pointer, which points into the map. An unknown number and a wrong password both give null.
const AccountServer::Account* AccountServer::State::matching(const QString& usernum, const QString& pw) const
{
    const auto found = accounts.find(usernum);
    return found != accounts.end() && found->second.pw == pw ? &found->second : nullptr;
}

// "loginsoft*0*num*pw", "login*0*num*pw", "register*0*num*pw*email", "logout". Split before the
// parts are decoded, so an encoded "*" stays inside its value.
FakeReply AccountServer::State::forum(const FakeRequest& request)
{
    // For example "login*0*12*a%2Ab" splits into four parts, the last decoding to "a*b"; decoded
    // first, it would split into five and be refused. A request without a source gives one empty
    // part, so first() below is valid and the request ends as a bad command.
    QStringList command;
    for (const QByteArray& part : request.rawQueryValue(QStringLiteral("source")).split('*'))
        command.append(FakeRequest::decode(part));
    const QString& name = command.first();
    std::lock_guard lock(mutex);
    if (name == QLatin1String("logout"))
        return text(QStringLiteral("ok"));
    // Guarantees that parts 2 and 3 exist before they are read; logout, which has no such parts,
    // is answered above.
    if (command.size() < 4 || command.at(1) != QLatin1String("0"))
        return FakeReply{400, "bad command"};
    const QString& usernum = command.at(2);
    const QString& pw = command.at(3);
    if (name == QLatin1String("loginsoft") && command.size() == 4)
        return text(matching(usernum, pw) ? QStringLiteral("1") : QStringLiteral("0"));
    if (name == QLatin1String("login") && command.size() == 4) {
        const Account* account = matching(usernum, pw);
        if (!account)
            return text(QStringLiteral("<html><body>登录失败</body></html>"));
        // Both values go into one arg() call, so a "%1" or "%2" inside a value is not itself
        // replaced.
        return text(QStringLiteral("<html><body><a href=\"/userinfo.aspx?userid=%1\">%2</a></body></html>")
                        .arg(account->forumId, account->usernum));
    }
    if (name == QLatin1String("register") && command.size() == 5) {
        const QString& email = command.at(4);
        // Registration is refused when the number is taken or a non-empty email is already in use;
        // accounts without an email do not clash with each other.
        for (const auto& [number, account] : accounts) {
            if (number == usernum || (!email.isEmpty() && account.email == email))
                return text(QStringLiteral("0"));
        }
        Account account;
        account.usernum = usernum;
        account.pw = pw;
        account.email = email;
        // The id is drawn only after the duplicate check, so a refused registration uses none up.
        // With nextForumId at 7, this account gets "7" and the next one "8".
        account.forumId = QString::number(nextForumId++);
        accounts[usernum] = account;
        return text(account.forumId);
    }
    return FakeReply{400, "bad command"};
}

// Form pw, record, usernum: "" for an unknown number, the record with into="False" for a wrong
// password, else the record.
FakeReply AccountServer::State::intoUser(const FakeRequest& request)
{
    std::lock_guard lock(mutex);
    const auto found = accounts.find(request.formValue(QStringLiteral("usernum")));
    // A request whose record field is not "2" gets the same empty reply as an unknown number.
    if (found == accounts.end() || request.formValue(QStringLiteral("record")) != QLatin1String("2"))
        return text(QString());
    const Account& account = found->second;
    pugi::xml_document document;
    // The reply is a single "i" element inside "r", with its data held in attributes.
    pugi::xml_node record = document.append_child("r").append_child("i");
    const auto set = [&record](const char* attribute, const QString& value) {
        record.append_attribute(attribute).set_value(value.toUtf8().constData());
    };
    // A wrong password yields an element with the "into" attribute alone, so none of the account's
    // data is sent.
    if (account.pw != request.formValue(QStringLiteral("pw"))) {
        set("into", QStringLiteral("False"));
    } else {
        set("id", account.id);
        set("bbsid", account.bbsid);
        set("f", account.face);
        set("n", account.name);
        set("u", account.usernum);
        set("l", QString::number(account.level));
        set("s", account.sex);
        set("r", QString::number(account.record));
        set("e", account.email);
        set("into", QStringLiteral("True"));
    }
    std::ostringstream out;
    // Raw format without a declaration writes no indentation or line breaks, so the reply begins
    // directly with the "r" element.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return FakeReply{200, QByteArray::fromStdString(out.str()), "text/xml; charset=utf-8"};
}

// Form name, pw (only when it changes), face, sex, bbsid, usernum.
FakeReply AccountServer::State::addUser(const FakeRequest& request)
{
    std::lock_guard lock(mutex);
    const QString usernum = request.formValue(QStringLiteral("usernum"));
    // Indexing creates the account when the number is new, so this route both adds and updates.
    // The name, face, sex and bbsid are always overwritten, and one left out of the form becomes
    // empty; the email, level and record of an existing account stay as they were.
    Account& account = accounts[usernum];
    account.usernum = usernum;
    account.name = request.formValue(QStringLiteral("name"));
    account.face = request.formValue(QStringLiteral("face"));
    account.sex = request.formValue(QStringLiteral("sex"));
    account.bbsid = request.formValue(QStringLiteral("bbsid"));
    // The fields are scanned because formValue() returns the same empty text for a missing pw and
    // an empty one. Here a missing pw keeps the old password, an empty one clears it, and of
    // several the last wins.
    for (const auto& [key, value] : request.form) {
        if (key == QLatin1String("pw"))
            account.pw = value;
    }
    return text(QStringLiteral("ok"));
}

// "1" when the number is taken, else "0".
FakeReply AccountServer::State::checkNum(const FakeRequest& request)
{
    std::lock_guard lock(mutex);
    // Only the number's presence is checked, so accounts added by the test, by registration or
    // through addUser all count as taken.
    return text(accounts.count(request.queryValue(QStringLiteral("checknum"))) ? QStringLiteral("1")
                                                                               : QStringLiteral("0"));
}
