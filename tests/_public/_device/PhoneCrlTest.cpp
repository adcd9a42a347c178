#include "_public/_device/PhoneCrl.h"

#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/TempFolder.h"
#include "support/UrlCatcher.h"

#include <gtest/gtest.h>

using platform::Folders;
using pub::PhoneCrl;

namespace {

class PhoneCrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Folders::setDocumentsFolder(documents.path());
    }
    void TearDown() override
    {
        Folders::setDocumentsFolder({});
    }

    TempFolder documents;
    UrlCatcher catcher{"http", "https", "mailto", "tel", "sms"};
};

TEST_F(PhoneCrlTest, PathsResolveInsideTheDocumentsFolderOnly)
{
    struct Case
    {
        QString relPath;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {"QxFile/新建日程.qxf", documents.filePath("QxFile/新建日程.qxf")},
        {"QxFile/", documents.filePath("QxFile")},
        {"log.txt", documents.filePath("log.txt")},
        {"QxFile/../log.txt", documents.filePath("log.txt")},
        {"../outside.qxf", std::nullopt},
        {"QxFile/../../outside.qxf", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhoneCrl::getInstance().getSdFile(c.relPath), c.expected) << c.relPath.toStdString();
}

TEST_F(PhoneCrlTest, WebAddressesReachTheSystem)
{
    PhoneCrl::getInstance().getURL("https://example.org/bbs?id=1");
    EXPECT_EQ(catcher.opened, QStringList{"https://example.org/bbs?id=1"});
}

// Values are encoded, so that none can add a key to the address.
TEST_F(PhoneCrlTest, MailCallAndMessageAddressesReachTheSystemEncoded)
{
    PhoneCrl::getInstance().senMail("me@example.org", "意见 & 建议", "a=b\n");
    PhoneCrl::getInstance().callPhone("10086");
    PhoneCrl::getInstance().senMessage("10086&body=x");
    EXPECT_EQ(catcher.opened,
              QStringList({"mailto:me%40example.org?subject=%E6%84%8F%E8%A7%81%20%26%20%E5%BB%BA%E8%AE%AE&body=a%3Db%0A",
                           "tel:10086", "sms:10086%26body%3Dx"}));
}

} // namespace

