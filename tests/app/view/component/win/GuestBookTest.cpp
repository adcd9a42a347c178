/*
 * Types into the feedback screen, taps its buttons and compares the tips, the alerts and the
 * requests that reach a loopback server. SetUp shows the screen and keeps its message field and
 * hint, which the cases use directly. A message passes the screen's own checks first, then goes
 * out as a request, and the reply decides whether the screen closes or stays with its text.
 * Replies are handled only once the case lets things settle, so checks made before that see the
 * screen still waiting.
 */
#include "app/view/component/win/GuestBook.h"

#include "app/view/component/PageFixture.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "phone/ui/PhAlert.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <vector>

using app::GuestBook;
using phone::PhAlert;

namespace {

// The feedback screen over the home page, the feedback endpoint on loopback.
class GuestBookTest : public PageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        screen = platform::make<GuestBook>();
        screen->addToStage();
        advance(500);
        msg = partOf<platform::TextField>(*screen, "msg");
        tip = partOf<platform::TextField>(*screen, "tip");
        ASSERT_TRUE(msg && tip);
    }

    // The tap gives the field the focus, which is where the typed text goes.
    void write(const QString& text)
    {
        tapOn(*msg);
        headless().typeText(text);
    }
    // "返回" and "发送" along the bottom.
    void tapBack() { tap(145, 740); }
    void tapSend() { tap(340, 740); }

    // Picks the feedback requests out of everything the server recorded. A request answered with
    // an error is counted as well, so this tells how many attempts went out, not how many
    // succeeded.
    std::vector<FakeRequest> sent() const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& request : m_servers.server.requests()) {
            if (request.path.endsWith("booksen.asp"))
                found.push_back(request);
        }
        return found;
    }
    // There may be no alert at all, and one that exists may already be closed, so both are ruled
    // out before the text is compared.
    bool alerted(const QString& text) const
    {
        const auto alert = PhAlert::current();
        return alert && alert->isShown() && alert->tip() == text;
    }

    LoopbackServers m_servers;
    std::shared_ptr<GuestBook> screen;
    std::shared_ptr<platform::TextField> msg;
    std::shared_ptr<platform::TextField> tip;
};

TEST_F(GuestBookTest, TwoQuickTapsSendOneMessageAndTheReplyGoesBack)
{
    write("日历很好用");
    ASSERT_TRUE(headless().screenshot("feedback.png"));
    // All three taps fall before the reply is handled. The second send and the back tap must
    // therefore both be ignored, which leaves one request and the screen still on top.
    tapSend();
    tapSend();
    tapBack();
    EXPECT_TRUE(onTop(*screen)) << "clicks wait for the reply";
    settle();
    advance(500);

    EXPECT_EQ(sent().size(), 1u);
    // The whole list is compared, so a second sending tip from the extra tap would fail here even
    // if no second request went out.
    EXPECT_EQ(tips(), QStringList({GuestBook::SENDING_TIP, GuestBook::SENT_TIP}));
    EXPECT_TRUE(onTop(*home));
    EXPECT_EQ(screen->parent(), nullptr);
}

TEST_F(GuestBookTest, TheMessageReachesTheServerWholeWithoutBreaksOrBlanks)
{
    struct Case
    {
        QString typed;
        QString received;
    };
    // Spaces, tabs and line breaks are dropped before sending. The second case also holds
    // characters with a meaning of their own in a URL: unescaped, '#' would cut the message short
    // and '+' could be read as a space.
    const std::vector<Case> cases = {
        {"两个 词\n在这里", "两个词在这里"},
        {"50% off #1 a+b=c", "50%off#1a+b=c"},
        {"a\r\n\tb", "ab"},
    };
    for (const Case& c : cases) {
        msg->setText(c.typed);
        tapSend();
        settle();
        ASSERT_FALSE(m_servers.account.feedback().isEmpty());
        // The pair is the message and the user's number, which is empty while nobody is logged in.
        EXPECT_EQ(m_servers.account.feedback().last(), std::make_pair(c.received, QString()))
            << "logged out, no uid: " << qPrintable(c.typed);
        advance(500);
        // A successful send closes the screen, so the next case needs a new one, and msg must be
        // looked up again because it still points at the old screen's field.
        screen = platform::make<GuestBook>();
        screen->addToStage();
        advance(500);
        msg = partOf<platform::TextField>(*screen, "msg");
    }
    // The server reports an empty number both for a missing parameter and for an empty one; the
    // raw target shows that the parameter is left out.
    EXPECT_FALSE(sent().back().target.contains("&uid"));
}

TEST_F(GuestBookTest, ALoggedInUserSendsTheirNumber)
{
    auto user = std::make_shared<app::UserData>();
    // The '&' and '=' in the number would start a second parameter if sent as they are. Getting
    // the same string back in one piece shows that it was escaped.
    user->usernum = "10086&uid=1";
    app::User::getInstance().setUserData(user);
    write("你好");
    tapSend();
    settle();
    ASSERT_EQ(m_servers.account.feedback().size(), 1);
    EXPECT_EQ(m_servers.account.feedback().last(), std::make_pair(QString("你好"), QString("10086&uid=1")));
    advance(500);
}

TEST_F(GuestBookTest, AMessageIsCheckedFirstAndAFailureLeavesItForAnotherTry)
{
    // An empty message is answered by a passing tip, while a forbidden character raises an alert
    // that has to be dismissed before going on.
    tapSend();
    EXPECT_EQ(tips(), QStringList{GuestBook::EMPTY_TIP});
    write("a<b");
    tapSend();
    EXPECT_TRUE(alerted(GuestBook::BAD_TIP));
    PhAlert::current()->choose("enter");
    settle();
    EXPECT_TRUE(sent().empty());

    msg->setText("再试一次");
    // The server still receives and records the request but answers it with an error, so this
    // attempt counts in sent() below.
    m_servers.server.setFault(FakeServer::Fault::ServerError);
    tapSend();
    settle();
    EXPECT_TRUE(alerted(GuestBook::FAILED_TIP));
    PhAlert::current()->choose("enter");
    advance(500);
    EXPECT_TRUE(onTop(*screen));
    EXPECT_EQ(msg->text(), QStringLiteral("再试一次"));

    m_servers.server.setFault(FakeServer::Fault::None);
    tapSend();
    settle();
    advance(500);
    // One failed and one successful attempt; the empty and the forbidden message never became
    // requests.
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_TRUE(onTop(*home));
}

TEST_F(GuestBookTest, TheHintShowsOnlyOverAnEmptyUnfocusedMessage)
{
    EXPECT_TRUE(tip->visible());
    tapOn(*msg);
    EXPECT_FALSE(tip->visible());
    // Taking the focus away while the field is still empty must bring the hint back; after the "x"
    // below, the same step must not.
    stage().setFocus(nullptr);
    EXPECT_TRUE(tip->visible());

    write("x");
    stage().setFocus(nullptr);
    EXPECT_FALSE(tip->visible());
}

TEST_F(GuestBookTest, BackLeavesWithoutSending)
{
    write("不发了");
    tapBack();
    advance(500);
    EXPECT_TRUE(onTop(*home));
    // Text already typed is dropped on leaving, without a request.
    EXPECT_TRUE(sent().empty());
}

} // namespace
