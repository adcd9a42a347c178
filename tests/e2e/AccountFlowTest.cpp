#include "app/ApplicationFacade.h"
#include "app/view/GridMediator.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/component/help/FirstView.h"
#include "app/view/component/part/FileItem.h"
#include "app/view/component/part/NetFileList.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/user/UserLogin.h"
#include "app/view/component/user/UserRegister.h"
#include "app/view/component/user/UserShow.h"
#include "app/view/component/win/SynItemCode.h"
#include "calendar/graphics/NoteBar.h"
#include "driver/AppStage.h"
#include "e2e/SyncFixture.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhListGrid.h"
#include "platform/core/Date.h"
#include "platform/display/StateButton.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"

#include <set>

using app::CheckUpdateEvent;
using app::FileBrow;
using app::GlobalFile;
using platform::Container;
using platform::DisplayObject;

namespace {

const QString kPassword = QStringLiteral("春天&pw=1");

// On days of their own, so that every bar shows on the month.
const std::vector<NoteSpec> kHere = {
    {"1", "买菜", {}, 1, 3}, {"2", "开会", "三楼", 1, 11}, {"3", "只在本地", {}, 1, 18}};
const std::vector<NoteSpec> kThere = {
    {"1", "买菜", {}, 1, 3}, {"2", "开会", "三楼 302 室", 1, 11}, {"4", "只在云端", {}, 1, 25}};

// The whole app as the driver starts it, with the makers' servers on loopback, driven by touches and
// typing on what the stage shows.
class AccountFlowTest : public SyncFixture
{
protected:
    // The user number: the server keeps the files under it.
    static inline const QString kUser = USER;

    void SetUp() override
    {
        m_world = std::make_unique<World>();
        m_account = std::make_unique<AccountServer>(server());
        AccountServer::Account account;
        account.usernum = kUser;
        account.pw = kPassword;
        account.forumId = account.bbsid = QStringLiteral("501");
        account.id = QStringLiteral("70");
        account.name = QStringLiteral("小明");
        m_account->addAccount(account);
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        platform::Folders::setDocumentsFolder(m_world->docs.path());
        platform::Folders::setStorageFolder(m_world->storage.path());
        platform::CredentialStore::setInstance(std::make_unique<platform::MemoryCredentialStore>());
        // A day in the month of the notes, so that the month on show holds them; local time, as the
        // test's time zone has it.
        platform::Clock::setWallTime(platform::Date(2014, 2, 9, 10, 30).time());
    }
    void TearDown() override
    {
        if (m_headless)
            quit();
        m_account.reset();
        SyncFixture::TearDown();
    }

    // As a run before this one left it: the note file in the note folder, and remembered as open.
    void earlierRun(const QByteArray& plain)
    {
        ASSERT_TRUE(platform::Files::writeAtomic(notePath(NAME), app::DataEncrypt().fileInsert(plain),
                                                 platform::ParentFolders::Create));
        app::CacheActive& record = GlobalFile::getInstance().cacheFile();
        record.readCache();
        record.setCurrentFile(NAME);
    }

    // The app quit, its process gone: only the folders stay.
    void quit()
    {
        m_endListeners.clear();
        m_headless->advance(6000);
        m_headless->stage().removeChildren();
        m_headless.reset();
    }
    // A new process of the app on the loopback servers, up to the first-run intro.
    void start()
    {
        resetApp();
        app::NetPath::setBuiltIn(loopbackBases(*m_account));
        m_headless = std::make_unique<platform::HeadlessStage>(driver::makeAppStage(), QSize(480, 800));
        m_ends.clear();
        auto& bus = calendar::EventDispatch::getInstance();
        for (const QString& type : {CheckUpdateEvent::CHECK_COMPLETE, CheckUpdateEvent::ERROR})
            m_endListeners.emplace_back(
                bus.on(type, [this](platform::Event& event) { m_ends.append(event.type()); }));
        settle();
    }
    // Lets the requests under way finish, and the slides and tips that follow them.
    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(m_headless->settle(), std::nullopt);
            m_headless->advance(1000);
        }
    }

    void tapOn(const DisplayObject& target)
    {
        const QPointF centre = target.getBounds(&m_headless->stage()).center();
        m_headless->tap(centre.x(), centre.y());
        m_headless->advance(1000);
    }
    static bool shown(const DisplayObject& object)
    {
        if (!object.stage())
            return false;
        for (const DisplayObject* at = &object; at; at = at->parent())
            if (!at->visible())
                return false;
        return true;
    }
    // Every shown object of that type, bottom to top.
    template <class T> std::vector<std::shared_ptr<T>> allShown() const
    {
        std::vector<std::shared_ptr<T>> found;
        collect(m_headless->stage(), found);
        return found;
    }
    template <class T> static void collect(const Container& parent, std::vector<std::shared_ptr<T>>& found)
    {
        for (const auto& child : parent.children()) {
            if (!child->visible())
                continue;
            if (auto match = std::dynamic_pointer_cast<T>(child))
                found.push_back(match);
            if (const auto inner = std::dynamic_pointer_cast<Container>(child))
                collect(*inner, found);
        }
    }
    template <class T> std::shared_ptr<T> topShown() const
    {
        const auto found = allShown<T>();
        return found.empty() ? nullptr : found.back();
    }
    // The topmost shown object of that name.
    std::shared_ptr<DisplayObject> named(const QString& name) const
    {
        std::shared_ptr<DisplayObject> last;
        for (const auto& object : allShown<DisplayObject>())
            if (object->name() == name)
                last = object;
        return last;
    }
    // Taps the button of that label in the topmost shown button row that has one.
    void tapButton(const QString& label)
    {
        const auto rows = allShown<phone::ButtonGroud>();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            const platform::Value& records = (*row)->btnData();
            for (int i = 0; i < records.length(); ++i) {
                if (records.at(i).get(QStringLiteral("label")).toString() != label)
                    continue;
                const auto button = (*row)->getChildByName(QStringLiteral("btn") + QString::number(i));
                ASSERT_TRUE(button) << qPrintable(label);
                tapOn(*button);
                return;
            }
        }
        FAIL() << "no button " << qPrintable(label) << " on show";
    }

    // Swipes through the first-run intro and taps one part of its start button: "new" or "down".
    void leaveIntro(const QString& part)
    {
        std::shared_ptr<app::FirstView> intro = topShown<app::FirstView>();
        ASSERT_TRUE(intro);
        for (int i = 0; i < app::FirstView::PICTURES && intro->pager(); ++i) {
            m_headless->swipe({400, 400}, {80, 400}, 300);
            m_headless->advance(1000);
        }
        const auto button = std::dynamic_pointer_cast<Container>(named(app::FirstView::START_BTN));
        const auto chosen = button ? button->getChildByName(part) : nullptr;
        ASSERT_TRUE(chosen) << "the swipes reach the start page";
        tapOn(*chosen);
        m_headless->advance(1000);
        ASSERT_FALSE(topShown<app::FirstView>());
    }
    // The intro left for a new file, whose screen is then cancelled.
    void leaveIntroForHome()
    {
        ASSERT_NO_FATAL_FAILURE(leaveIntro(QStringLiteral("new")));
        ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("取消")));
    }

    // Taps a row of the form on show in the login window and types at its end.
    void typeInto(int row, const QString& text)
    {
        const auto form = topShown<app::UserForm>();
        ASSERT_TRUE(form) << "a login window is on show";
        tapOn(*form->list()->setToItem(row));
        m_headless->typeText(text);
    }
    void logInAs(const QString& pw)
    {
        ASSERT_NO_FATAL_FAILURE(typeInto(0, kUser));
        ASSERT_NO_FATAL_FAILURE(typeInto(1, pw));
        ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("登陆")));
        settle();
    }
    // The first run's intro taken to the drawer's login, and the user logged in there.
    void logInFromIntro()
    {
        ASSERT_NO_FATAL_FAILURE(leaveIntro(app::FirstView::LOGIN_PART));
        ASSERT_NO_FATAL_FAILURE(logInAs(kPassword));
        ASSERT_TRUE(app::User::getInstance().isInto());
    }

    // The colour drawn at a point of the object, as the screen shows it now.
    QColor colourAt(const DisplayObject& object, QPointF local) const
    {
        return m_headless->image().pixelColor(object.localToGlobal(local).toPoint());
    }

    std::shared_ptr<FileBrow> drawer() const
    {
        const auto home = GlobalFile::getInstance().homePage();
        return home ? home->fileBrow : nullptr;
    }
    void tapDrawerBar(const QString& part) { tapOn(*drawer()->synchroGorud()->getChildByName(part)); }
    // The drawer opened or collapsed by its arrow.
    void toggleDrawer(bool open)
    {
        tapDrawerBar(QStringLiteral("upTag"));
        ASSERT_EQ(drawer()->isShow, open);
    }
    void openMenuAndTap(const QString& entry)
    {
        tapOn(*named(QStringLiteral("menuBtn")));
        const auto item = named(entry);
        ASSERT_TRUE(item) << "the menu lists " << qPrintable(entry);
        tapOn(*item);
    }

    // The first object of that name under the parent, at any depth.
    static std::shared_ptr<DisplayObject> findIn(const Container& parent, const QString& name)
    {
        for (const auto& child : parent.children()) {
            if (child->name() == name)
                return child;
            if (const auto inner = std::dynamic_pointer_cast<Container>(child))
                if (auto found = findIn(*inner, name))
                    return found;
        }
        return nullptr;
    }
    static QString textIn(const Container& parent, const QString& name)
    {
        const auto field = std::dynamic_pointer_cast<platform::TextField>(findIn(parent, name));
        return field ? field->text() : QStringLiteral("(none)");
    }
    QString syncBarText() const { return textIn(*drawer()->synchroGorud(), QStringLiteral("synDate")); }
    // The open file's name in the top bar.
    QString fileTitle() const
    {
        const auto bar = topShown<app::TopBar>();
        return bar ? textIn(*bar, QStringLiteral("title")) : QStringLiteral("(no top bar)");
    }
    // The note titles on the month grid's bars.
    std::set<QString> gridTitles() const
    {
        const auto grid = std::dynamic_pointer_cast<app::GridMediator>(
            app::ApplicationFacade::getInstance().retrieveMediator(app::GridMediator::NAME));
        std::vector<std::shared_ptr<calendar::NoteBar>> bars;
        collect(*grid->noteShow(), bars);
        std::set<QString> titles;
        for (const auto& bar : bars)
            if (!bar->isMore())
                titles.insert(bar->title());
        return titles;
    }
    static std::set<QString> titlesOf(const std::vector<NoteSpec>& notes)
    {
        std::set<QString> titles;
        for (const NoteSpec& note : notes)
            titles.insert(note.title);
        return titles;
    }
    std::vector<std::shared_ptr<app::FileItem>> tiles() const
    {
        std::vector<std::shared_ptr<app::FileItem>> found;
        if (const auto& strip = drawer()->netList(); strip && strip->content())
            collect(*strip->content(), found);
        return found;
    }
    QString stripTitle() const { return textIn(*drawer()->mainGorud(), QStringLiteral("fileTitle")); }

    std::unique_ptr<AccountServer> m_account;
    std::unique_ptr<platform::HeadlessStage> m_headless;
};

} // namespace

TEST_F(AccountFlowTest, LoginFromTheMenuShowsTheUserAndTheServerFiles)
{
    putServer(kThere, version(6));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(leaveIntroForHome());
    // Looked at logged out first: the account area and the strip are built then, and must follow the
    // login made elsewhere.
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));
    ASSERT_TRUE(drawer()->btnRow() && shown(*drawer()->btnRow()));
    EXPECT_EQ(stripTitle(), app::NetFileList::LOGGED_OUT_TITLE);
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(false));
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(QStringLiteral("userInto")));

    // A wrong password: the server's answer, and the window stays for another try.
    ASSERT_NO_FATAL_FAILURE(logInAs(QStringLiteral("春天")));
    EXPECT_TRUE(tips().contains(QStringLiteral("用户名或密码错误,登陆失败!")))
        << qPrintable(tips().join('|'));
    EXPECT_FALSE(app::User::getInstance().isInto());
    const auto window = topShown<app::UserBox>();
    ASSERT_TRUE(window && window->isShown());
    EXPECT_EQ(window->title(), app::UserBox::LOGIN_TITLE);

    // The fields keep what was typed: the password is completed and sent again.
    ASSERT_NO_FATAL_FAILURE(typeInto(1, kPassword.mid(2)));
    ASSERT_EQ(topShown<app::UserLogin>()->rowText(1), kPassword);
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("登陆")));
    settle();
    EXPECT_TRUE(tips().contains(QStringLiteral("登陆成功！")));
    ASSERT_TRUE(app::User::getInstance().isInto());
    EXPECT_FALSE(topShown<app::UserBox>()) << "the window closes";

    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));
    settle();
    const auto& panel = drawer()->userShow();
    ASSERT_TRUE(panel && shown(*panel));
    EXPECT_EQ(textIn(*panel, QStringLiteral("userName")),
              QStringLiteral("您好，小明(") + kUser + QLatin1Char(')'));
    EXPECT_FALSE(drawer()->btnRow() && shown(*drawer()->btnRow()));
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_EQ(tiles()[0]->netData.file, NAME);
    EXPECT_EQ(stripTitle(), QStringLiteral("共有1个同步文件"));
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("account-login-e2e.png")));

    // A file the other phone uploads meanwhile comes with the refresh button, which still shows under
    // the finger that lifted from it.
    putServer(kThere, version(1), QStringLiteral("20140308101010"), QStringLiteral("家庭.qxf"));
    const auto renew = findIn(*drawer()->mainGorud(), QStringLiteral("renewBtn"));
    tapOn(*renew);
    settle();
    EXPECT_EQ(tiles().size(), 2u);
    EXPECT_EQ(stripTitle(), QStringLiteral("共有2个同步文件"));
    EXPECT_EQ(colourAt(*renew, {6, 22}).name(), QStringLiteral("#f7f5f0"));

    // The next start remembers the user, without asking the server.
    quit();
    server().clearRequests();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_FALSE(topShown<app::FirstView>());
    ASSERT_TRUE(app::User::getInstance().isInto());
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));
    settle();
    EXPECT_TRUE(drawer()->userShow() && shown(*drawer()->userShow()));
    EXPECT_EQ(tiles().size(), 2u);
    for (const FakeRequest& request : server().requests())
        EXPECT_FALSE(request.path.contains(QStringLiteral("intoUser"))) << qPrintable(request.path);
}

// The notebook changed here since the last sync, and on the server by the other phone.
class AccountConflictTest : public AccountFlowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AccountFlowTest::SetUp());
        putServer(kThere, version(6));
        ASSERT_NO_FATAL_FAILURE(earlierRun(archive(kHere, version(7), share(version(5)))));
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(logInFromIntro());
        ASSERT_EQ(fileTitle(), NAME);
        ASSERT_EQ(gridTitles(), titlesOf(kHere));
        ASSERT_EQ(syncBarText(), FileBrow::NEVER_SYNCED);

        ASSERT_NO_FATAL_FAILURE(tapDrawerBar(QStringLiteral("synchro")));
        settle();
        // The finger lifted on the button, which still shows beside its mark, under the question's
        // shade as the bar beside it.
        const auto& bar = *drawer()->synchroGorud();
        EXPECT_NE(colourAt(bar, {15, 35}).name(), colourAt(bar, {6, 35}).name());
        ASSERT_TRUE(alertShown());
        ASSERT_EQ(alertTip(), QStringLiteral("版本冲突，请选择需要保留的版本"));
        EXPECT_EQ(syncBarText(), FileBrow::SYNCING);
        server().clearRequests();
    }
    // After the question was answered: the sync's end, told on the drawer.
    void expectSynced()
    {
        ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
        settle();
        EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
        EXPECT_TRUE(tips().contains(FileBrow::SYNC_DONE_TIP)) << qPrintable(tips().join('|'));
        EXPECT_EQ(syncBarText(), FileBrow::LAST_SYNC + QStringLiteral("2014-3-9 10点"));
    }
    // These notes and no others on the grid, in the model, in the file here and on the server.
    void expectEverywhere(const std::vector<NoteSpec>& notes)
    {
        const NoteTexts texts = textsOfArchive(archive(notes, {}, {}));
        EXPECT_EQ(gridTitles(), titlesOf(notes));
        EXPECT_EQ(modelNotes(), texts);
        EXPECT_EQ(textsOfArchive(onDisk()), texts);
        EXPECT_EQ(serverNotes(), texts);
    }
};

TEST_F(AccountConflictTest, KeepThisPhonesNotes)
{
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("sync-conflict-question-e2e.png")));
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("保留本地")));
    ASSERT_NO_FATAL_FAILURE(expectSynced());
    expectEverywhere(kHere);
    EXPECT_FALSE(downloaded());
}

TEST_F(AccountConflictTest, KeepTheServersNotes)
{
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("保留云端")));
    ASSERT_NO_FATAL_FAILURE(expectSynced());
    expectEverywhere(kThere);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(AccountConflictTest, ByHandNoteByNote)
{
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("手动处理")));
    const auto win = topShown<app::SynReplaceWin>();
    ASSERT_TRUE(win) << "the sync-conflict screen is on show";
    // This phone's note 2 then the server's, this phone's note 3, the server's note 4.
    ASSERT_EQ(win->rows().size(), 4u);
    EXPECT_EQ(win->rows()[2]->xmlObj->id, QStringLiteral("3"));
    // The longer server version of note 2 starts ticked; note 3 is unticked by a tap: it goes.
    EXPECT_TRUE(win->rows()[1]->selected());
    tapOn(*win->rows()[2]);
    EXPECT_FALSE(win->rows()[2]->selected());
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("sync-conflict-e2e.png")));
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("确定")));
    ASSERT_NO_FATAL_FAILURE(expectSynced());
    EXPECT_FALSE(topShown<app::SynReplaceWin>());
    const NoteTexts merged = modelNotes();
    EXPECT_EQ(gridTitles(), (std::set<QString>{"买菜", "开会", "只在云端"}));
    EXPECT_EQ(textsOfArchive(onDisk()), merged);
    EXPECT_EQ(serverNotes(), merged);
    std::multiset<QString> texts;
    for (const auto& [id, text] : merged)
        texts.insert(text);
    EXPECT_EQ(texts, (std::multiset<QString>{"买菜|", "开会|三楼 302 室", "只在云端|"}));
}

TEST_F(AccountConflictTest, BackFromTheHandMergeLeavesBothSidesAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("手动处理")));
    ASSERT_TRUE(topShown<app::SynReplaceWin>());
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("返回")));
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    settle();
    // The back button's own end and the sync's: errors both.
    EXPECT_EQ(m_ends.count(CheckUpdateEvent::ERROR), m_ends.size()) << qPrintable(m_ends.join('|'));
    EXPECT_TRUE(tips().contains(FileBrow::SYNC_FAILED_TIP)) << qPrintable(tips().join('|'));
    EXPECT_FALSE(topShown<app::SynReplaceWin>());
    EXPECT_EQ(gridTitles(), titlesOf(kHere));
    EXPECT_EQ(textsOfArchive(onDisk()), textsOfArchive(archive(kHere, {}, {})));
    EXPECT_EQ(serverNotes(), textsOfArchive(archive(kThere, {}, {})));
    EXPECT_EQ(uploads(), 0);
}

TEST_F(AccountFlowTest, AServerFileOpensByATapAndGoesByALongPress)
{
    // Uploaded by the other phone.
    const QString id = QStringLiteral("20140308101010");
    const QString name = QStringLiteral("家庭.qxf");
    const std::vector<NoteSpec> notes = {{"1", "看牙", "下午", 1, 12}, {"2", "家长会", {}, 1, 20}};
    putServer(notes, version(4), id, name);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(logInFromIntro());
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));
    settle();
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_EQ(tiles()[0]->label()->text(), QStringLiteral("家庭")) << "the name without its extension";

    tapOn(*tiles()[0]);
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    settle();
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(fileTitle(), name);
    EXPECT_EQ(gridTitles(), titlesOf(notes));
    EXPECT_EQ(textsOfArchive(onDisk(name)), serverNotes(id));
    EXPECT_EQ(modelNotes(), serverNotes(id));

    // The other phone adds a note; a second tap asks before the copy here is overwritten.
    std::vector<NoteSpec> more = notes;
    more.push_back({"3", "交水费", {}, 1, 26});
    putServer(more, version(5), id, name);
    m_ends.clear();
    tapOn(*tiles()[0]);
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(alertTip(), QStringLiteral("是否覆盖？"));
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("覆盖")));
    ASSERT_TRUE(waitFor([&] { return !m_ends.isEmpty(); }));
    settle();
    EXPECT_EQ(m_ends, QStringList{CheckUpdateEvent::CHECK_COMPLETE});
    EXPECT_EQ(gridTitles(), titlesOf(more));
    EXPECT_EQ(textsOfArchive(onDisk(name)), serverNotes(id));

    // Held, the tile shows its delete icon; its tap asks first.
    const QPointF centre = tiles()[0]->getBounds(&m_headless->stage()).center();
    m_headless->longPress(centre.x(), centre.y(), 1200);
    m_headless->advance(1000);
    const auto& icon = drawer()->netList()->closeIcon();
    ASSERT_TRUE(icon && shown(*icon));
    EXPECT_TRUE(files().copy(id)) << "the long press downloads nothing and deletes nothing";
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("server-strip-e2e.png")));
    // Cancelled, nothing goes.
    tapOn(*icon);
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("取消")));
    EXPECT_TRUE(files().copy(id));
    ASSERT_TRUE(shown(*icon));
    tapOn(*icon);
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(alertTip(), app::NetFileList::DELETE_TIP);
    EXPECT_EQ(phone::PhAlert::current()->title(), app::NetFileList::DELETE_TITLE);
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("删除")));
    settle();
    EXPECT_FALSE(files().copy(id));
    EXPECT_TRUE(tips().contains(QStringLiteral("删除成功！")));
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(stripTitle(), app::NetFileList::EMPTY_TITLE);
    EXPECT_FALSE(shown(*icon));
    EXPECT_EQ(fileTitle(), name) << "the copy here stays open";
}

TEST_F(AccountFlowTest, LogoutFromTheMenuOrThePanelEmptiesTheAccountAreaAndTheStrip)
{
    putServer(kThere, version(6));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(logInFromIntro());
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));
    settle();
    ASSERT_EQ(tiles().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(false));

    // Logged in, the menu's login asks for the logout first.
    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(QStringLiteral("userInto")));
    EXPECT_TRUE(tips().contains(QStringLiteral("请先退出当前用户：") + kUser));
    EXPECT_FALSE(topShown<app::UserBox>());

    ASSERT_NO_FATAL_FAILURE(openMenuAndTap(QStringLiteral("userOut")));
    settle();
    EXPECT_FALSE(app::User::getInstance().isInto());
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));
    const auto& row = drawer()->btnRow();
    ASSERT_TRUE(row && shown(*row));
    EXPECT_EQ(row->btnData().at(0).get(QStringLiteral("label")).toString(), QStringLiteral("登陆"));
    EXPECT_EQ(row->btnData().at(1).get(QStringLiteral("label")).toString(), QStringLiteral("注册"));
    EXPECT_FALSE(shown(*drawer()->userShow()));
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(stripTitle(), app::NetFileList::LOGGED_OUT_TITLE);

    // The next start has forgotten the login.
    quit();
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_FALSE(app::User::getInstance().isInto());
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));

    // The drawer's own login row opens the login window; logged in there, the strip fills again.
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("登陆")));
    ASSERT_NO_FATAL_FAILURE(logInAs(kPassword));
    ASSERT_TRUE(app::User::getInstance().isInto());
    EXPECT_TRUE(shown(*drawer()->userShow()));
    EXPECT_EQ(tiles().size(), 1u);

    // The panel's own logout does the same.
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("注销")));
    settle();
    EXPECT_FALSE(app::User::getInstance().isInto());
    EXPECT_TRUE(shown(*drawer()->btnRow()));
    EXPECT_FALSE(shown(*drawer()->userShow()));
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(stripTitle(), app::NetFileList::LOGGED_OUT_TITLE);

    // The drawer's window, shown again, offers the last user's name but not the password.
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("登陆")));
    const auto login = topShown<app::UserLogin>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->rowText(0), kUser);
    EXPECT_EQ(login->rowText(1), QString());
}

TEST_F(AccountFlowTest, RegisterFromTheDrawer)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(leaveIntroForHome());
    ASSERT_NO_FATAL_FAILURE(toggleDrawer(true));
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("注册")));
    const auto window = topShown<app::UserBox>();
    ASSERT_TRUE(window && topShown<app::UserRegister>());
    EXPECT_EQ(window->title(), app::UserBox::REGISTER_TITLE);

    const QString number = QStringLiteral("20001");
    const QString pw = QStringLiteral("秋天*1");
    ASSERT_NO_FATAL_FAILURE(typeInto(0, number));
    ASSERT_NO_FATAL_FAILURE(typeInto(1, pw));
    ASSERT_NO_FATAL_FAILURE(typeInto(2, pw.left(2)));
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("注册")));
    EXPECT_TRUE(tips().contains(app::UserRegister::MISMATCH_TIP));
    EXPECT_FALSE(m_account->account(number)) << "nothing is sent";

    ASSERT_NO_FATAL_FAILURE(typeInto(2, pw.mid(2)));
    ASSERT_NO_FATAL_FAILURE(typeInto(3, QStringLiteral("qiu@example.com")));
    ASSERT_NO_FATAL_FAILURE(tapButton(QStringLiteral("注册")));
    settle();
    const auto account = m_account->account(number);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->pw, pw);
    EXPECT_EQ(account->email, QStringLiteral("qiu@example.com"));
    ASSERT_TRUE(app::User::getInstance().isInto());
    EXPECT_FALSE(topShown<app::UserBox>()) << "the window closes";
    const auto& panel = drawer()->userShow();
    ASSERT_TRUE(panel && shown(*panel));
    EXPECT_EQ(textIn(*panel, QStringLiteral("userName")),
              QStringLiteral("您好，佚名(") + number + QLatin1Char(')'));
    EXPECT_EQ(stripTitle(), app::NetFileList::EMPTY_TITLE) << "the new user's files, none yet";
}
