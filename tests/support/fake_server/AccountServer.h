#pragma once

#include "support/FakeServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

// The account, forum, update, feedback and usage-counter endpoints of the makers' servers, installed on
// a FakeServer, with the accounts kept in memory as those servers keep them. Every address is on the
// one loopback port; the bases below are what the app's server bases become in a test.
class AccountServer
{
public:
    struct Account
    {
        QString usernum;
        QString pw;
        QString email;
        // What the forum knows the user by; the login's forum-id request answers with it.
        QString forumId;
        // The account server's record; bbsid stays empty until a profile save sends it.
        QString id;
        QString bbsid;
        QString name;
        QString face;
        QString sex;
        unsigned level = 0;
        unsigned record = 0;
    };

    explicit AccountServer(FakeServer& server);

    // The bases as the app keeps them, all on this server.
    QString fileURL() const { return m_server.url(QStringLiteral("qxfile/")); }
    QString bbsUI() const { return m_server.url(QStringLiteral("Brisloom.aspx?source=")); }
    QString netURL() const { return m_server.url(QStringLiteral("qxfile/qx/")); }
    QString bbsWeb() const { return m_server.baseUrl(); }
    QString updateURL() const { return m_server.url(QStringLiteral("update/upPhone.xml")); }

    void addAccount(const Account& account);
    std::optional<Account> account(const QString& usernum) const;

    // The body of the update reply; until one is set it answers 404.
    void setUpdateReply(const QByteArray& body);

    // The feedback messages received, each with its user number (empty without one).
    QList<std::pair<QString, QString>> feedback() const;
    int counterHits() const;

private:
    // Shared with the handlers, which run on the server's threads and may outlive this object.
    struct State
    {
        std::mutex mutex;
        std::map<QString, Account> accounts;
        std::optional<QByteArray> updateReply;
        QList<std::pair<QString, QString>> feedback;
        int counterHits = 0;
        int nextForumId = 1001;

        FakeReply forum(const FakeRequest& request);
        FakeReply intoUser(const FakeRequest& request);
        FakeReply addUser(const FakeRequest& request);
        FakeReply checkNum(const FakeRequest& request);
        // Under the lock: the account of that number and password.
        const Account* matching(const QString& usernum, const QString& pw) const;
    };

    FakeServer& m_server;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
