/*
 * Walks one note through the editor by taps and typed text: written, saved, reopened and changed,
 * then deleted, with the note file read from disk after each of these. SetUp starts the app under
 * a fixed clock, takes the intro off, keeps the home page and makes the one editor that open()
 * shows for each stage. The stages build on each other: the id from the first save is how the
 * later ones find the note in the model and on disk.
 */
#include "app/view/component/edit/DataPickerPanel.h"
#include "app/view/component/edit/EditNote.h"
#include "app/view/component/edit/EditNoteSupport.h"
#include "app/view/component/edit/TimeSel.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/NoteFileStartFixture.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhDataPicker.h"
#include "phone/ui/PhNumSel.h"
#include "platform/core/Clock.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using app::EditNote;
using platform::Date;

// The app as it starts, over a home page, and its note editor opened as the grid mediator opens it.
class NoteEditorTest : public NoteFileStartTest
{
protected:
    void SetUp() override
    {
        // Months count from 0 here, so this is 10 June 2025, 14:27. It is set before start() so
        // that the app already starts under it.
        platform::Clock::setWallTime(Date(2025, 5, 10, 14, 27).time());
        ASSERT_NO_FATAL_FAILURE(start());
        leaveIntro();
        home = app::GlobalFile::getInstance().homePage();
        advance(500);
        editor = platform::make<EditNote>();
    }
    void TearDown() override
    {
        // Let go here, before the base destructor takes the app down.
        editor.reset();
        home.reset();
    }

    // A null note opens the editor on a new one with the given dates; a stored note comes with its
    // own.
    void open(std::shared_ptr<calendar::XmlObj> note, const Date& start, const Date& end)
    {
        openEditor(*editor, std::move(note), start, end);
        advance(600);
    }
    void tapOn(const platform::DisplayObject& target)
    {
        // The tap lands on whatever is on top at the centre of the target, so the target must not
        // be covered there.
        const QPointF at = target.getBounds(&stage()).center();
        tap(at.x(), at.y());
        advance(600);
    }
    std::shared_ptr<platform::DisplayObject> part(const char* name) const
    {
        // Looks one level down, inside the editor's direct children that are containers, and the
        // first match wins. A name found nowhere gives null.
        for (const auto& child : editor->children()) {
            const auto container = std::dynamic_pointer_cast<platform::Container>(child);
            if (const auto found = container ? container->getChildByName(QString::fromLatin1(name)) : nullptr)
                return found;
        }
        return nullptr;
    }
    // The note as the model holds it now, as the grid hands it to the editor.
    static std::shared_ptr<calendar::XmlObj> fromModel(const QString& id)
    {
        return std::make_shared<calendar::XmlObj>(calendar::DataManage::getInstance().mainData().get(id));
    }

    std::shared_ptr<phone::ScreenCanvas> home;
    std::shared_ptr<EditNote> editor;
};

TEST_F(NoteEditorTest, ANoteIsWrittenSavedChangedAndDeletedOnDisk)
{
    open(nullptr, Date(2025, 5, 10), Date(2025, 5, 10));
    // The start from midnight to 09:30 by the wheels' step buttons.
    tapOn(*editor->startSel);
    frames(2);
    // The picker is a screen of its own, so it is fetched as the current page. With another screen
    // on top the cast gives null and the assert ends the test.
    const auto window = std::dynamic_pointer_cast<app::DataPickerPanel>(
        std::const_pointer_cast<phone::IScreen>(phone::ScreenManage::getInstance().currentPage()));
    ASSERT_TRUE(window && window->picker->hourList);
    const auto next = window->picker->hourList->btns->getChildByName(QStringLiteral("nextBtn"));
    // Nine steps take the hour from 0 to 9, and the thirty below take the minutes from 0 to 30.
    // Time moves on after each tap so that one step is over before the next.
    for (int i = 0; i < 9; ++i) {
        const QPointF at = next->localToGlobal(QPointF(100, 9));
        tap(at.x(), at.y());
        advance(1000);
    }
    for (int i = 0; i < 30; ++i) {
        const QPointF at = window->picker->minutesList->btns->getChildByName(QStringLiteral("nextBtn"))
                               ->localToGlobal(QPointF(100, 9));
        tap(at.x(), at.y());
        advance(600);
    }
    tapOn(*window->btn->getChildByName(QStringLiteral("btn0")));
    // The screen counts months from 1, so the 5 given to open() reads 06 here.
    EXPECT_TRUE(headless().dumpTree().contains(QStringLiteral("2025-06-10 09:30")));
    // The texts last: the keyboard over the content hides the time fields.
    tapOn(*part("_title"));
    headless().typeText(QStringLiteral("牙医"));
    ASSERT_TRUE(headless().screenshot(QStringLiteral("e2e-editnote-written.png")));
    tapOn(*part("_content"));
    headless().typeText(QStringLiteral("带上病历"));
    EXPECT_TRUE(headless().dumpTree().contains(QStringLiteral("496")));
    // Over the keyboard only the content and the buttons show.
    ASSERT_TRUE(headless().screenshot(QStringLiteral("e2e-editnote-keyboard.png")));

    tapOn(*editor->okBtn);
    ASSERT_TRUE(editor->xmlObj());
    // Kept because the model and the disk are both searched by id from here on.
    const QString id = editor->xmlObj()->id;
    auto disk = noteOnDisk(docs, id);
    ASSERT_TRUE(disk) << "saved when OK was tapped";
    EXPECT_EQ(disk->title, QStringLiteral("牙医"));
    EXPECT_EQ(disk->content, QStringLiteral("带上病历"));
    // The start carries its time as two more parts, 9 and 30. The end was not touched and stays a
    // plain day, as open() got it.
    EXPECT_EQ(calendar::XmlObj::toDateString(disk->startDate), QStringLiteral("2025-6-10-9-30"));
    EXPECT_EQ(calendar::XmlObj::toDateString(disk->endDate), QStringLiteral("2025-6-10"));
    EXPECT_EQ(disk->sortID, QStringLiteral("0"));

    // Opened from the calendar again: the title gets more text.
    const auto stored = fromModel(id);
    open(stored, *stored->startDate, *stored->endDate);
    EXPECT_TRUE(headless().dumpTree().contains(QStringLiteral("修  改")));
    tapOn(*part("_title"));
    headless().typeText(QStringLiteral("复诊"));
    tapOn(*editor->okBtn);
    disk = noteOnDisk(docs, id);
    ASSERT_TRUE(disk);
    // Typing goes on at the end of the stored title and does not replace it: 牙医 and 复诊 give 牙医复诊.
    EXPECT_EQ(disk->title, QStringLiteral("牙医复诊"));

    // Deleted, after saying "是".
    const auto again = fromModel(id);
    // Fetched anew, so the editor opens the note as the second save left it.
    open(again, *again->startDate, *again->endDate);
    // This tap just raises the question; the note goes after btn0 is tapped in the alert.
    tapOn(*editor->delBtn);
    const auto alert = phone::PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    EXPECT_TRUE(headless().dumpTree().contains(EditNote::DELETE_TIP));
    tapOn(*alert->btn->getChildByName(QStringLiteral("btn0")));
    advance(1000);
    EXPECT_FALSE(noteOnDisk(docs, id)) << "gone from the file";
    // The delete also closes the editor, which leaves the home page as the current screen.
    EXPECT_EQ(phone::ScreenManage::getInstance().currentPage().get(),
              static_cast<const phone::IScreen*>(home.get()));
}

} // namespace
