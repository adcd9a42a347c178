#include "platform/io/PendingIo.h"

#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "platform/io/UrlLoader.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using platform::Folders;
using platform::PendingIo;
using platform::UrlLoader;

namespace {

TEST(PendingIo, ListsEachLoadWhileItsTokenLivesAndNeverItsQuery)
{
    auto first = std::make_shared<char>();
    auto second = std::make_shared<char>();
    PendingIo::track(first, QStringLiteral("url load"),
                     QStringLiteral("http://user:secret@127.0.0.1:90/asp/login.asp?pw=secret#top"));
    PendingIo::track(second, QStringLiteral("web view load"), QStringLiteral("file:///www/list.html"));
    EXPECT_FALSE(PendingIo::idle());
    EXPECT_EQ(PendingIo::pending(), (QStringList{"url load http://127.0.0.1:90/asp/login.asp",
                                                 "web view load file:///www/list.html"}));
    first.reset();
    EXPECT_EQ(PendingIo::pending(), QStringList{"web view load file:///www/list.html"});
    second.reset();
    EXPECT_TRUE(PendingIo::idle());
}

// A loader's request is pending from its start until it has reported, or until it is dropped.
class UrlLoaderPendingTest : public ::testing::Test
{
protected:
    UrlLoaderPendingTest()
    {
        Folders::setInstallFolder(m_tmp.path());
        m_tmp.write("face/default/skin.xml", "<library/>");
        m_server.on("GET", "/xml/info.txt", [](const FakeRequest&) { return FakeReply{200, "<xml/>"}; });
    }
    ~UrlLoaderPendingTest() override { Folders::reset(); }

    platform::TraceCapture m_traces;
    TempFolder m_tmp;
    FakeServer m_server;
};

TEST_F(UrlLoaderPendingTest, ARequestIsPendingUntilItReportsOrIsDropped)
{
    struct Case
    {
        const char* what;
        QString address;
        // Ends the request without waiting; none: it runs until it reports.
        std::function<void(std::unique_ptr<UrlLoader>&)> drop;
    };
    const QString plain = m_server.url("xml/info.txt");
    const std::vector<Case> cases{
        {"a reply", m_server.url("xml/info.txt?user=1"), {}},
        {"a file read", QStringLiteral("face/default/skin.xml"), {}},
        {"a refused address", QStringLiteral("ftp://127.0.0.1/x"), {}},
        {"an aborted request", plain, [](auto& loader) { loader->abort(); }},
        {"a destroyed loader", plain, [](auto& loader) { loader.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loader = std::make_unique<UrlLoader>();
        bool reported = false;
        loader->get(
            c.address, [&](const QByteArray&) { reported = true; }, [&] { reported = true; });
        const QString shown = c.address.left(c.address.indexOf(QLatin1Char('?')));
        EXPECT_EQ(PendingIo::pending(), QStringList{QStringLiteral("url load ") + shown});
        if (c.drop) {
            c.drop(loader);
        } else {
            ASSERT_TRUE(waitFor([&] { return reported; }));
        }
        EXPECT_TRUE(PendingIo::idle()) << PendingIo::pending().join(", ").toStdString();
    }
}

} // namespace
