/*
 * Puts questions to PhoneAskUser through the app::IAskUser interface and checks which window each
 * one reaches and which answer comes back. Alerts, tips, the login window and update offers run on
 * a fixture with a virtual clock and a temporary storage folder. The password and merge windows
 * are drawn on the stage of WinFixture and answered by taps. Answers are gathered as text in a
 * heard list, so a missing or doubled callback shows up as well as a wrong one.
 */
#include "app/view/PhoneAskUser.h"

#include "_public/_net/ShippedSkins.h"
#include "_public/_ui/ButtonId.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynItemCode.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "app/view/component/win/UpDialog.h"
#include "app/view/component/win/WinFixture.h"
#include "calendar/data/XmlObj.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhListGrid.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/testing/DisplayPath.h"
#include "platform/io/Folders.h"
#include "support/AnswerText.h"
#include "support/AppReset.h"
#include "support/KitLayer.h"
#include "support/QtPrinters.h"
#include "support/RunOut.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using app::PhoneAskUser;
using phone::PhAlert;

namespace {

// The screens' stand-ins behind the core's questions, on the virtual clock.
class PhoneAskUserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock and the storage folder are switched first, so that whatever the app reset
        // schedules or stores meets the virtual clock and the temporary folder.
        platform::Clock::useVirtual();
        platform::Folders::setStorageFolder(m_storage.path());
        ASSERT_NO_FATAL_FAILURE(m_kit.load());
        resetApp();
        m_kit.install();
    }
    void TearDown() override
    {
        // Pending timers are run out while the virtual clock is still in force; the real clock
        // comes back last.
        runOutTheClock();
        resetApp();
        platform::Folders::reset();
        platform::Clock::useReal();
    }

    // Has to stay above m_ask, which binds to it: members are initialised in the order of their
    // declaration.
    PhoneAskUser m_phone;
    // As the core sees it.
    app::IAskUser& m_ask = m_phone;
    QStringList heard;
    TempFolder m_storage;
    platform::TraceCapture m_traces;
    KitLayer m_kit;
};

TEST_F(PhoneAskUserTest, AlertsTakeTheSharedAlertAndTipsTheTipBar)
{
    m_ask.alert(QStringLiteral("文件已损坏"));
    const auto alert = PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    // Given the text alone, the alert supplies the title and a single ENTER button itself.
    ASSERT_EQ(alert->buttons().length(), 1);
    EXPECT_EQ(alert->buttons().at(0).get("id").toString(), pub::ButtonId::ENTER);

    m_ask.alert(
        QStringLiteral("是否覆盖？"), QString(),
        {{QStringLiteral("覆盖"), pub::ButtonId::ENTER}, {QStringLiteral("取消"), pub::ButtonId::CANCEL}},
        [this](const pub::Answer& answer) { heard << answerText(answer); });
    // This is still the pointer taken after the first call, so a second alert object would fail
    // here.
    EXPECT_EQ(alert->title(), QString());
    EXPECT_EQ(alert->buttons().at(1).get("label").toString(), QStringLiteral("取消"));
    // No clock step follows, so choose has to close the alert and run the callback before it
    // returns.
    EXPECT_TRUE(alert->choose(pub::ButtonId::CANCEL));
    EXPECT_FALSE(alert->isShown());
    EXPECT_EQ(heard, QStringList{pub::ButtonId::CANCEL});

    const auto bar = platform::make<phone::PhTipBar>();
    // tip is given no bar; it reaches the one registered with PhoneUI, which therefore comes
    // first.
    phone::PhoneUI::setTipBar(bar);
    m_ask.tip(QStringLiteral("登陆成功"));
    EXPECT_EQ(bar->tip(), QStringLiteral("登陆成功"));
}

// The password window and the sync-conflict screen, drawn on the stage.
using PhoneAskUserScreensTest = WinFixture;

TEST_F(PhoneAskUserScreensTest, ThePasswordAndTheMergeGoToTheWindowsOfOpenDialog)
{
    PhoneAskUser phone;
    app::IAskUser& ask = phone;
    QStringList heard;
    ask.askPassword(QStringLiteral("abc"), [&](const pub::Answer& answer) { heard << answerText(answer); });
    const auto window = app::OpenDialog::getInstance().pwWin();
    ASSERT_TRUE(window && onTop(*window));
    EXPECT_EQ(window->mode(), app::PassWordSet::Mode::Input);
    const auto field = std::dynamic_pointer_cast<platform::TextField>(
        window->form()->setToItem(0)->getChildByName("contentTxt"));
    // The text typed is the password passed to askPassword, and the button then answers ENTER.
    ASSERT_NO_FATAL_FAILURE(typeInto(field, QStringLiteral("abc")));
    tapOn(*platform::DisplayPath::find(*window, "btn/btn0"));
    EXPECT_EQ(heard, QStringList{pub::ButtonId::ENTER});

    // One list holds a note that the other lacks, so the screen has exactly one row to settle.
    platform::Value local = calendar::XmlObj::createXML(QStringLiteral("1"));
    calendar::XmlObj note;
    note.id = QStringLiteral("1");
    note.title = QStringLiteral("本地");
    local.set(note.id, note.xmlList());
    ask.openMerge(local, calendar::XmlObj::createXML(QStringLiteral("1")), {},
                  [&](const pub::Answer& answer, const app::IAskUser::Merge& merge) {
                      heard << answerText(answer) + QString::number(merge.localAry.size());
                  });
    const auto screen = app::OpenDialog::getInstance().synWin();
    ASSERT_TRUE(screen && onTop(*screen));
    advance(600);
    ASSERT_EQ(screen->rows().size(), 1u);
    tapOn(*screen->rows()[0]);
    tapOn(*platform::DisplayPath::find(*screen, "btn/btn0"));
    // The merge carries one local entry after the row is tapped, so the second answer is ENTER
    // with 1 behind it.
    EXPECT_EQ(heard, (QStringList{pub::ButtonId::ENTER, pub::ButtonId::ENTER + "1"}));
}

TEST_F(PhoneAskUserTest, TheLoginWindowIsKeptUntilItHasGone)
{
    m_ask.openLogin();
    // This pointer keeps the window alive, so it can still be questioned after m_phone has let go
    // of it.
    const std::shared_ptr<app::UserBox> box = m_phone.loginBox();
    ASSERT_TRUE(box && box->isShown());
    EXPECT_EQ(box->title(), QStringLiteral("用户登陆"));

    m_ask.closeLogin();
    EXPECT_FALSE(box->isShown());
    EXPECT_EQ(m_phone.loginBox(), box) << "dropped only once its own close is over";
    // The window hides at once, but m_phone releases it from the Qt event loop, so a turn of the
    // loop is needed here and not a step of the virtual clock.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_phone.loginBox(), nullptr);
}

TEST_F(PhoneAskUserTest, EachUpdateOfferIsANewWindow)
{
    m_ask.openUpdate();
    const auto first = m_phone.upDialog();
    ASSERT_TRUE(first && first->isShown());
    EXPECT_EQ(first->title(), QStringLiteral("升级提示"));
    m_ask.openUpdate();
    // Holding first keeps its address in use, so a different pointer does prove a new window.
    EXPECT_NE(m_phone.upDialog(), first);
}

} // namespace
