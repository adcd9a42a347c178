/*
 * Drives the about screen with simulated taps and checks what it draws, which link it opens and
 * how it answers an update check. SetUp builds the screen on top of the page fixture, and the
 * cases then look its parts up by name. Opened links collect in the catcher, while update replies
 * come from the loopback account server, so a reply has to be set before the tap that asks for it.
 */
#include "app/view/component/win/AboutWin.h"

#include "app/AppContext.h"
#include "app/data/GlobalFile.h"
#include "app/data/NetPath.h"
#include "app/data/UpCheck.h"
#include "app/view/PhoneAskUser.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/win/UpDialog.h"
#include "platform/display/Bitmap.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"
#include "support/UrlCatcher.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using app::AboutWin;
using app::GlobalFile;

namespace {

// The about screen over the home page, the update server on loopback.
class AboutWinTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion returns only from the function it stands in, so without this wrapper
        // SetUp would carry on after the base fixture had failed.
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        GlobalFile::getInstance().cacheFile().readCache();
        // Fixed before the screen is made, because the card shows this text and the update replies
        // are compared with it: a reply of 1.2 counts as the same version, 1.3 as newer.
        GlobalFile::getInstance().version = QStringLiteral("v1.2");
        about = platform::make<AboutWin>();
        about->addToStage();
        advance(500);
        settle();
        frames(1);
    }

    void tapPart(const QString& name)
    {
        const auto part = partOf(*about, name);
        ASSERT_TRUE(part) << qPrintable(name);
        tapOn(*part);
    }
    // The cast is unchecked, so the app context must hold the phone's own asker here. The result
    // is null while no update has been offered.
    static std::shared_ptr<app::UpDialog> offer()
    {
        return static_cast<app::PhoneAskUser&>(app::AppContext::instance().askUser()).upDialog();
    }

    std::shared_ptr<AboutWin> about;
    UrlCatcher m_catcher{"http", "https"};
    LoopbackServers m_servers;
    // Refers into m_servers, which must stay declared above it because members are initialised in
    // declaration order.
    AccountServer& m_updates = m_servers.account;
};

TEST_F(AboutWinTest, TheNameAndVersionStandOnTheCardOverThePicture)
{
    const auto txt = partOf<platform::TextField>(*about, "txt");
    ASSERT_TRUE(txt);
    const auto skin = txt->parent();
    // The text's parent carries the position. It is centred on a stage 480 wide: a skin 300 wide
    // would stand at x = 90.
    EXPECT_EQ(QPointF(skin->x(), skin->y()), QPointF((480 - skin->width()) / 2, 100));
    EXPECT_EQ(txt->text(), QStringLiteral("岚格屿 v1.2"));
    const auto picture = std::dynamic_pointer_cast<platform::Bitmap>(about->getChildAt(1));
    ASSERT_TRUE(picture) << "bg.jpg, just above the background";
    EXPECT_EQ(QRectF(picture->x(), picture->y(), picture->width(), picture->height()),
              QRectF(0, 0, 480, 800));
    ASSERT_TRUE(headless().screenshot("about.png"));
}

TEST_F(AboutWinTest, TheSiteButtonOpensTheMakersSite)
{
    tapPart("siteBtn");
    EXPECT_EQ(m_catcher.opened, QStringList{app::NetPath::webUrl()});
}

TEST_F(AboutWinTest, TheUpdateButtonOffersANewerVersionOrSaysThereIsNone)
{
    m_updates.setUpdateReply("<xml><version>1.2</version><description>同一版本</description>"
                             "<url>http://dl.example/brisloom</url></xml>");
    tapPart("upBtn");
    // The reply arrives after the tap returns, so the dialog and the tips mean nothing until the
    // check has ended.
    ASSERT_TRUE(waitFor([] { return !GlobalFile::getInstance().upCheck().isChecking(); }));
    EXPECT_EQ(offer(), nullptr);
    ASSERT_FALSE(tips().isEmpty());
    EXPECT_TRUE(tips().last().startsWith(QStringLiteral("未找到新版本"))) << qPrintable(tips().last());

    // The same running app now gets a newer reply, so a result remembered from the first press
    // would fail the checks below.
    m_updates.setUpdateReply("<xml><version>1.3</version><description>新增农历节气</description>"
                             "<url>http://dl.example/brisloom</url></xml>");
    tapPart("upBtn");
    ASSERT_TRUE(waitFor([] { return !GlobalFile::getInstance().upCheck().isChecking(); }));
    const auto dialog = offer();
    ASSERT_TRUE(dialog && dialog->isShown()) << "each press checks again";
    EXPECT_EQ(dialog->description(), QStringLiteral("新增农历节气"));
    EXPECT_TRUE(onTop(*dialog));
}

} // namespace
