/*
 * Puts an update reply into the file cache, opens the update window on it and checks its layout
 * and what each button does. The window is given nothing directly and takes its text and address
 * from the cache, so cacheReply has to run before offered. Addresses the window opens are caught
 * by m_catcher and listed there, which lets a test compare them with the cached one.
 */
#include "app/view/component/win/UpDialog.h"

#include "app/data/GlobalFile.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/control/CacheActive.h"
#include "platform/text/TextField.h"
#include "support/UrlCatcher.h"

#include <gtest/gtest.h>
#include <vector>

using app::GlobalFile;
using app::UpDialog;

namespace {

class UpDialogTest : public PageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        GlobalFile::getInstance().cacheFile().readCache();
    }

    // Replaces the cached reply with one of the same version and description, so cases differ by
    // address alone.
    static void cacheReply(const QString& url)
    {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("xml");
        root.append_child("version").text().set("1.3");
        root.append_child("description").text().set("修正了同步，新增农历节气的显示。");
        root.append_child("url").text().set(url.toUtf8().constData());
        GlobalFile::getInstance().cacheFile().setUpFile(document);
    }

    // The update offer as the update check makes it.
    std::shared_ptr<UpDialog> offered()
    {
        auto dialog = platform::make<UpDialog>();
        dialog->addToStage();
        return dialog;
    }
    // "暂不升级" and "立刻升级" in the row across the window's bottom.
    void tapButton(const UpDialog& dialog, int index)
    {
        // The centres are 215 px apart: index 0 is at x 125 and index 1 at 340. In a window 640
        // high y is 560, inside the row that starts at 510. These are window coordinates, so they
        // are turned into stage ones before the tap.
        const QPointF centre = dialog.localToGlobal(QPointF(20 + 105 + index * 215, dialog.height() - 80));
        tap(centre.x(), centre.y());
    }

    // The refused schemes are caught as well as the web ones, so opening one of them would show in
    // the list instead of passing unnoticed.
    UrlCatcher m_catcher{"http", "https", "file", "javascript", "brisloom"};
};

TEST_F(UpDialogTest, TheDescriptionStandsOverTheTwoButtons)
{
    cacheReply("http://dl.example/brisloom-1.3");
    const auto dialog = offered();
    ASSERT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->title(), QStringLiteral("升级提示"));
    EXPECT_EQ(dialog->description(), QStringLiteral("修正了同步，新增农历节气的显示。"));

    const auto face = std::dynamic_pointer_cast<platform::Container>(dialog->getChildByName("UpFace"));
    ASSERT_TRUE(face);
    EXPECT_EQ(QPointF(face->x(), face->y()), QPointF(10, 70));
    const auto bg = face->getChildByName("bg");
    const auto txt = std::dynamic_pointer_cast<platform::TextField>(face->getChildByName("txt"));
    ASSERT_TRUE(bg && txt);
    // The window is 460 x 640: its row stands at 640 - 130.
    EXPECT_EQ(QSizeF(bg->width(), bg->height()), QSizeF(440, 510 - 70 - 20));
    EXPECT_DOUBLE_EQ(txt->x() + txt->width(), 440 - 20);
    EXPECT_EQ(txt->text(), dialog->description());
    frames(3);
    ASSERT_TRUE(headless().screenshot("update.png"));
}

TEST_F(UpDialogTest, UpgradingOpensOnlyAWebAddressOfThePackageAsItStands)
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
    // The cases expect the cached address unchanged, which holds only while no suffix is added to
    // it.
    ASSERT_EQ(UpDialog::packageSuffix(), QString()) << "a desktop takes no phone package";
    for (const Case& c : cases) {
        // The catcher lives through all cases, so an address left from the one before would count
        // against this one.
        m_catcher.opened.clear();
        cacheReply(c.url);
        const auto dialog = offered();
        tapButton(*dialog, 1);

        // The window closes even when its address is refused.
        EXPECT_FALSE(dialog->isShown()) << qPrintable(c.url);
        EXPECT_EQ(m_catcher.opened, c.opens ? QStringList{c.url} : QStringList()) << qPrintable(c.url);
    }
    EXPECT_TRUE(onTop(*home));
}

TEST_F(UpDialogTest, LaterClosesWithoutOpeningAnything)
{
    cacheReply("http://dl.example/brisloom-1.3");
    const auto dialog = offered();

    tapButton(*dialog, 0);

    EXPECT_FALSE(dialog->isShown());
    EXPECT_TRUE(m_catcher.opened.isEmpty());
    EXPECT_TRUE(onTop(*home));
}

} // namespace
