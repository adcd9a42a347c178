#include "app/view/component/win/PassWordSet.h"

#include "_public/_ui/ButtonId.h"
#include "platform/core/Trace.h"
#include "support/AnswerText.h"
#include "support/AppReset.h"
#include "support/TipTrace.h"

#include <gtest/gtest.h>

using app::PassWordSet;

namespace {

class PassWordSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetApp();
    }
    void TearDown() override { resetApp(); }

    // Asks for the password; what it hears lands in heard.
    void ask(const QString& password)
    {
        m_window.setShown(true);
        m_window.inputPw([this](const pub::Answer& answer) { heard << answerText(answer); }, password);
    }

    PassWordSet m_window;
    platform::TraceCapture m_traces;
    QStringList heard;
};

TEST_F(PassWordSetTest, OnlyTheRightPasswordAnswersAndAWrongOneKeepsTheWindow)
{
    ask(QStringLiteral("abc"));
    EXPECT_EQ(m_window.title(), QStringLiteral("请输入密码"));

    m_window.enter(QStringLiteral("abd"));
    EXPECT_EQ(tipsIn(m_traces), QStringList{"密码错误!"});
    EXPECT_TRUE(m_window.isShown());
    EXPECT_TRUE(heard.isEmpty());

    m_window.enter(QStringLiteral("abc"));
    EXPECT_FALSE(m_window.isShown());
    EXPECT_EQ(heard, QStringList{pub::ButtonId::ENTER});
    // Answered once: the window asks nothing now.
    m_window.enter(QStringLiteral("abc"));
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(PassWordSetTest, CancelAnswersCancelAndALaterFileReplacesTheOneWaiting)
{
    ask(QStringLiteral("abc"));
    ask(QStringLiteral("xyz"));
    EXPECT_EQ(heard, QStringList{"replaced"});
    m_window.enter(QStringLiteral("abc"));
    EXPECT_EQ(heard, QStringList{"replaced"}) << "the first file's password opens nothing now";

    m_window.cancel();
    EXPECT_FALSE(m_window.isShown());
    EXPECT_EQ(heard, (QStringList{"replaced", pub::ButtonId::CANCEL}));
}

TEST_F(PassWordSetTest, ThePasswordIsNeverTraced)
{
    const QString password = QStringLiteral("pw-7741");
    platform::TraceCapture capture;
    ask(password);
    m_window.enter(QStringLiteral("wrong"));
    m_window.enter(password);
    ASSERT_FALSE(capture.lines().isEmpty());
    for (const QString& line : capture.lines())
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
}

} // namespace
