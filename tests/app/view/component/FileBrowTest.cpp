#include "app/view/component/FileBrow.h"

#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/part/NetFileList.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/user/UserData.h"
#include "app/view/component/user/UserLogin.h"
#include "app/view/component/user/UserRegister.h"
#include "app/view/component/user/UserShow.h"
#include "app/view/events/UserEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Trackable.h"
#include "platform/display/FrameClip.h"
#include "platform/io/Files.h"
#include "platform/text/TextField.h"
#include "support/WaitFor.h"
#include "support/fake_server/FileServer.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using app::FileBrow;
using app::GlobalFile;
using app::GlobalSet;
using app::User;

namespace {

// The drawer over the home page, the tip bar already on the stage, the servers on loopback.
class FileBrowTest : public PageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        GlobalFile::getInstance().cacheFile().readCache();
        tipBar = stage().addChild(platform::make<phone::PhTipBar>());
        phone::PhoneUI::setTipBar(tipBar);
    }
    void TearDown() override { GlobalSet::getInstance().listModeWin.reset(); }

    // Note files in the folder, then nothing open, as at a start.
    static void notesOnDisk(const QStringList& names)
    {
        GlobalFile& file = GlobalFile::getInstance();
        for (const QString& name : names)
            file.newFile(name);
        file.setCurrentFile(nullptr);
    }
    void start()
    {
        drawer = platform::make<FileBrow>();
        home->addChild(drawer);
        ASSERT_TRUE(waitFor([] { return !GlobalFile::getInstance().isOpening(); }));
        advance(50);
    }
    template <class T = platform::DisplayObject> std::shared_ptr<T> bar(const QString& name) const
    {
        return std::dynamic_pointer_cast<T>(drawer->synchroGorud()->getChildByName(name));
    }
    QString barText() const { return bar<platform::TextField>("synDate")->text(); }
    QString fileMsg() const
    {
        return std::dynamic_pointer_cast<platform::TextField>(drawer->mainGorud()->getChildByName("fileMsg"))->text();
    }
    void tapBar(const QString& name)
    {
        tapOn(*bar(name));
        advance(700);
    }
    void open()
    {
        tapBar("upTag");
        ASSERT_EQ(drawer->y(), 0);
    }
    double collapsedY() const { return phone::PhoneInfo::getInstance().scrHeight - double(drawer->minHei()); }
    static void logIn(const QString& usernum = "10001")
    {
        auto ud = std::make_shared<app::UserData>(usernum);
        ud->usernum = usernum;
        ud->name = QStringLiteral("小林");
        User::getInstance().setUserData(ud);
    }
    // List mode's freeze switch, counting its calls.
    void fakeListMode()
    {
        GlobalSet::ListModeHook hook;
        hook.freeze = {&m_owner, [this](GlobalSet::IsLock lock) { freezes += lock == GlobalSet::IsLock::Yes; }};
        hook.openLock = {&m_owner, [this] { ++releases; }};
        GlobalSet::getInstance().listModeWin = hook;
    }

    LoopbackServers m_servers;
    FileServer m_files{m_servers.server};
    std::shared_ptr<phone::PhTipBar> tipBar;
    std::shared_ptr<FileBrow> drawer;
    platform::Trackable m_owner;
    int freezes = 0;
    int releases = 0;
};

} // namespace

TEST_F(FileBrowTest, TheStartOpensTheLastFileWithTheTipBarAlreadyShowing)
{
    struct Case
    {
        const char* name;
        QStringList onDisk;
        QString remembered;
        QString opened;
        QString tip;
    };
    const std::vector<Case> cases = {
        {"nothing remembered: a new file", {}, {}, "新建日程", {}},
        {"the remembered file", {"甲", "乙"}, "乙.qxf", "乙", {}},
        {"remembered file gone: the folder's first", {"乙", "甲"}, "丙.qxf", "乙", GlobalFile::MISSING_TIP},
        {"remembered file gone, folder empty: a new file", {}, "丙.qxf", "新建日程", GlobalFile::MISSING_TIP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(docs.path() + "/QxFile").removeRecursively();
        notesOnDisk(c.onDisk);
        GlobalFile::getInstance().cacheFile().setCurrentFile(c.remembered);
        start();
        ASSERT_TRUE(GlobalFile::getInstance().currentFile());
        EXPECT_EQ(GlobalFile::getInstance().currentFile()->fileName(), c.opened);
        EXPECT_EQ(tipBar->tip(), c.tip);
        EXPECT_EQ(drawer->minHei(), 70u);
        EXPECT_EQ(GlobalSet::getInstance().bottomHei, 70u);
        EXPECT_EQ(drawer->y(), collapsedY());
        EXPECT_EQ(drawer->mainGorud()->y(), 70);
        EXPECT_FALSE(bar<platform::FrameClip>("synTag")->isPlaying());
        EXPECT_EQ(barText(), FileBrow::NEVER_SYNCED);
        home->removeChild(*drawer);
        drawer.reset();
        advance(6000);
    }
}
