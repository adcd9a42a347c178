/*
 * Tests the login window, its two forms and the account panel against account and forum servers on
 * loopback. A form's buttons either switch to the other form (0) or send (1); the request is
 * answered during settle(), after which the account refreshes the window, which closes and calls
 * callShowUser. Outcomes are read from the tips shown, the requests the server received and the
 * state of User. The window is mostly kept and hidden, so the tests also check what it still holds
 * when shown again.
 */
#include "app/view/component/user/UserBox.h"

#include "app/AppContext.h"
#include "app/data/GlobalFile.h"
#include "app/data/NetPath.h"
#include "app/view/PhoneAskUser.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "app/view/component/user/UserLogin.h"
#include "app/view/component/user/UserRegister.h"
#include "app/view/component/user/UserShow.h"
#include "app/view/events/UserEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhListGrid.h"
#include "platform/display/Stage.h"
#include "platform/io/CredentialStore.h"
#include "platform/io/MemoryCredentialStore.h"
#include "platform/text/TextField.h"
#include "support/UrlCatcher.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using app::User;
using app::UserBox;
using app::UserForm;
using app::UserShow;

namespace {

// Characters that would cut a form or a forum command if they went in unencoded.
const QString kPassword = QStringLiteral("p&w=1#中 +%*x");

// The login window as the file drawer keeps it, the account and forum endpoints on loopback.
class UserBoxTest : public PageFixture
{
protected:
    // The in-memory credential store goes in before the base SetUp, so code run there already
    // finds it. The account added last is the one the login tests use.
    void SetUp() override
    {
        platform::CredentialStore::setInstance(std::make_unique<platform::MemoryCredentialStore>());
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        AccountServer::Account alice;
        alice.usernum = QStringLiteral("10001");
        alice.pw = kPassword;
        alice.forumId = alice.bbsid = QStringLiteral("501");
        alice.id = QStringLiteral("7");
        alice.name = QStringLiteral("小明");
        m_servers.account.addAccount(alice);
    }
    void TearDown() override { platform::CredentialStore::setInstance(nullptr); }

    // Made once, hidden when closed, refreshed by the account.
    std::shared_ptr<UserBox> drawerBox()
    {
        // The order follows the window's use: hiding is chosen before it is shown, the login form
        // is made once it is on the stage, and the account is told of it last. shownUser counts
        // the calls of callShowUser.
        auto box = platform::make<UserBox>();
        box->setUseBackHide(true);
        box->callShowUser = {&m_owner, [this] { ++shownUser; }};
        box->addToStage();
        box->toLogin();
        User::getInstance().setUserBox(box);
        return box;
    }

    // Focuses the row and types into it.
    void type(const UserForm& form, int row, const QString& text)
    {
        // setToItem returns the row's item, or null past the last row; here the row must exist.
        // Typing adds to what the row holds.
        tapOn(*form.list()->setToItem(row));
        headless().typeText(text);
    }
    // Types into the rows from the first on, one text each.
    void typeRows(const UserForm& form, const QStringList& texts)
    {
        for (int row = 0; row < texts.size(); ++row)
            type(form, row, texts[row]);
    }
    void press(const UserForm& form, int button)
    {
        tapOn(*form.btn()->getChildByName("btn" + QString::number(button)));
    }
    // Forum commands share one path and are told apart by the start of "source", as in
    // "loginsoft*0*...". The "*" added to the command keeps a shorter name from matching a longer
    // one.
    std::vector<FakeRequest> forum(const QString& command) const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& request : m_servers.server.requests())
            if (request.path == "/Brisloom.aspx" && request.queryValue("source").startsWith(command + "*"))
                found.push_back(request);
        return found;
    }
    // Covers both passwords used here, kPassword and "secret2". "secret3" is not looked for.
    bool passwordTraced() const
    {
        for (const QString& line : traces.lines())
            if (line.contains(kPassword) || line.contains("secret2"))
                return true;
        return false;
    }

    LoopbackServers m_servers;
    platform::Trackable m_owner;
    int shownUser = 0;
};

TEST_F(UserBoxTest, ALoginThroughTheFormLogsInAndHidesTheWindow)
{
    const auto box = drawerBox();
    advance(500);
    const auto& login = box->login();
    ASSERT_TRUE(login && login->btn());
    EXPECT_EQ(box->title(), UserBox::LOGIN_TITLE);
    type(*login, 0, "10001");
    type(*login, 1, kPassword);
    frames(3);
    ASSERT_TRUE(headless().screenshot("login-window.png"));

    press(*login, 1);
    // Checked before settle(), so the waiting tip must appear on the press itself and not with the
    // answer.
    EXPECT_EQ(tips(), QStringList{app::UserLogin::WAIT_TIP});
    settle();
    advance(500);

    EXPECT_EQ(tips(), (QStringList{app::UserLogin::WAIT_TIP, "登陆成功！"}));
    ASSERT_TRUE(User::getInstance().isInto());
    EXPECT_EQ(User::getInstance().userData()->usernum, "10001");
    EXPECT_EQ(shownUser, 1);
    EXPECT_FALSE(box->isShown());
    EXPECT_TRUE(box->parent()) << "kept for the next opening";
    ASSERT_EQ(forum("loginsoft").size(), 1u);
    // queryValue gives the decoded value. It equals the typed password only if "&", "#", "+" and
    // "%" were encoded on the way out; a bare "&" would have ended the value after "p".
    EXPECT_EQ(forum("loginsoft")[0].queryValue("source"), "loginsoft*0*10001*" + kPassword);
    EXPECT_FALSE(passwordTraced());
}

TEST_F(UserBoxTest, AFailedLoginLeavesTheWindowOpenWithTheAccountsTip)
{
    struct Case
    {
        QString name;
        QString pw;
        bool refuse;
        QString tip;
    };
    const std::vector<Case> cases = {
        {"wrong password", "secret2", false, "用户名或密码错误,登陆失败!"},
        {"empty fields go as they are", "", false, "用户名或密码错误,登陆失败!"},
        {"no server", kPassword, true, "对不起,可能是网络等原因,登陆失败,请重新登陆!"},
    };
    for (const Case& c : cases) {
        if (c.refuse)
            m_servers.server.refuse();
        const auto box = drawerBox();
        advance(500);
        if (!c.pw.isEmpty()) {
            type(*box->login(), 0, "10001");
            type(*box->login(), 1, c.pw);
        }
        // The tips add up over the cases, so each case looks only at those that came after this
        // count.
        const qsizetype before = tips().size();
        press(*box->login(), 1);
        settle();
        EXPECT_EQ(tips().mid(before), (QStringList{app::UserLogin::WAIT_TIP, c.tip})) << qPrintable(c.name);
        EXPECT_FALSE(User::getInstance().isInto()) << qPrintable(c.name);
        EXPECT_TRUE(box->isShown()) << qPrintable(c.name);
        EXPECT_EQ(shownUser, 0) << qPrintable(c.name);
        // Removes the window altogether rather than hiding it, so the next case starts with empty
        // rows.
        box->removeActive(true);
    }
    EXPECT_FALSE(passwordTraced());
}

TEST_F(UserBoxTest, SwitchingFormsKeepsWhatWasTypedInEach)
{
    const auto box = drawerBox();
    advance(500);
    const auto login = box->login();
    type(*login, 0, "10001");
    press(*login, 0);
    EXPECT_EQ(box->title(), UserBox::REGISTER_TITLE);
    const auto reg = box->registerForm();
    ASSERT_TRUE(reg);
    // The form switched away from is hidden, not destroyed, which is how its rows keep their text.
    EXPECT_FALSE(login->visible());
    EXPECT_EQ(QPointF(reg->x(), reg->y()), QPointF(20, 100));
    type(*reg, 0, "新人");

    press(*reg, 0);
    EXPECT_EQ(box->title(), UserBox::LOGIN_TITLE);
    EXPECT_EQ(box->login(), login) << "made once";
    EXPECT_TRUE(login->visible());
    EXPECT_FALSE(reg->visible());
    EXPECT_EQ(login->rowText(0), "10001");
    box->register_();
    EXPECT_EQ(box->registerForm(), reg);
    EXPECT_EQ(reg->rowText(0), "新人");
}

TEST_F(UserBoxTest, AtEitherScreenSizeTheHintsReadWholeAndTheCardEndsJustBelowTheButtons)
{
    for (const ScreenSize& c : kBothScreens) {
        SCOPED_TRACE(c.name());
        useScreen(c);
        const auto box = drawerBox();
        advance(500);
        // Taken once, before any switch, so that each later check can tell whether resizing the
        // card moved the window.
        const double top = box->y();
        const auto check = [&](const UserForm& form, const char* which) {
            SCOPED_TRACE(which);
            const QRectF card = box->bg->getBounds(&stage());
            const QRectF buttons = form.btn()->getBounds(&stage());
            EXPECT_TRUE(card.contains(buttons)) << "the buttons on the card";
            // The card follows the height of the form shown: its lower edge lies kFootRoom under
            // the buttons, whichever form that is.
            EXPECT_DOUBLE_EQ(card.bottom() - buttons.bottom(), UserBox::kFootRoom);
            EXPECT_EQ(box->y(), top) << "the window keeps its place";
            EXPECT_EQ(box->x(), 10);
            // With x at 10 this leaves a margin of 10 on both sides.
            EXPECT_EQ(box->width(), c.width - 20);
            // The loop ends at the first null item, so the rows of either form are checked without
            // knowing their number.
            for (int row = 0; form.list()->setToItem(row); ++row) {
                const auto item = form.list()->setToItem(row);
                const auto input =
                    std::dynamic_pointer_cast<platform::TextField>(item->getChildByName("contentTxt"));
                const auto tip =
                    std::dynamic_pointer_cast<platform::TextField>(item->getChildByName("tipTxt"));
                // The size is rounded up to a whole number: 24 at scale 1, and 36 at a scale of
                // 1.5.
                EXPECT_EQ(input->defaultTextFormat().size, std::ceil(24 * c.scale)) << "row " << row;
                // A hint must leave at least 4 of its field's width free, otherwise it would not
                // read whole.
                EXPECT_LE(tip->textWidth(), tip->width() - 4) << tip->text().toStdString();
                EXPECT_LE(item->getBounds(&stage()).right(), card.right());
            }
        };
        check(*box->login(), "login");
        frames(3);
        if (c.scale > 1) {
            ASSERT_TRUE(headless().screenshot(QString::fromStdString("login-window-" + c.name() + ".png")));
        }
        box->register_();
        advance(500);
        check(*box->registerForm(), "registration");
        frames(3);
        if (c.scale > 1) {
            ASSERT_TRUE(
                headless().screenshot(QString::fromStdString("register-window-" + c.name() + ".png")));
        }
        // Going back has to fit the card to the login form again, not leave it at the
        // registration's size.
        box->toLogin();
        check(*box->login(), "back to the login");
        box->removeActive(true);
        advance(500);
    }
}

TEST_F(UserBoxTest, ARegistrationIsSentOnlyWhenBothPasswordsAgree)
{
    const auto box = drawerBox();
    box->register_();
    advance(500);
    const auto reg = box->registerForm();
    // The rows are account, password, password again and e-mail. The two passwords differ here, so
    // the form shows its tip and sends nothing.
    typeRows(*reg, {"20002", "secret2", "secret3"});
    press(*reg, 1);
    settle();
    EXPECT_EQ(tips(), QStringList{app::UserRegister::MISMATCH_TIP});
    EXPECT_TRUE(forum("register").empty());
    EXPECT_TRUE(box->isShown());

    // The e-mail row stays empty: it goes all the same.
    reg->list()->clearItem(2);
    type(*reg, 2, "secret2");
    frames(3);
    ASSERT_TRUE(headless().screenshot("register-window.png"));
    press(*reg, 1);
    settle();
    advance(500);
    ASSERT_EQ(forum("register").size(), 1u);
    // The command ends in "*" because the empty e-mail is still sent as its last part.
    EXPECT_EQ(forum("register")[0].queryValue("source"), "register*0*20002*secret2*");
    // A registration also logs the new user in, without a trip through the login form.
    ASSERT_TRUE(User::getInstance().isInto());
    EXPECT_EQ(User::getInstance().userData()->usernum, "20002");
    EXPECT_TRUE(traces.lines().contains("注册成功"));
    EXPECT_EQ(shownUser, 1) << "after the profile save";
    EXPECT_FALSE(box->isShown());
    EXPECT_FALSE(passwordTraced());
}

// Both forms are filled before the login, so the logout must reach the hidden registration form
// too. Account and e-mail stay; the three password rows, one in the login and two in the
// registration form, are emptied.
TEST_F(UserBoxTest, ALogoutEmptiesThePasswordRowsOfTheKeptWindowAndKeepsTheRest)
{
    struct Case
    {
        const char* route;
        std::function<void()> logOut;
    };
    const auto panel = home->addChild(platform::make<UserShow>());
    panel->setX(25);
    panel->setY(200);
    const std::vector<Case> cases = {
        {"the panel's 注销", [&] { tapOn(*panel->btn()->getChildByName("btn1")); }},
        // The menu's entry calls the account's logout itself.
        {"the menu's 退出账号", [] { User::getInstance().exit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const auto box = drawerBox();
        box->register_();
        advance(500);
        const auto reg = box->registerForm();
        typeRows(*reg, {"20002", "secret2", "secret2", "a@b.cn"});
        // Goes back to the login form and leaves the registration filled in behind it.
        press(*reg, 0);
        const auto login = box->login();
        typeRows(*login, {"10001", kPassword});
        press(*login, 1);
        settle();
        advance(500);
        ASSERT_TRUE(User::getInstance().isInto());
        ASSERT_FALSE(box->isShown());

        // The window is hidden when the logout happens, so its rows are emptied without it being
        // shown.
        c.logOut();
        ASSERT_FALSE(User::getInstance().isInto());
        box->intoActive();
        box->toLogin();
        advance(500);
        EXPECT_EQ(login->rowText(0), "10001");
        EXPECT_EQ(login->rowText(1), QString());
        // The hint belongs to an empty row. Clearing the text alone, without bringing the hint
        // back, would leave the row blank.
        EXPECT_TRUE(login->list()->setToItem(1)->getChildByName("tipTxt")->visible()) << "the hint again";
        box->register_();
        EXPECT_EQ(reg->rowText(0), "20002");
        EXPECT_EQ(reg->rowText(1), QString());
        EXPECT_EQ(reg->rowText(2), QString());
        EXPECT_EQ(reg->rowText(3), "a@b.cn");
        box->toLogin();
        frames(3);
        ASSERT_TRUE(headless().screenshot("login-window-after-logout.png"));
        box->removeActive(true);
        advance(500);
    }
}

TEST_F(UserBoxTest, ARefreshClosesTheWindowUnderAnotherButLeavesAHiddenOneHidden)
{
    const auto box = drawerBox();
    advance(500);
    // The alert lies over the window, so a refresh that closed just the topmost window would close
    // the alert instead.
    phone::PhAlert::show("网络较慢");
    advance(500);
    const auto alert = phone::PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    ASSERT_FALSE(onTop(*box));

    box->refresh();
    advance(500);
    EXPECT_EQ(shownUser, 1);
    EXPECT_FALSE(box->isShown()) << "not only the top window closes";
    EXPECT_TRUE(alert->isShown());

    // A profile save refreshes the hidden window: it stays hidden and can be shown again.
    box->refresh();
    advance(500);
    EXPECT_EQ(shownUser, 2);
    EXPECT_FALSE(box->isShown());
    ASSERT_TRUE(box->parent());
    box->intoActive();
    advance(500);
    EXPECT_TRUE(box->isShown());
}

TEST_F(UserBoxTest, TheMenusLoginWindowClosesOnTheLogin)
{
    // While nobody is logged in, userInto opens a login window owned by PhoneAskUser, not the one
    // from drawerBox.
    app::GlobalFile::getInstance().userInto();
    // The cast to a reference throws if another kind of asker is installed, so the test cannot run
    // on with a null pointer.
    auto& phone = dynamic_cast<app::PhoneAskUser&>(app::AppContext::instance().askUser());
    const auto box = phone.loginBox();
    ASSERT_TRUE(box && box->isShown());
    advance(500);
    EXPECT_EQ(box->title(), UserBox::LOGIN_TITLE);
    type(*box->login(), 0, "10001");
    type(*box->login(), 1, kPassword);
    press(*box->login(), 1);
    settle();
    advance(500);
    EXPECT_FALSE(box->isShown());
    // contains compares whole entries, so this needs a tip without the "！" that ends the one in
    // the first test.
    EXPECT_TRUE(tips().contains("登陆成功"));

    // With a user logged in, the same call opens no second login but names the account to leave
    // first.
    app::GlobalFile::getInstance().userInto();
    EXPECT_EQ(tips().last(), "请先退出当前用户：10001");
}

TEST_F(UserBoxTest, AtEitherScreenSizeThePanelsCardIsAsWideAsItsButtons)
{
    auto ud = std::make_shared<app::UserData>("10001");
    ud->name = QStringLiteral("小明");
    // Setting the user data is enough to count as logged in, so no server is needed for the panel.
    User::getInstance().setUserData(ud);
    for (const ScreenSize& c : kBothScreens) {
        SCOPED_TRACE(c.name());
        useScreen(c);
        const auto panel = home->addChild(platform::make<UserShow>());
        panel->setX(25);
        panel->setY(200);
        panel->refresh();
        const QRectF card = panel->getChildAt(0)->getBounds(&stage());
        const QRectF buttons = panel->btn()->getBounds(&stage());
        // The card is 80 narrower than the screen, which is 1000 on a screen 1080 wide, and equals
        // the width of the button row.
        EXPECT_DOUBLE_EQ(card.width(), c.width - 80);
        EXPECT_DOUBLE_EQ(card.width(), panel->btn()->width());
        EXPECT_DOUBLE_EQ(buttons.height(), 100 * c.scale);
        // Button height and gap grow with the scale: 100 and 10 at scale 1. The card's width
        // follows the screen instead.
        EXPECT_DOUBLE_EQ(buttons.top() - card.bottom(), 10 * c.scale);
        const auto face = std::dynamic_pointer_cast<platform::Container>(panel->getChildAt(0));
        const auto greeting =
            std::dynamic_pointer_cast<platform::TextField>(face->getChildByName("userName"));
        EXPECT_TRUE(card.contains(greeting->getBounds(&stage())));
        // The check above covers the field's frame; this one makes sure the text itself is not cut
        // off inside it.
        EXPECT_LE(greeting->textWidth(), greeting->width()) << "the whole greeting";
        frames(2);
        if (c.scale > 1) {
            ASSERT_TRUE(headless().screenshot("account-panel-1080x1920.png"));
        }
        // The next size makes its own panel, so this one must be gone from the home page before
        // that.
        home->removeChild(*panel);
    }
}

TEST_F(UserBoxTest, ThePanelGreetsTheUserAndLogsOut)
{
    struct Case
    {
        QString name;
        QString greeting;
    };
    const std::vector<Case> cases = {
        {"小明", "您好，小明(10001)"},
        {"", "您好，(10001)"},
    };
    const auto panel = home->addChild(platform::make<UserShow>());
    panel->setX(25);
    panel->setY(200);
    for (const Case& c : cases) {
        auto ud = std::make_shared<app::UserData>("10001");
        ud->name = c.name;
        User::getInstance().setUserData(ud);
        // The panel is told to read the user data again after each change; the greeting is checked
        // right after.
        panel->refresh();
        EXPECT_EQ(panel->greeting(), c.greeting);
    }
    frames(3);
    ASSERT_TRUE(headless().screenshot("account-panel.png"));

    // Has to exist before the tap, so that the forum address is recorded in opened.
    UrlCatcher catcher{"http", "https"};
    tapOn(*panel->btn()->getChildByName("btn0"));
    EXPECT_EQ(catcher.opened, QStringList{app::NetPath::builtIn().bbsWeb});
    // Opening the forum leaves the user logged in; only the second button logs out.
    EXPECT_TRUE(User::getInstance().isInto());

    int exits = 0;
    // Counting the events shows that one logout sends EXIT exactly once.
    const auto connection = User::getInstance().on(app::UserEvent::EXIT, [&](platform::Event&) { ++exits; });
    tapOn(*panel->btn()->getChildByName("btn1"));
    EXPECT_FALSE(User::getInstance().isInto());
    EXPECT_EQ(exits, 1);
}

} // namespace
