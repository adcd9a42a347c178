/*
 * Runs the file drawer on the home page against servers on loopback, from the choice of the file
 * at start through gliding, sync and login to the layout at both screen sizes. A test prepares the
 * disk, the cache or the user, calls start to make the drawer and wait for its file, and calls
 * open when it needs the lower panel. The drawer shares its state with the GlobalFile, GlobalSet,
 * User and PhoneUI singletons. Tests that make several drawers therefore remove each one and let
 * the clock run on before making the next.
 */
#include "app/view/component/FileBrow.h"

#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/help/HelpImg.h"
#include "app/view/component/part/FileItem.h"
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
#include <cmath>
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
        // The drawer's start goes by the remembered file, so the cache is read before a drawer
        // exists.
        GlobalFile::getInstance().cacheFile().readCache();
        // The bar is there before the drawer, because opening the last file can already raise a
        // tip.
        tipBar = stage().addChild(platform::make<phone::PhTipBar>());
        phone::PhoneUI::setTipBar(tipBar);
    }
    void TearDown() override
    {
        // Glides and tips under way hold their targets until they end.
        advance(6000);
        // The hook set by fakeListMode captures this fixture, and GlobalSet outlives it, so the
        // hook is removed before the fixture goes.
        GlobalSet::getInstance().listModeWin.reset();
    }

    // Note files in the folder, then nothing open, as at a start.
    static void notesOnDisk(const QStringList& names)
    {
        GlobalFile& file = GlobalFile::getInstance();
        // Names come without the suffix here, while the cache remembers them with it: the file
        // made as 乙 is remembered as 乙.qxf.
        for (const QString& name : names)
            file.newFile(name);
        file.setCurrentFile(nullptr);
    }
    // Making the drawer and adding it to the page sets off the opening of the last file, which may
    // still be under way when addChild returns, hence the wait. A failed ASSERT leaves start
    // alone, so callers wrap the call when they must not go on.
    void start()
    {
        drawer = platform::make<FileBrow>();
        home->addChild(drawer);
        ASSERT_TRUE(waitFor([] { return !GlobalFile::getInstance().isOpening(); }));
        advance(50);
    }
    // The cast gives null when the child is missing or is no T. Callers use the result unchecked,
    // so name and type have to match.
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
        // Long enough for the drawer's glide to end, so that its position can be compared exactly.
        advance(700);
    }
    // The arrow toggles, so the drawer has to be collapsed on entry; an open one would collapse
    // and fail the check on y.
    void open()
    {
        tapBar("upTag");
        ASSERT_EQ(drawer->y(), 0);
    }
    // Collapsed, the drawer shows just its top minHei pixels: on a screen 800 high, 70 of them put
    // it at y 730. The cast takes minHei out of unsigned arithmetic.
    double collapsedY() const { return phone::PhoneInfo::getInstance().scrHeight - double(drawer->minHei()); }
    // Stores the user's data without dispatching UserEvent::INTO. A test that wants the account
    // area of a drawer on show to follow dispatches the event itself.
    static void logIn(const QString& usernum = "10001")
    {
        auto ud = std::make_shared<app::UserData>(usernum);
        ud->usernum = usernum;
        ud->name = QStringLiteral("小林");
        User::getInstance().setUserData(ud);
    }
    // List mode's freeze switch: whether list mode is held frozen under a lock.
    void fakeListMode()
    {
        GlobalSet::ListModeHook hook;
        // held records whether the freeze came with a lock, not the freeze itself: a freeze with
        // any value but Yes leaves it false.
        hook.freeze = {&m_owner, [this](GlobalSet::IsLock lock) { held = lock == GlobalSet::IsLock::Yes; }};
        hook.openLock = {&m_owner, [this] { held = false; }};
        GlobalSet::getInstance().listModeWin = hook;
    }

    // Has to stay above m_files, which is built on this object's server.
    LoopbackServers m_servers;
    FileServer m_files{m_servers.server};
    std::shared_ptr<phone::PhTipBar> tipBar;
    std::shared_ptr<FileBrow> drawer;
    platform::Trackable m_owner;
    bool held = false;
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
    // Just the two cases whose remembered file is gone expect a tip. Whether the folder's first
    // file or a new one is opened then depends on what the folder holds.
    const std::vector<Case> cases = {
        {"nothing remembered: a new file", {}, {}, "新建日程", {}},
        {"the remembered file", {"甲", "乙"}, "乙.qxf", "乙", {}},
        {"remembered file gone: the folder's first", {"乙", "甲"}, "丙.qxf", "乙", GlobalFile::MISSING_TIP},
        {"remembered file gone, folder empty: a new file", {}, "丙.qxf", "新建日程", GlobalFile::MISSING_TIP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the case before would change which one is opened.
        QDir(docs.path() + "/QxFile").removeRecursively();
        notesOnDisk(c.onDisk);
        // Set after the files are made, so that it overrides anything their making left in the
        // cache.
        GlobalFile::getInstance().cacheFile().setCurrentFile(c.remembered);
        start();
        ASSERT_TRUE(GlobalFile::getInstance().currentFile());
        EXPECT_EQ(GlobalFile::getInstance().currentFile()->fileName(), c.opened);
        EXPECT_EQ(tipBar->tip(), c.tip);
        EXPECT_EQ(drawer->minHei(), 70u);
        EXPECT_EQ(GlobalSet::getInstance().bottomHei, 70u);
        EXPECT_EQ(drawer->y(), collapsedY());
        // The lower panel hangs exactly minHei below the drawer's top, so while the drawer is
        // collapsed the panel begins at the screen's lower edge.
        EXPECT_EQ(drawer->mainGorud()->y(), 70);
        EXPECT_FALSE(bar<platform::FrameClip>("synTag")->isPlaying());
        EXPECT_EQ(barText(), FileBrow::NEVER_SYNCED);
        home->removeChild(*drawer);
        drawer.reset();
        // Glides and tips of this case end here and let go of their targets before the next drawer
        // is made.
        advance(6000);
    }
}

TEST_F(FileBrowTest, TheArrowOpensAndCollapsesAndListModeIsHeldMeanwhile)
{
    struct Step
    {
        const char* name;
        std::function<void()> act;
        bool open;
        double rotation;
        bool held;
    };
    // In place before the drawer starts, so that the first tap already finds the hook.
    fakeListMode();
    ASSERT_NO_FATAL_FAILURE(start());
    // All steps act on one drawer and begin where the step before left it, so their order matters:
    // the second tap on the arrow collapses because the first one opened.
    const std::vector<Step> steps = {
        {"arrow on the collapsed drawer opens it", [this] { tapBar("upTag"); }, true, 180, true},
        {"arrow again collapses it", [this] { tapBar("upTag"); }, false, 0, false},
        // Logged out, the sync button opens the drawer without holding list mode.
        {"sync button logged out opens it", [this] { tapBar("synchro"); }, true, 180, false},
        {"sync button on the open drawer leaves it open", [this] { tapBar("synchro"); }, true, 180, false},
        {"collapsing releases list mode all the same", [this] { tapBar("upTag"); }, false, 0, false},
        {"a drag up opens it and holds list mode",
         [this] {
             // The drag starts 30 below the collapsed top, inside the 70-pixel bar. For the drag
             // down the open drawer is at y 0, so the same spot on the bar is at y 30.
             drag({100, collapsedY() + 30}, {100, 200}, 300);
             advance(700);
         },
         true, 180, true},
        {"a drag down collapses it",
         [this] {
             drag({100, 30}, {100, 700}, 300);
             advance(700);
         },
         false, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(drawer->isShow, s.open);
        EXPECT_EQ(drawer->y(), s.open ? 0 : collapsedY());
        EXPECT_EQ(bar("upTag")->rotation(), s.rotation);
        EXPECT_EQ(held, s.held);
    }
    // The taps on the sync button while logged out raised the login tip but started no sync, so
    // the stored date and the bar's text are as they were at the start.
    EXPECT_TRUE(tips().contains(FileBrow::LOGIN_FIRST_TIP)) << tips().join('|').toStdString();
    EXPECT_TRUE(GlobalFile::getInstance().cacheFile().synDate().isEmpty());
    EXPECT_EQ(barText(), FileBrow::NEVER_SYNCED);
}

TEST_F(FileBrowTest, TheSyncButtonStartsTheSyncAndTheBarShowsItsStoredStart)
{
    struct Case
    {
        const char* name;
        FakeServer::Fault fault;
        QString tip;
    };
    const std::vector<Case> cases = {
        {"the sync ends well", FakeServer::Fault::None, FileBrow::SYNC_DONE_TIP},
        {"the server fails", FakeServer::Fault::ServerError, FileBrow::SYNC_FAILED_TIP},
    };
    logIn();
    ASSERT_NO_FATAL_FAILURE(start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set after start, so the opening of the drawer has run without the fault and the sync
        // meets it.
        m_servers.server.setFault(c.fault);
        // tapOn and not tapBar, which would advance the clock by 700 ms: the state just after the
        // tap is what the next lines read.
        tapOn(*bar("synchro"));
        // The start time is in the cache as soon as the tap returns, before the sync has ended.
        const QString stored = GlobalFile::getInstance().cacheFile().synDate();
        // Month and day carry no leading zero: 2026-3-7 9点 matches, 2026-03-07 9点 does not.
        EXPECT_TRUE(QRegularExpression("^\\d{4}-[1-9]\\d?-[1-9]\\d? \\d{1,2}点$").match(stored).hasMatch())
            << stored.toStdString();
        EXPECT_EQ(barText(), FileBrow::SYNCING);
        EXPECT_TRUE(bar<platform::FrameClip>("synTag")->isPlaying());
        // Success and failure both end in a tip, so its text marks the moment when the bar can be
        // read again.
        ASSERT_TRUE(waitFor([this, &c] { return tipBar->tip() == c.tip; }));
        EXPECT_FALSE(bar<platform::FrameClip>("synTag")->isPlaying());
        // The stored start, whatever version time the file carries after the sync.
        EXPECT_EQ(barText(), FileBrow::LAST_SYNC + stored);
        // Leaves the drawer idle before the button is tapped again under the next fault.
        settle();
        advance(3000);
    }
    open();
    // The panel shows the same cached start as the bar, here that of the failed sync, which ran
    // last.
    EXPECT_TRUE(fileMsg().contains(QStringLiteral("最近同步时间：") + GlobalFile::getInstance().cacheFile().synDate()))
        << fileMsg().toStdString();
    EXPECT_TRUE(fileMsg().startsWith(QStringLiteral("文件路径：新建日程\n事件总条数：0条\n")));
    EXPECT_TRUE(fileMsg().endsWith(QStringLiteral("文件类型：个人文件")));
}

TEST_F(FileBrowTest, TheAccountAreaFollowsEveryLoginAndLogout)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(drawer->btnRow());
    ASSERT_TRUE(drawer->netList());
    EXPECT_TRUE(drawer->btnRow()->visible());
    // The user panel is made with the first login. From then on it and the button row take turns
    // in the account card.
    EXPECT_FALSE(drawer->userShow());
    settle();
    ASSERT_TRUE(headless().screenshot("file-drawer-logged-out.png"));

    // A login through another screen: only the account's event tells the drawer.
    logIn();
    User::getInstance().dispatchEvent(app::UserEvent(app::UserEvent::INTO));
    ASSERT_TRUE(drawer->userShow());
    EXPECT_TRUE(drawer->userShow()->visible());
    EXPECT_FALSE(drawer->btnRow()->visible());
    EXPECT_EQ(drawer->userShow()->greeting(), QStringLiteral("您好，小林(10001)"));
    const auto bg2 = drawer->mainGorud()->getChildByName("bg2");
    const auto bg3 = drawer->mainGorud()->getChildByName("bg3");
    // The account card fits the user panel and pushes the rest down. A panel 200 high gives a card
    // of 250; the next card starts 10 below it, and the file list 70 below that card's top.
    EXPECT_EQ(bg2->height(), drawer->userShow()->height() + 50);
    EXPECT_EQ(bg3->y(), bg2->y() + bg2->height() + 10);
    EXPECT_EQ(drawer->netList()->y(), bg3->y() + 70);
    settle();
    // The buttons centre their labels a moment after they are sized.
    advance(200);
    ASSERT_TRUE(headless().screenshot("file-drawer-logged-in.png"));

    // No event is dispatched by hand here: exit itself makes the drawer change over, and the user
    // panel is hidden, not dropped.
    User::getInstance().exit();
    EXPECT_FALSE(drawer->userShow()->visible());
    EXPECT_TRUE(drawer->btnRow()->visible());
}

TEST_F(FileBrowTest, AtEitherScreenSizeTheLowerPanelGrowsAndEachPartStaysInItsCard)
{
    // The copy belongs to 10001, the user number logIn uses by default, so the list has a tile to
    // show after the login.
    FileServer::Copy copy;
    copy.version = "1";
    copy.fileName = QStringLiteral("工作计划.qxf");
    copy.admin = "10001";
    m_files.put("1", copy);
    for (const ScreenSize& c : kBothScreens) {
        SCOPED_TRACE(c.name());
        // The size is set before start makes a new drawer, which is thus laid out for that size
        // from the beginning.
        useScreen(c);
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(open());
        const auto main = drawer->mainGorud();
        const auto browBtns = std::dynamic_pointer_cast<platform::Container>(main->getChildByName("browBtns"));
        // Bounds are measured anew at each call, in stage coordinates. The login grows bg2 and
        // moves bg3, so a rectangle kept from before it would be out of date.
        const auto card = [&](const char* name) { return main->getChildByName(name)->getBounds(&stage()); };
        const auto box = [&](const platform::DisplayObject& part) { return part.getBounds(&stage()); };
        const auto field = [&](const platform::Container& parent, const char* name) {
            return std::dynamic_pointer_cast<platform::TextField>(parent.getChildByName(name));
        };
        // Font sizes are rounded up to whole numbers: a scale of 1.5 would turn 25 into 37.5 and
        // then 38.
        const auto scaledSize = [&](double size) { return std::ceil(size * c.scale); };
        // Its text whole, and inside its 2-px gutters in the card.
        const auto textIn = [&](const platform::TextField& text, const QRectF& within, double size) {
            EXPECT_EQ(text.defaultTextFormat().size, scaledSize(size)) << text.name().toStdString();
            EXPECT_TRUE(within.contains(box(text).adjusted(2, 2, -2, -2))) << text.name().toStdString();
            EXPECT_LE(text.textWidth(), text.width()) << text.name().toStdString();
            EXPECT_LE(text.textHeight(), text.height()) << text.name().toStdString();
        };
        // Rectangles that merely share an edge count as apart, since QRectF::intersects asks for a
        // common area.
        const auto apart = [](const QRectF& a, const QRectF& b) { return !a.intersects(b); };

        // The 480 layout, grown down the panel; across, the cards span the screen less 20.
        const double top = drawer->y() + main->y();
        // Distances are taken from the panel's top, so they are the 480 layout's numbers times the
        // scale: at a scale of 2, bg1 starts at 20, bg2 is 300 high and bg3 starts at 640.
        EXPECT_DOUBLE_EQ(card("bg1").top() - top, 10 * c.scale);
        EXPECT_DOUBLE_EQ(card("bg2").height(), 150 * c.scale);
        EXPECT_DOUBLE_EQ(card("bg3").top() - top, 320 * c.scale);
        EXPECT_TRUE(apart(card("bg1"), card("bg2")) && apart(card("bg2"), card("bg3")));
        textIn(*field(*main, "fileMsg"), card("bg1"), 18);
        EXPECT_DOUBLE_EQ(drawer->btnRow()->height(), 100 * c.scale);
        EXPECT_TRUE(card("bg2").contains(box(*drawer->btnRow())));
        const auto renew = browBtns->getChildByName("renewBtn");
        EXPECT_DOUBLE_EQ(renew->scaleY(), c.scale);
        EXPECT_TRUE(card("bg3").contains(box(*renew)));
        EXPECT_TRUE(apart(box(*field(*browBtns, "fileTitle")), box(*renew)));
        textIn(*field(*browBtns, "fileTitle"), card("bg3"), 20);

        // Logged in: the panel in the grown account card, the server's file as a grown tile below.
        logIn();
        User::getInstance().dispatchEvent(app::UserEvent(app::UserEvent::INTO));
        // The list comes from the server, so the tile appears some time after the event;
        // getChildAt(0) below relies on it being there.
        ASSERT_TRUE(waitFor([&] { return drawer->netList()->content()->numChildren() > 0; }));
        settle();
        advance(200);
        EXPECT_TRUE(card("bg2").contains(box(*drawer->userShow())));
        EXPECT_TRUE(apart(card("bg2"), card("bg3")));
        const auto tile = std::dynamic_pointer_cast<app::FileItem>(drawer->netList()->content()->getChildAt(0));
        ASSERT_TRUE(tile);
        EXPECT_DOUBLE_EQ(tile->wid, 128 * c.scale);
        EXPECT_DOUBLE_EQ(tile->x(), 20 * c.scale);
        EXPECT_TRUE(card("bg3").contains(QRectF(box(*tile).topLeft(), QSizeF(tile->wid, tile->wid))));
        EXPECT_TRUE(apart(box(*tile), box(*field(*browBtns, "fileTitle"))));
        textIn(*tile->label(), card("bg3"), 25);
        // Checked a second time because the login has moved bg3 and the title with it.
        textIn(*field(*browBtns, "fileTitle"), card("bg3"), 20);
        textIn(*field(*main, "fileMsg"), card("bg1"), 18);
        // Separate names keep the second screen's picture from replacing the first one's.
        if (c.scale > 1) {
            ASSERT_TRUE(headless().screenshot("file-drawer-files-1080x1920.png"));
        } else {
            ASSERT_TRUE(headless().screenshot("file-drawer-files.png"));
        }

        // The next size begins logged out again, as its first checks expect the button row in bg2.
        User::getInstance().exit();
        home->removeChild(*drawer);
        advance(1000);
    }
}

TEST_F(FileBrowTest, TheLoginWindowOpensOnTheFormTheRowChose)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Before the first stop there is no row: the login form.
    drawer->userLogin();
    const auto box = drawer->userBox();
    ASSERT_TRUE(box);
    // The drawer and User hold the same box, not one each.
    EXPECT_EQ(User::getInstance().userBox(), box);
    ASSERT_TRUE(box->login());
    EXPECT_TRUE(box->login()->visible());
    // The box is closed and given time to go before the drawer underneath is tapped.
    box->removeActive(true);
    advance(700);

    ASSERT_NO_FATAL_FAILURE(open());
    struct Case
    {
        const char* button;
        bool loginForm;
    };
    // btn1 comes first because the box was last on the login form. The two taps thus change the
    // form in both directions on the same box.
    for (const Case& c : std::vector<Case>{{"btn1", false}, {"btn0", true}}) {
        SCOPED_TRACE(c.button);
        tapOn(*drawer->btnRow()->getChildByName(c.button));
        advance(700);
        EXPECT_EQ(drawer->userBox(), box) << "made once, shown again";
        EXPECT_TRUE(box->isShown());
        // A form that has not been made yet is null and counts as hidden.
        EXPECT_EQ(box->login() && box->login()->visible(), c.loginForm);
        EXPECT_EQ(box->registerForm() && box->registerForm()->visible(), !c.loginForm);
        box->removeActive(true);
        advance(700);
    }
}

TEST_F(FileBrowTest, TheRefreshButtonAsksForTheServerFilesOnlyWithAUser)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(open());
    settle();
    // Counts over the server's whole request log at each call, so the results are running totals;
    // requests for other paths add 0.
    const auto listRequests = [this] {
        size_t n = 0;
        for (const FakeRequest& request : m_servers.server.requests())
            n += request.path.endsWith("asp/userfile.asp");
        return n;
    };
    const auto renew = std::dynamic_pointer_cast<platform::Container>(
        drawer->mainGorud()->getChildByName("browBtns"))->getChildByName("renewBtn");
    tapOn(*renew);
    EXPECT_EQ(tipBar->tip(), FileBrow::LIST_LOGIN_TIP);
    EXPECT_EQ(listRequests(), 0u);

    // No login event is dispatched, so the drawer is not told of the user, and the single request
    // counted below comes from the second tap.
    logIn();
    tapOn(*renew);
    settle();
    EXPECT_EQ(listRequests(), 1u);
}

TEST_F(FileBrowTest, TheHelpTagShowsTheSyncHelpPicture)
{
    ASSERT_NO_FATAL_FAILURE(start());
    tapBar("helpTag");
    // The help picture opens as a page of the history. The cast gives null if another kind of page
    // is current.
    const auto help = std::dynamic_pointer_cast<app::HelpImg>(history().currentPage());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->stage(), &stage());
}
