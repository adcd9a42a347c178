/*
 * Checks which addresses AppServices hands to the system and which it refuses, and what it reports
 * about the machine and the runtime. The URL tests share a catcher that records opened addresses,
 * so a refusal is proved by the record as well as by the return value.
 */
#include "platform/io/AppServices.h"

#include "platform/core/Trace.h"
#include "support/UrlCatcher.h"

#include <QNetworkInterface>
#include <gtest/gtest.h>

using platform::AppServices;
using platform::TraceCapture;

namespace {

class AppServicesTest : public ::testing::Test
{
protected:
    // The list includes schemes that must be refused too, so one that slipped through would show
    // up in the opened list.
    UrlCatcher m_catcher{"http", "https", "mailto", "tel", "sms", "file", "brisloom"};
};

TEST_F(AppServicesTest, HttpAndHttpsAddressesReachTheSystem)
{
    EXPECT_TRUE(AppServices::openUrl("https://example.org/update/brisloom.apk"));
    // The scheme matches in any letter case and is recorded in lower case, while the path is
    // unchanged.
    EXPECT_TRUE(AppServices::openUrl("HTTP://example.org/bbs"));
    EXPECT_EQ(m_catcher.opened,
              QStringList({"https://example.org/update/brisloom.apk", "http://example.org/bbs"}));
}

TEST_F(AppServicesTest, EveryOtherAddressIsRefusedAndTracedWithoutTheAddress)
{
    for (const QString url : {"mailto:a@example.org", "tel:10086", "file:///etc/passwd", "brisloom://call",
                              "javascript:alert(1)", "face/default/skin.xml", "", "http://"}) {
        TraceCapture traces;
        EXPECT_FALSE(AppServices::openUrl(url)) << url.toStdString();
        ASSERT_EQ(traces.lines().size(), 1) << url.toStdString();
        // Addresses can come from server replies and carry account data.
        if (!url.isEmpty() && url != "http://") {
            EXPECT_FALSE(traces.lines().front().contains(url)) << url.toStdString();
        }
    }
    EXPECT_TRUE(m_catcher.opened.isEmpty());
}

TEST_F(AppServicesTest, ContactAddressesOpenAndNothingElseDoesThatWay)
{
    EXPECT_TRUE(AppServices::openContact("mailto:a%40example.org?subject=x"));
    EXPECT_TRUE(AppServices::openContact("TEL:10086"));
    EXPECT_TRUE(AppServices::openContact("sms:10086"));
    // "tel:" has an accepted scheme but nothing after it, and web addresses are refused here
    // although openUrl takes them.
    for (const QString url : {"https://example.org/", "file:///etc/passwd", "javascript:alert(1)", "tel:", ""}) {
        TraceCapture traces;
        EXPECT_FALSE(AppServices::openContact(url)) << url.toStdString();
        EXPECT_EQ(traces.lines().size(), 1) << url.toStdString();
    }
    // Three is the number of accepted calls above, so none of the refused ones was opened.
    EXPECT_EQ(m_catcher.opened.size(), 3);
}

TEST(AppServicesAddressTest, TheHardwareAddressIsThatOfTheFirstInterface)
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    // A machine without interfaces gives an empty string, not a failure.
    const QString expected = interfaces.isEmpty() ? QString() : interfaces.first().hardwareAddress();
    EXPECT_EQ(AppServices::hardwareAddress(), expected);
}

} // namespace


TEST(AppServicesVersionTest, TheRuntimeVersionStartsWithThePlatformsCode)
{
    // The machines the tests run on are Linux ones.
    EXPECT_EQ(AppServices::runtimeVersion(), QStringLiteral("LNX ") + AppServices::version());
}
