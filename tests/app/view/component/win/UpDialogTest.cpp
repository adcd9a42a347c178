#include "app/view/component/win/UpDialog.h"

#include "app/data/GlobalFile.h"
#include "app/view/component/control/CacheActive.h"
#include "platform/io/AppServices.h"
#include "platform/io/Folders.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"
#include "support/UrlCatcher.h"

#include <gtest/gtest.h>
#include <vector>

using app::GlobalFile;
using app::UpDialog;

namespace {

class UpDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Folders::setStorageFolder(m_storage.path());
        resetApp();
        GlobalFile::getInstance().cacheFile().readCache();
    }
    void TearDown() override
    {
        resetApp();
        platform::Folders::reset();
    }

    static void cacheReply(const QString& url)
    {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("xml");
        root.append_child("version").text().set("1.3");
        root.append_child("description").text().set("修正了同步");
        root.append_child("url").text().set(url.toUtf8().constData());
        GlobalFile::getInstance().cacheFile().setUpFile(document);
    }

    UrlCatcher m_catcher{"http", "https", "file", "javascript", "brisloom"};
    TempFolder m_storage;
};

// The package for the system the app runs on.
QString packageExtension()
{
    const QString os = platform::AppServices::osName().toLower();
    return os.contains("linux") ? ".apk" : os.contains("iphone") ? ".ipa" : "";
}

TEST_F(UpDialogTest, UpgradingOpensOnlyAWebAddressOfThePackage)
{
    struct Case
    {
        QString url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"http://dl.example/brisloom-1.3", true},
        {"https://dl.example/pkg/brisloom", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"brisloom://call", false},
        {"", false},
    };
    for (const Case& c : cases) {
        m_catcher.opened.clear();
        cacheReply(c.url);
        UpDialog dialog;
        dialog.addToStage();
        ASSERT_TRUE(dialog.isShown());
        EXPECT_EQ(dialog.description(), "修正了同步");

        dialog.upgrade();

        EXPECT_FALSE(dialog.isShown());
        EXPECT_EQ(m_catcher.opened, c.opens ? QStringList{c.url + packageExtension()} : QStringList())
            << qPrintable(c.url);
    }
}

TEST_F(UpDialogTest, LaterClosesWithoutOpeningAnything)
{
    cacheReply("http://dl.example/brisloom-1.3");
    UpDialog dialog;
    dialog.addToStage();

    dialog.later();

    EXPECT_FALSE(dialog.isShown());
    EXPECT_TRUE(m_catcher.opened.isEmpty());
}

} // namespace

