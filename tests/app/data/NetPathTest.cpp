/*
 * Checks how NetPath settles the server addresses the app uses. Built-in bases come first;
 * configured values replace them one at a time, some completed from the forum site, and command
 * line options or the test switch move whole groups. Some addresses keep following the start
 * values when a base is configured later, so the tests read them through the getters after each
 * change. Percent-encoding of values and the random tags are covered as well.
 */
#include "app/data/NetPath.h"

#include "support/AppReset.h"

#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using app::NetPath;

namespace {

class NetPathTest : public ::testing::Test
{
protected:
    // The bases are static state, so they are reset on both sides to keep one test's servers out
    // of the next.
    void SetUp() override { resetApp(); }
    void TearDown() override { resetApp(); }
};

TEST_F(NetPathTest, ConfiguredBasesResolveAgainstTheForumSite)
{
    struct Case
    {
        const char* name;
        std::function<void()> configure;
        std::function<QString()> read;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"an empty base keeps the previous one",
         [] {
             NetPath::setFileURL("http://files.example:9990/qxfile/");
             NetPath::setFileURL("");
         },
         NetPath::fileURL, "http://files.example:9990/qxfile/"},
        {"an empty forum site keeps the previous one",
         [] {
             NetPath::setBbsWeb("http://bbs.example:90/");
             NetPath::setBbsWeb("");
         },
         NetPath::bbsWeb, "http://bbs.example:90/"},
        {"a colon, a port and a page follow the forum site's scheme and host",
         [] {
             NetPath::setBbsWeb("http://bbs.example:90/");
             NetPath::setBbsUI(":8080/Brisloom.aspx?source=");
         },
         NetPath::bbsUI, "http://bbs.example:8080/Brisloom.aspx?source="},
        {"a secure base stands as it is",
         [] {
             NetPath::setBbsWeb("http://bbs.example:90/");
             NetPath::setFileURL("https://files.example/qxfile/");
         },
         NetPath::fileURL, "https://files.example/qxfile/"},
        {"the scheme's case does not matter", [] { NetPath::setNetURL("HTTPS://misc.example/qx/"); },
         NetPath::netURL, "HTTPS://misc.example/qx/"},
        {"a forum site without a port leaves only its scheme to prefix",
         [] {
             NetPath::setBbsWeb("http://bbs.example/");
             NetPath::setNetURL(":9990/qxfile/qx/");
         },
         NetPath::netURL, "http:9990/qxfile/qx/"},
        {"a forum site without any colon prefixes nothing",
         [] {
             NetPath::setBbsWeb("bbs.example");
             NetPath::setNetURL("qx/");
         },
         NetPath::netURL, "qx/"},
    };
    for (const Case& c : cases) {
        // Each case starts from the built-in bases; otherwise the forum site of the case before
        // would still supply the prefix.
        resetApp();
        c.configure();
        EXPECT_EQ(c.read(), c.expected) << c.name;
    }
}

TEST_F(NetPathTest, TheHoldersOfTheStartKeepTheBuiltInFileServer)
{
    const QString builtIn = NetPath::fileURL();
    NetPath::setFileURL("http://moved.example:9990/qxfile/");

    EXPECT_EQ(NetPath::fileURL(), "http://moved.example:9990/qxfile/");
    EXPECT_EQ(NetPath::startFileURL(), builtIn);
    // The address is made from the start base, so configuring another file server leaves it where
    // it was.
    EXPECT_EQ(NetPath::USER_NET_FILE(), builtIn + "asp/userfile.asp");
}

TEST_F(NetPathTest, TheBuiltInBasesAreAbsoluteAddressesOfOneHost)
{
    const NetPath::Bases& bases = NetPath::builtIn();
    const QString host = QUrl(bases.fileURL).host();
    // The .invalid top-level domain is reserved and never resolves, so a build run without options
    // cannot reach a real server by accident.
    EXPECT_TRUE(host.endsWith(".invalid")) << qPrintable(host);
    for (const QString& base : {bases.fileURL, bases.bbsUI, bases.netURL, bases.bbsWeb}) {
        const QUrl url(base);
        EXPECT_EQ(url.scheme(), "http") << qPrintable(base);
        EXPECT_EQ(url.host(), host) << qPrintable(base);
    }
    EXPECT_EQ(QUrl(bases.fileURL).port(), 9990);
    EXPECT_EQ(QUrl(bases.bbsWeb).port(), 90);
    EXPECT_TRUE(bases.UPURL.endsWith("/update/upPhone.xml"));
    EXPECT_NE(QUrl(bases.UPURL).host(), QUrl(bases.UPURL_B).host());
}

TEST_F(NetPathTest, OptionsMoveTheBuiltInBases)
{
    NetPath::setFileURL("http://configured.example/qxfile/");
    // Both spellings are accepted, the value as the next argument or after an equals sign, and
    // other options are passed over. The server replaces scheme and host while the ports 9990 and
    // 90 and the paths stay.
    NetPath::applyArguments({"brisloom", "--documents-dir", "/tmp/docs", "--server", "http://10.0.0.2",
                             "--update-server=https://up.lan"});

    EXPECT_EQ(NetPath::fileURL(), "http://10.0.0.2:9990/qxfile/");
    EXPECT_EQ(NetPath::bbsUI(), "http://10.0.0.2:9990/Brisloom.aspx?source=");
    EXPECT_EQ(NetPath::netURL(), "http://10.0.0.2:9990/qxfile/qx/");
    EXPECT_EQ(NetPath::bbsWeb(), "http://10.0.0.2:90/");
    EXPECT_EQ(NetPath::UPURL(), "https://up.lan/update/upPhone.xml");
    // One update server serves both addresses, although their built-in hosts differ.
    EXPECT_EQ(NetPath::UPURL_B(), "https://up.lan/update/upPhone.xml");
    // Unlike a configured base, the option also moves the addresses taken from the start base.
    EXPECT_EQ(NetPath::USER_NET_FILE(), "http://10.0.0.2:9990/qxfile/asp/userfile.asp");
}

TEST_F(NetPathTest, WithoutItsOptionsTheArgumentsChangeNothing)
{
    const QString updates = NetPath::UPURL();
    // Configured beforehand to show that arguments without server options do not put the built-in
    // base back.
    NetPath::setFileURL("http://configured.example/qxfile/");
    NetPath::applyArguments({"brisloom", "--storage-dir", "/tmp/store"});

    EXPECT_EQ(NetPath::fileURL(), "http://configured.example/qxfile/");
    EXPECT_EQ(NetPath::UPURL(), updates);
}

TEST_F(NetPathTest, TheTestSwitchGivesTheTestServer)
{
    const QString builtIn = NetPath::fileURL();
    NetPath::setUseTestPath(true);
    EXPECT_NE(NetPath::fileURL(), builtIn);
    // The switch moves the start base too, so this address follows it.
    EXPECT_EQ(NetPath::USER_NET_FILE(), NetPath::fileURL() + "asp/userfile.asp");
}

TEST_F(NetPathTest, AValueCanAddNoKeySeparatorOrPartToAnAddress)
{
    // Only letters, digits and - . _ ~ pass unchanged; even * ! ' ( ) are escaped. A space becomes
    // %20 and a plus %2B, so neither can be mistaken for the other, and other characters are
    // escaped byte by byte in UTF-8.
    const std::vector<std::pair<QString, QString>> cases = {
        {"forum*separator", "forum%2Aseparator"},
        {"a&b=c?d#e/f", "a%26b%3Dc%3Fd%23e%2Ff"},
        {"50% +1", "50%25%20%2B1"},
        {"it's (ok)!", "it%27s%20%28ok%29%21"},
        {"张三", "%E5%BC%A0%E4%B8%89"},
        {"Az09-._~", "Az09-._~"},
        {"", ""},
    };
    for (const auto& [value, encoded] : cases) {
        EXPECT_EQ(NetPath::encode(value), encoded) << qPrintable(value);
        // Decoding must return the exact value, which also needs the percent sign itself escaped,
        // as %25.
        EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toLatin1()), value);
    }
}

TEST_F(NetPathTest, RandomTagsAreFreshNumbersBelowOne)
{
    QStringList tags;
    for (int i = 0; i < 20; ++i) {
        const QString tag = NetPath::random();
        bool ok = false;
        const double value = tag.toDouble(&ok);
        ASSERT_TRUE(ok) << qPrintable(tag);
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
        tags.append(tag);
    }
    tags.removeDuplicates();
    // A repeated number is tolerated; the test fails only if all twenty draws are the same.
    EXPECT_GT(tags.size(), 1);
}

} // namespace
