#include "_public/_device/DeviceApp.h"

#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using platform::Folders;
using pub::DeviceApp;

namespace {

QByteArray descriptor(const QString& version, const QString& xmlns = DeviceApp::NAMESPACE)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<application xmlns=\"%1\">\n"
                          "  <versionNumber>%2</versionNumber>\n</application>\n")
        .arg(xmlns, version)
        .toUtf8();
}

class DeviceAppTest : public ::testing::Test
{
protected:
    void SetUp() override { Folders::setInstallFolder(install.path()); }
    void TearDown() override { Folders::setInstallFolder({}); }

    TempFolder install;
};

TEST_F(DeviceAppTest, OneTrailingDotZeroIsDropped)
{
    struct Case
    {
        QString version;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"3.0", "3"}, {"1.2.0", "1.2"}, {"2.0", "2"}, {"1.0.0", "1.0"}, {"1.10", "1.10"}, {"4", "4"},
    };
    for (const Case& c : cases) {
        install.write("app.xml", descriptor(c.version));
        EXPECT_EQ(DeviceApp::getCurrentAppVersion(), c.expected) << c.version.toStdString();
    }
}

TEST_F(DeviceAppTest, AnUnreadableDescriptorGivesNoVersion)
{
    platform::TraceCapture traces;
    EXPECT_EQ(DeviceApp::getCurrentAppVersion(), QString());
    install.write("app.xml", "<application");
    EXPECT_EQ(DeviceApp::getCurrentAppVersion(), QString());
    install.write("app.xml", descriptor("9.0", "urn:someone:else"));
    EXPECT_EQ(DeviceApp::getCurrentAppVersion(), QString());
    EXPECT_EQ(traces.lines().size(), 3);
}

TEST_F(DeviceAppTest, TheShippedDescriptorReads)
{
    Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
    EXPECT_EQ(DeviceApp::getCurrentAppVersion(), "1.0");
}

} // namespace
