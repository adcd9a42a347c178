/*
 * Exercises the password window in its two modes: input, which asks for a file's password and
 * reports the outcome to a callback, and set, which changes the password of the open file. The
 * helpers open the window through the shared opener, fill its rows by index and tap its buttons,
 * while the answers collect as text in one list. The opener hands back the same window on each
 * request, so the cases also check that no text or waiting question carries over. The rules for a
 * new password are tested apart from the window, through a static check.
 */
#include "app/view/component/win/PassWordSet.h"

#include "WinFixture.h"
#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalFile.h"
#include "app/view/component/win/OpenDialog.h"
#include "phone/ui/PhListGrid.h"
#include "platform/core/Trace.h"
#include "platform/display/StateButton.h"
#include "support/AnswerText.h"
#include "support/WaitFor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using app::GlobalFile;
using app::PassWordSet;

namespace {

class PassWordSetTest : public WinFixture
{
protected:
    // The window as the dialog opener shows it.
    std::shared_ptr<PassWordSet> open()
    {
        // The opener returns one kept window, so a pointer from an earlier call stays valid and
        // names the same object. The mode is still to be chosen by inputPw or setPw.
        const auto window = app::OpenDialog::getInstance().openSetPw();
        frames(1);
        return window;
    }
    // Asks for the password; what the asker hears lands in heard.
    std::shared_ptr<PassWordSet> ask(const QString& password)
    {
        const auto window = open();
        // Answers are appended as text, so a case can compare the whole history in order and would
        // notice an answer given twice.
        window->inputPw([this](const pub::Answer& answer) { heard << answerText(answer); }, password);
        return window;
    }
    // The text field of one row, or null when the form has no such row.
    static std::shared_ptr<platform::TextField> field(const PassWordSet& window, int row)
    {
        const auto item = window.form()->setToItem(row);
        return item ? std::dynamic_pointer_cast<platform::TextField>(item->getChildByName("contentTxt")) : nullptr;
    }
    // The row must exist, since its item is used without a check; loops over the rows test
    // setToItem first.
    static std::shared_ptr<platform::DisplayObject> hint(const PassWordSet& window, int row)
    {
        return window.form()->setToItem(row)->getChildByName("tipTxt");
    }
    // "确定" or "取消".
    void tapButton(const PassWordSet& window, const char* name)
    {
        const auto row = window.getChildByName("btn");
        ASSERT_TRUE(row);
        tapOn(*std::dynamic_pointer_cast<platform::Container>(row)->getChildByName(name));
    }
    // Entry i goes into row i, and then "btn0" is tapped. An empty entry skips its row without
    // clearing it: {{}, "ab", "ab"} leaves row 0 alone and fills rows 1 and 2.
    void okWith(const PassWordSet& window, const QStringList& rows)
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows[i].isEmpty()) {
                // A failed typing step ends the helper here, so the button is not tapped on a
                // half-filled form.
                ASSERT_NO_FATAL_FAILURE(typeInto(field(window, i), rows[i]));
            }
        }
        tapButton(window, "btn0");
    }
    // The open file saved with the password, or without one.
    static void openFileWith(const QString& password)
    {
        GlobalFile& file = GlobalFile::getInstance();
        file.newFile(QStringLiteral("工作"));
        // With no password the file is only created; with one it is saved as well, so the password
        // is stored with the file and not just held for the open one.
        if (!password.isEmpty()) {
            file.setPassWord(password);
            ASSERT_TRUE(file.saveFile());
        }
    }

    QStringList heard;
};

TEST_F(PassWordSetTest, OnlyTheRightPasswordAnswersAndAWrongOneKeepsTheWindow)
{
    const auto window = ask(QStringLiteral("abc"));
    EXPECT_EQ(window->title(), QStringLiteral("请输入密码"));
    EXPECT_TRUE(onTop(*window));
    EXPECT_TRUE(field(*window, 0)->displayAsPassword());

    // A wrong password gives only a tip: the window stays and the asker hears nothing, so the
    // question is still open for the next try.
    okWith(*window, {QStringLiteral("abd")});
    EXPECT_EQ(lastTip(), QStringLiteral("密码错误!"));
    EXPECT_TRUE(onTop(*window));
    EXPECT_TRUE(heard.isEmpty());

    // Cleared so that the retry holds only its own text, whatever the refused try left in the
    // field.
    field(*window, 0)->setText({});
    okWith(*window, {QStringLiteral("abc")});
    EXPECT_EQ(heard, QStringList{pub::ButtonId::ENTER});
    EXPECT_TRUE(onTop(*home));
    // Hidden and not destroyed, which is what lets the next question use the same window.
    EXPECT_FALSE(window->visible());

    // Shown again, the same window asks anew with its field emptied; the one answered hears no more.
    EXPECT_EQ(ask(QStringLiteral("xyz")), window);
    EXPECT_TRUE(onTop(*window));
    EXPECT_EQ(field(*window, 0)->text(), QString());
    EXPECT_TRUE(hint(*window, 0)->visible());
    // Still a single entry: the new question has no answer yet, and asking it must not answer the
    // earlier one again.
    EXPECT_EQ(heard, QStringList{pub::ButtonId::ENTER});
}

TEST_F(PassWordSetTest, CancelAndCloseEndTheQuestionAndALaterFileReplacesTheOneWaiting)
{
    ask(QStringLiteral("abc"));
    // Asking while another question waits ends the earlier one at once: its asker hears "replaced"
    // before the user does anything.
    const auto window = ask(QStringLiteral("xyz"));
    EXPECT_EQ(heard, QStringList{"replaced"});
    okWith(*window, {QStringLiteral("abc")});
    EXPECT_EQ(heard, QStringList{"replaced"}) << "the first file's password opens nothing now";

    tapButton(*window, "btn1");
    EXPECT_EQ(heard, (QStringList{"replaced", pub::ButtonId::CANCEL}));
    EXPECT_TRUE(onTop(*home));

    ask(QStringLiteral("abc"));
    // Closing is reported differently from cancelling, so an asker can tell the two apart; leaving
    // by the back key further down counts as closing.
    tapOn(*window->closeBtn);
    EXPECT_EQ(heard, (QStringList{"replaced", pub::ButtonId::CANCEL, "closed"}));
    EXPECT_TRUE(onTop(*home));

    // The back key leaves no file waiting for good.
    ask(QStringLiteral("abc"));
    history().backRemove();
    EXPECT_EQ(heard, (QStringList{"replaced", pub::ButtonId::CANCEL, "closed", "closed"}));
    EXPECT_TRUE(onTop(*home));
}

TEST_F(PassWordSetTest, SetModeChecksRunInOrderAndTheFirstFailureIsTheTip)
{
    // The first four fields are the arguments of checkSet in their order: the file's present
    // password, then the three rows of the form. An empty tip means the change is accepted.
    struct Case
    {
        const char* current;
        const char* old;
        const char* newPw;
        const char* again;
        QString tip;
    };
    // The old password is checked first, even when the new rows are empty, so clearing a password
    // also needs it. An unchanged password is reported before a mismatched repeat. An empty new
    // password is allowed and clears the old one; otherwise three characters are the least, so
    // "ab" is too short and "abc" passes.
    const std::vector<Case> cases = {
        {"", "", "", "", {}},
        {"", "", "abc", "abc", {}},
        {"", "", "ab", "ab", PassWordSet::SHORT_TIP},
        {"", "", "a", "a", PassWordSet::SHORT_TIP},
        {"", "", "<ab", "<ab", {}},
        {"", "", "a<b", "a<b", PassWordSet::ILLEGAL_TIP},
        {"", "", "ab>", "ab>", PassWordSet::ILLEGAL_TIP},
        {"", "", "a&b", "a&b", PassWordSet::ILLEGAL_TIP},
        {"", "", "a'b", "a'b", PassWordSet::ILLEGAL_TIP},
        {"", "", "a\"b", "a\"b", PassWordSet::ILLEGAL_TIP},
        {"", "", "abc", "abd", PassWordSet::AGAIN_TIP},
        // Illegal before mismatched, mismatched before short.
        {"", "", "a<", "x", PassWordSet::ILLEGAL_TIP},
        {"", "", "ab", "ac", PassWordSet::AGAIN_TIP},
        {"abc", "abd", "xyz1", "xyz1", PassWordSet::OLD_WRONG_TIP},
        {"abc", "", "", "", PassWordSet::OLD_WRONG_TIP},
        {"abc", "abc", "abc", "other", PassWordSet::SAME_TIP},
        {"abc", "abc", "", "", {}},
        {"abc", "abc", "abcd", "abcd", {}},
        // Without a password the old row is not read.
        {"", "未设置密码", "未设置密码", "未设置密码", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassWordSet::checkSet(c.current, c.old, c.newPw, c.again), c.tip)
            << c.current << " | " << c.old << " | " << c.newPw << " | " << c.again;
}

TEST_F(PassWordSetTest, AtEitherScreenSizeEveryHintOfBothFormsReadsWhole)
{
    openFileWith({});
    // With a password set, row 0 of set mode asks for the old one and shows its hint. Without one
    // that hint is hidden, and its width would be measured for nothing.
    GlobalFile::getInstance().setPassWord(QStringLiteral("abc"));
    for (const ScreenSize& c : kBothScreens) {
        SCOPED_TRACE(c.name());
        useScreen(c);
        // Built directly and not taken from the opener, whose kept window would have been laid out
        // for the size it was first made at.
        const auto window = platform::make<PassWordSet>();
        window->addToStage();
        advance(500);
        // One window goes through both modes, so the card and the buttons have to be fitted again
        // when the number of rows changes.
        for (const PassWordSet::Mode mode : {PassWordSet::Mode::Input, PassWordSet::Mode::Set}) {
            if (mode == PassWordSet::Mode::Input)
                window->inputPw();
            else
                window->setPw();
            const QRectF card = window->bg->getBounds(&stage());
            const QRectF buttons = window->getChildByName("btn")->getBounds(&stage());
            // The card fits the form: the buttons a gap below it, the card's foot just below them.
            EXPECT_DOUBLE_EQ(buttons.top() - window->form()->getBounds(&stage()).bottom(), 30 * c.scale);
            EXPECT_DOUBLE_EQ(card.bottom() - buttons.bottom(), 10 * c.scale);
            EXPECT_DOUBLE_EQ(buttons.height(), 100 * c.scale);
            // Fitting the card may move only its lower part; on a screen 800 high the window
            // itself stays at y = 80.
            EXPECT_DOUBLE_EQ(window->y(), 0.1 * c.height) << "the window keeps its place";
            // The loop ends at the first row for which the form gives null, so it covers either
            // mode without a fixed count.
            for (int row = 0; window->form()->setToItem(row); ++row) {
                const auto tip = std::dynamic_pointer_cast<platform::TextField>(hint(*window, row));
                EXPECT_EQ(field(*window, row)->defaultTextFormat().size, std::ceil(24 * c.scale))
                    << "row " << row;
                // The hint must leave at least 4 units of its field free, and below it must also
                // end within the card.
                EXPECT_LE(tip->textWidth(), tip->width() - 4) << tip->text().toStdString();
                EXPECT_LE(tip->getBounds(&stage()).right(), card.right());
            }
        }
        advance(100);
        if (c.scale > 1) {
            ASSERT_TRUE(headless().screenshot(QString::fromStdString("password-set-" + c.name() + ".png")));
        }
        // Taken away before the screen size changes again.
        window->removeActive(true);
        advance(500);
    }
}

TEST_F(PassWordSetTest, SetModeSetsChangesAndClearsThePasswordOfTheOpenFile)
{
    openFileWith({});
    GlobalFile& file = GlobalFile::getInstance();
    auto window = open();
    window->setPw();
    EXPECT_EQ(window->title(), QStringLiteral("设置密码"));
    // With no password to ask for, row 0 turns into a plain notice: it cannot be typed in, is not
    // masked and has no hint over it.
    EXPECT_EQ(field(*window, 0)->text(), QStringLiteral("未设置密码"));
    EXPECT_EQ(field(*window, 0)->type(), platform::TextFieldType::Dynamic);
    EXPECT_FALSE(field(*window, 0)->displayAsPassword());
    EXPECT_FALSE(hint(*window, 0)->visible());
    // The button labels settle in their middle a moment later.
    advance(100);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("password-set.png")));

    // Nothing typed: every check passes and the file stays without a password.
    okWith(*window, {});
    EXPECT_EQ(lastTip(), QStringLiteral("密码设置成功"));
    EXPECT_EQ(file.passWord(), QString());
    EXPECT_TRUE(onTop(*home));

    window = open();
    window->setPw();
    // Row 0 is skipped because it holds the notice. The two-character password is refused, the
    // window stays open and the file keeps its empty password.
    okWith(*window, {{}, QStringLiteral("ab"), QStringLiteral("ab")});
    EXPECT_EQ(lastTip(), QStringLiteral("密码至少需要三位以上"));
    EXPECT_TRUE(onTop(*window));
    EXPECT_EQ(file.passWord(), QString());

    // The window is still showing after the refusal. Opening it again must nevertheless empty the
    // rows, or the next text would meet what was typed before.
    window = open();
    window->setPw();
    EXPECT_EQ(field(*window, 1)->text(), QString()) << "each showing empties the rows";
    okWith(*window, {{}, QStringLiteral("abc"), QStringLiteral("abc")});
    EXPECT_EQ(lastTip(), QStringLiteral("密码设置成功"));
    EXPECT_EQ(file.passWord(), QStringLiteral("abc"));

    // Now row 0 takes the old password, masked.
    window = open();
    window->setPw();
    // The same row that held the notice must now accept input again, masked and with its hint
    // back.
    EXPECT_EQ(field(*window, 0)->type(), platform::TextFieldType::Input);
    EXPECT_TRUE(field(*window, 0)->displayAsPassword());
    EXPECT_EQ(field(*window, 0)->text(), QString());
    EXPECT_TRUE(hint(*window, 0)->visible());
    // The new rows stay empty, so only the wrong old password can cause the refusal.
    okWith(*window, {QStringLiteral("abd")});
    EXPECT_EQ(lastTip(), QStringLiteral("旧密码输入错误"));
    EXPECT_EQ(file.passWord(), QStringLiteral("abc"));

    window = open();
    window->setPw();
    // The right old password with empty new rows removes the password.
    okWith(*window, {QStringLiteral("abc")});
    EXPECT_EQ(lastTip(), QStringLiteral("密码设置成功"));
    EXPECT_EQ(file.passWord(), QString());

    // Cleared: the file opens again without a question.
    file.newFile(QStringLiteral("其他"));
    // Another file was opened in between, so this really loads the file by name and depends on the
    // password stored with it. Opening finishes later, hence the wait.
    file.openFile(QStringLiteral("工作.qxf"));
    ASSERT_TRUE(waitFor([&] { return !file.isOpening(); }));
    EXPECT_EQ(file.currentFile()->name(), QStringLiteral("工作.qxf"));
    EXPECT_TRUE(onTop(*home));
}

TEST_F(PassWordSetTest, APasswordSetLocksTheFileFromItsNextOpening)
{
    openFileWith({});
    GlobalFile& file = GlobalFile::getInstance();
    const auto window = open();
    window->setPw();
    okWith(*window, {{}, QStringLiteral("k9x"), QStringLiteral("k9x")});
    ASSERT_EQ(lastTip(), QStringLiteral("密码设置成功"));

    file.newFile(QStringLiteral("其他"));
    file.openFile(QStringLiteral("工作.qxf"));
    // Opening counts as finished once the question is on screen, although the file has not been
    // switched: the other file is still the current one until the right password is given.
    ASSERT_TRUE(waitFor([&] { return !file.isOpening(); }));
    EXPECT_EQ(file.currentFile()->name(), QStringLiteral("其他.qxf"));
    ASSERT_TRUE(onTop(*window));
    EXPECT_EQ(window->mode(), PassWordSet::Mode::Input);
    okWith(*window, {QStringLiteral("k9x")});
    // No further wait is needed, as the file is switched while the right answer is being handled.
    EXPECT_EQ(file.currentFile()->name(), QStringLiteral("工作.qxf"));
    EXPECT_TRUE(onTop(*home));
}

TEST_F(PassWordSetTest, ThePasswordIsNeverTraced)
{
    const QString password = QStringLiteral("pw-7741");
    // Starts before the password is first used, so the saving of the file is captured too.
    platform::TraceCapture capture;
    openFileWith(password);
    auto window = ask(password);
    // The run takes in a refused try, an accepted one and a change of password, since each follows
    // its own path and could trace what was typed.
    okWith(*window, {QStringLiteral("wrong")});
    field(*window, 0)->setText({});
    okWith(*window, {password});
    window = open();
    window->setPw();
    okWith(*window, {password, QStringLiteral("pw-8852"), QStringLiteral("pw-8852")});
    ASSERT_EQ(GlobalFile::getInstance().passWord(), QStringLiteral("pw-8852"));

    // Without any captured lines the loop below would pass without having checked anything.
    ASSERT_FALSE(capture.lines().isEmpty());
    for (const QString& line : capture.lines()) {
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("pw-8852"))) << line.toStdString();
    }
}

} // namespace
