/*
 * Checks how an upload record becomes the query of an address, and how the result of sending the
 * bytes is reported. For the transfers an Outcome is attached to UpByte before senByte is called,
 * the test waits until it has received a version or an error, and then looks at what the fake
 * server kept.
 */
#include "app/data/sync/UpByte.h"

#include "app/data/cacheBag/NetData.h"
#include "support/FakeServer.h"
#include "support/WaitFor.h"
#include "support/fake_server/FileServer.h"

#include <QUrlQuery>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using app::NetData;
using app::UpByte;

namespace {

// The space and the ampersand in the file name make it depend on correct escaping. Fields not set
// here keep their defaults and appear in the query as empty values or as join=1, state=1 and
// top=0.
NetData record()
{
    NetData data;
    data.id = QStringLiteral("20140307090502");
    data.fileName = QStringLiteral("工作 & 家.qxf");
    data.admin = QStringLiteral("7");
    data.act = NetData::EDIT;
    data.version = QStringLiteral("3--2014-03-07 09:05:02");
    return data;
}

// What one upload reported.
struct Outcome : platform::Trackable
{
    // Optional, so that a completion with an empty version can be told from no completion at all.
    std::optional<QString> completed;
    // A count rather than a flag, so that a failure reported twice is noticed.
    int errors = 0;

    bool done() const { return completed || errors > 0; }
    void attach(UpByte& up)
    {
        up.callComplete = {this, [this](const QString& version) { completed = version; }};
        up.callError = {this, [this] { ++errors; }};
    }
};

} // namespace

TEST(UpByteTest, QueryCarriesTheRecordInTheServersOrder)
{
    NetData data = record();
    // Left unescaped, the ampersand would start a second pw field and the hash would cut off
    // everything after it as a fragment.
    data.msg = QStringLiteral("a&pw=x#y?");
    const QString address = UpByte::uploadAddress(QStringLiteral("http://h/asp/addByteFile.asp"), data, ".qxf");
    ASSERT_TRUE(address.startsWith(QLatin1String("http://h/asp/addByteFile.asp?version=")));

    // The query starts after the first question mark; the one inside msg comes later and must not
    // be taken for it.
    const QUrlQuery query(address.mid(address.indexOf(QLatin1Char('?')) + 1));
    QStringList keys;
    for (const auto& item : query.queryItems())
        keys.append(item.first);
    // A value never adds a key or ends the query.
    EXPECT_EQ(keys, FileServer::UPLOAD_KEYS);
    // Decoded in full, because QUrlQuery may otherwise leave some characters percent-encoded.
    EXPECT_EQ(query.queryItemValue("msg", QUrl::FullyDecoded), data.msg);
    EXPECT_EQ(query.queryItemValue("fileName", QUrl::FullyDecoded), data.fileName);
    EXPECT_EQ(query.queryItemValue("version", QUrl::FullyDecoded), data.version);
    EXPECT_EQ(query.queryItemValue("fileSort", QUrl::FullyDecoded), QStringLiteral(".qxf"));
}

TEST(UpByteTest, EmptyFieldsGiveEmptyValues)
{
    const QString address = UpByte::uploadAddress(QStringLiteral("u"), record(), ".qxf");
    // One unbroken piece of the query is compared, which checks the empty values and their order
    // together.
    EXPECT_TRUE(address.contains(QLatin1String("&intr=&join=1&msg=&pw=&state=1&top=0"))) << address.toStdString();
    // Neither the save name nor the length is sent.
    EXPECT_FALSE(address.contains(QLatin1String("saveName")));
    EXPECT_FALSE(address.contains(QLatin1String("len=")));
}

TEST(UpByteTest, AcceptedUploadIsKeptAsTheServerCopy)
{
    FakeServer server;
    FileServer files(server);
    UpByte up(files.fileURL() + QStringLiteral("asp/addByteFile.asp"));
    Outcome outcome;
    outcome.attach(up);
    up.senByte(record(), QStringLiteral(".qxf"), "PK-archive");
    ASSERT_TRUE(waitFor([&] { return outcome.done(); }));

    EXPECT_EQ(outcome.completed, record().version);
    EXPECT_EQ(outcome.errors, 0);
    const auto copy = files.copy(record().id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->archive, QByteArray("PK-archive"));
    EXPECT_EQ(copy->version, record().version);
    EXPECT_EQ(copy->fileName, record().fileName);
    // The type is sent as ".qxf" in fileSort and kept by the server without its dot.
    EXPECT_EQ(copy->type, QStringLiteral("qxf"));
    // As it went over the wire: every value percent-encoded from UTF-8, nothing re-encoded on the way.
    const auto requests = server.requests();
    // One request carries both the bytes and the version, so no separate request for the version
    // may follow.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target,
              "/qxfile/asp/addByteFile.asp?version=3--2014-03-07%2009%3A05%3A02&fileSort=.qxf&act=edit"
              "&admin=7&fileName=%E5%B7%A5%E4%BD%9C%20%26%20%E5%AE%B6.qxf&id=20140307090502&intr=&join=1"
              "&msg=&pw=&state=1&top=0");
}

TEST(UpByteTest, UploadNotAcceptedReportsAnError)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeServer&)> fault;
    };
    const std::vector<Case> cases = {
        {"error status", [](FakeServer& s) { s.setFault(FakeServer::Fault::ServerError); }},
        {"refused connection", [](FakeServer& s) { s.refuse(); }},
        {"cut-off reply", [](FakeServer& s) { s.setFault(FakeServer::Fault::TruncatedBody); }},
    };
    for (const Case& c : cases) {
        // A new server for each row keeps one row's fault from reaching the next.
        FakeServer server;
        FileServer files(server);
        UpByte up(files.fileURL() + QStringLiteral("asp/addByteFile.asp"));
        Outcome outcome;
        outcome.attach(up);
        // Set after the address was taken and before the bytes are sent, so the fault meets the
        // upload itself.
        c.fault(server);
        up.senByte(record(), QStringLiteral(".qxf"), "PK-archive");
        ASSERT_TRUE(waitFor([&] { return outcome.done(); })) << c.name;
        // A cut-off reply is a failure too, although the server may have received all the bytes:
        // without a whole answer, no version may be reported as accepted.
        EXPECT_FALSE(outcome.completed) << c.name;
        EXPECT_EQ(outcome.errors, 1) << c.name;
    }
}
