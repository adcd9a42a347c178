#include "app/view/component/win/AboutWin.h"

#include "app/AppContext.h"
#include "app/data/GlobalFile.h"
#include "app/data/NetPath.h"
#include "app/data/UpCheck.h"
#include "app/view/PhoneAskUser.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/win/UpDialog.h"
#include "platform/display/Bitmap.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"
#include "support/FakeServer.h"
#include "support/UrlCatcher.h"
#include "support/WaitFor.h"
#include "support/fake_server/AccountServer.h"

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
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        NetPath::Bases bases;
        bases.fileURL = m_updates.fileURL();
        bases.bbsUI = m_updates.bbsUI();
        bases.netURL = m_updates.netURL();
        bases.bbsWeb = m_updates.bbsWeb();
        bases.UPURL = m_updates.updateURL();
        bases.UPURL_B = m_updates.updateURL();
        NetPath::setBuiltIn(bases);
        GlobalFile::getInstance().cacheFile().readCache();
        GlobalFile::getInstance().version = QStringLiteral("v1.2");
        about = platform::make<AboutWin>();
        about->addToStage();
        advance(500);
        settle();
        frames(1);
    }

    // The skin "AboutFace": the child that holds "txt".
    std::shared_ptr<platform::Container> face() const
    {
        for (const auto& child : about->children()) {
            const auto container = std::dynamic_pointer_cast<platform::Container>(child);
            if (container && container->getChildByName("txt"))
                return container;
        }
        return nullptr;
    }
    void tapPart(const QString& name)
    {
        const auto part = face() ? face()->getChildByName(name) : nullptr;
        ASSERT_TRUE(part) << qPrintable(name);
        const QRectF bounds = part->getBounds(&stage());
        tap(bounds.center().x(), bounds.center().y());
    }
    static std::shared_ptr<app::UpDialog> offer()
    {
        return static_cast<app::PhoneAskUser&>(app::AppContext::instance().askUser()).upDialog();
    }

    using NetPath = app::NetPath;
    std::shared_ptr<AboutWin> about;
    UrlCatcher m_catcher{"http", "https"};
    FakeServer m_server;
    AccountServer m_updates{m_server};
};

TEST_F(AboutWinTest, TheNameAndVersionStandOnTheCardOverThePicture)
{
    const auto skin = face();
    ASSERT_TRUE(skin);
    EXPECT_EQ(QPointF(skin->x(), skin->y()), QPointF((480 - skin->width()) / 2, 100));
    const auto txt = std::dynamic_pointer_cast<platform::TextField>(skin->getChildByName("txt"));
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), QStringLiteral("岚格屿 v1.2"));
    const auto picture = std::dynamic_pointer_cast<platform::Bitmap>(about->getChildAt(1));
    ASSERT_TRUE(picture) << "bg.jpg, just above the background";
    EXPECT_EQ(QRectF(picture->x(), picture->y(), picture->width(), picture->height()), QRectF(0, 0, 480, 800));
    ASSERT_TRUE(headless().screenshot("about.png"));
}

TEST_F(AboutWinTest, TheSiteButtonOpensTheMakersSite)
{
    tapPart("siteBtn");
    EXPECT_EQ(m_catcher.opened, QStringList{NetPath::webUrl()});
}

TEST_F(AboutWinTest, TheUpdateButtonOffersANewerVersionOrSaysThereIsNone)
{
    m_updates.setUpdateReply("<xml><version>1.2</version><description>同一版本</description>"
                             "<url>http://dl.example/brisloom</url></xml>");
    tapPart("upBtn");
    ASSERT_TRUE(waitFor([] { return !GlobalFile::getInstance().upCheck().isChecking(); }));
    EXPECT_EQ(offer(), nullptr);
    ASSERT_FALSE(tips().isEmpty());
    EXPECT_TRUE(tips().last().startsWith(QStringLiteral("未找到新版本"))) << qPrintable(tips().last());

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
