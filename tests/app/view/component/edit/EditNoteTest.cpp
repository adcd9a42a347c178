/*
 * Tests the note editor from opening to the file on disk. One editor is made per test and opened
 * again and again, the way the calendar does it, so colour and category can carry over from one
 * note to the next. Tests set values through taps, typing or setters, press the OK button, and
 * then read the note back with noteOnDisk() to see what was really saved. The layout numbers
 * assume a stage of 480 by 800.
 */
#include "app/view/component/edit/EditNote.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/edit/EditNoteSupport.h"
#include "app/view/component/edit/TimeSel.h"
#include "app/view/component/sort/SortFixture.h"
#include "app/view/component/sort/SortSel.h"
#include "calendar/config/Global.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/EventDispatch.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/ui/PhColorPicker.h"
#include "phone/ui/PhList.h"
#include "platform/core/Clock.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using app::EditNote;
using calendar::XmlObj;
using platform::Date;
using platform::TextField;

namespace {

// Differs from colour 0, which an untouched new note is saved with, so a colour carried over from
// an earlier note can be recognised.
constexpr quint32 kRed = 0xE04B3A;

class EditNoteTest : public SortFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SortFixture::SetUp());
        calendar::Global::getInstance().autoID = true;
        // 14:27 matches none of the start times the tests pass in, so a start taken from the clock
        // instead of the caller would show.
        platform::Clock::setWallTime(Date(2025, 5, 10, 14, 27).time());
        editor = platform::make<EditNote>();
    }

    // As the grid mediator opens it: shown, then the start, the end and last the note.
    void open(std::shared_ptr<XmlObj> note = nullptr, const Date& start = Date(2024, 2, 5, 9, 0),
              const Date& end = Date(2024, 2, 5, 10, 0))
    {
        // Without a note this opens the editor for a new one. The first call in a test puts the
        // editor on the stage, and later calls re-show it while it is there.
        openEditor(*editor, std::move(note), start, end);
        advance(600);
    }

    template <class T = TextField> std::shared_ptr<T> part(const char* name) const
    {
        // Finds a part by its display name, as a text field unless the caller names another type.
        return partOf<T>(*editor, QString::fromLatin1(name));
    }
    QString mark() const
    {
        const auto item = part<platform::Container>("sortItem");
        // The cast is unchecked: the child "txt" of the category mark has to be a text field.
        return std::static_pointer_cast<TextField>(item->getChildByName("txt"))->text();
    }
    // The colour a part's "colShape" is tinted wholly in.
    quint32 tintOf(const char* holder) const
    {
        const auto shape = part<platform::Container>(holder)->getChildByName("colShape");
        return shape->colorTransform().color();
    }

    // A stored note of the open file.
    std::shared_ptr<XmlObj> stored(const QString& title, quint32 color, const QString& sortID)
    {
        auto note = std::make_shared<XmlObj>();
        // The resolver headers the loopback server brings in define ADD as a macro.
        note->status = QStringLiteral("add");
        note->title = title;
        note->content = title + "的内容";
        note->color = color;
        note->sortID = sortID;
        note->startDate = Date(2024, 2, 6, 8, 0);
        note->endDate = Date(2024, 2, 6, 18, 30);
        // The object handed to the model is also the one returned, so a test can use its id to
        // look the note up on disk.
        model().changeData(note);
        return note;
    }
    // The leading colons are needed because this member hides the free function of the same name.
    std::optional<XmlObj> noteOnDisk(const QString& id) const { return ::noteOnDisk(docs, id); }
    // The note the editor wrote last.
    std::shared_ptr<XmlObj> lastSaved() const { return editor->xmlObj(); }

    void tapOk()
    {
        tapOn(*editor->okBtn);
        advance(600);
    }

    // Kept for the whole test, which is what lets a new note take over the colour and category of
    // the one before.
    std::shared_ptr<EditNote> editor;
};

TEST_F(EditNoteTest, AnUntouchedNewNoteSavesWithColourZeroAndTheFirstCategory)
{
    open();
    EXPECT_TRUE(onTop(*editor));
    EXPECT_EQ(editor->okBtn->label(), "创  建");
    EXPECT_EQ(editor->backBtn->label(), "返 回");
    // The delete button may not have been made yet, so the pointer is tested before its
    // visibility.
    EXPECT_FALSE(editor->delBtn && editor->delBtn->visible());
    EXPECT_EQ(editor->startSel->label(), "开始");
    EXPECT_EQ(editor->endSel->label(), "结束");
    EXPECT_EQ(editor->title(), "");
    EXPECT_EQ(part("_titleTip")->text(), EditNote::TITLE_TIP);
    EXPECT_EQ(part("_contentTip")->text(), EditNote::CONTENT_TIP);
    EXPECT_EQ(part("tip")->text(), "500");
    EXPECT_EQ(mark(), "无") << "no category before the first save";

    tapOk();
    EXPECT_FALSE(onTop(*editor)) << "back to the home screen";
    EXPECT_TRUE(onTop(*home));
    const auto note = lastSaved();
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->id.isEmpty());
    EXPECT_EQ(note->status, XmlObj::EDIT);
    const auto disk = noteOnDisk(note->id);
    ASSERT_TRUE(disk) << "saved at once";
    EXPECT_EQ(disk->color, 0u);
    EXPECT_EQ(disk->sortID, "0") << "the first of the default list";
    EXPECT_EQ(disk->title, "");
    // Date counts months from zero and the stored text from one, so the month 2 passed to open()
    // is written as 3.
    EXPECT_EQ(XmlObj::toDateString(disk->startDate), "2024-3-5-9-0");
    EXPECT_EQ(XmlObj::toDateString(disk->endDate), "2024-3-5-10-0");
    EXPECT_EQ(mark(), "作");

    // Opened again it is changed, not created.
    open(note, *note->startDate, *note->endDate);
    EXPECT_EQ(editor->okBtn->label(), "修  改");
    ASSERT_TRUE(editor->delBtn && editor->delBtn->visible());
    EXPECT_EQ(editor->delBtn->label(), "删  除");
}

TEST_F(EditNoteTest, TheButtonsShareTheWidthWithAndWithoutDelete)
{
    const double w = 480;
    open();
    // (480 - 20) / 2 = 230. The second button starts at 5 + 230 + 10 = 245 and ends at 475, which
    // leaves 5 px at the right as at the left.
    const double two = (w - 20) / 2;
    EXPECT_EQ(editor->okBtn->x(), 5);
    EXPECT_EQ(editor->okBtn->y(), 800 - 90 - 20);
    EXPECT_EQ(editor->okBtn->width(), unsigned(two));
    EXPECT_EQ(editor->okBtn->height(), 90);
    EXPECT_EQ(editor->backBtn->width(), unsigned(two));
    EXPECT_EQ(editor->backBtn->x(), 5 + two + 10);

    open(stored("会议", kRed, "1"));
    // 455 * 0.33 = 150.15. The width is cut to 150, but the positions keep the fraction: 160.15
    // for delete and 320.3 for back.
    const double b = (w - 25) * 0.33;
    for (const auto& button : {editor->okBtn, editor->delBtn, editor->backBtn}) {
        EXPECT_EQ(button->width(), unsigned(b));
        EXPECT_EQ(button->y(), 800 - 90 - 20);
    }
    EXPECT_EQ(editor->okBtn->x(), 5);
    EXPECT_EQ(editor->delBtn->x(), b + 10);
    EXPECT_EQ(editor->backBtn->x(), b + 10 + b + 10);

    open();
    // The button is hidden, not destroyed, so the two-button layout has to ignore one that still
    // exists.
    EXPECT_FALSE(editor->delBtn->visible());
    EXPECT_EQ(editor->backBtn->width(), unsigned(two)) << "laid out again without delete";
    EXPECT_EQ(editor->backBtn->x(), 5 + two + 10);

    // 480 / 2 - 10 = 230, so the end selector starts at 480 - 230 - 5 = 245, in line with the
    // second button below.
    const double fw = w / 2 - 10;
    EXPECT_EQ(editor->startSel->width(), fw);
    EXPECT_EQ(editor->startSel->x(), 5);
    EXPECT_EQ(editor->endSel->x(), w - fw - 5);
    EXPECT_EQ(part<platform::DisplayObject>("_contentBg")->width(), w - 10);
    EXPECT_EQ(part<platform::DisplayObject>("_line")->width(), w - 32);
    const auto content = part("_content");
    EXPECT_EQ(content->width(), w - 30);
    EXPECT_EQ(content->y() + content->height(), 800 - 100);
    EXPECT_EQ(part("tip")->y(), 800 - 100 - 50);
}

TEST_F(EditNoteTest, TheCounterFollowsTheContentAndMayGoBelowZero)
{
    open();
    const auto content = part("_content");
    // Typed text goes to the focused field, so the focus is set first. Two characters then bring
    // the counter from 500 to 498.
    stage().setFocus(content.get());
    EXPECT_FALSE(part("_contentTip")->visible()) << "hidden while the input has focus";
    headless().typeText("明天");
    EXPECT_EQ(part("tip")->text(), "498");
    stage().setFocus(part("_title").get());
    // The hint stays hidden after the focus has left, now because the field has text.
    EXPECT_FALSE(part("_contentTip")->visible());

    struct Case
    {
        int length;
        QString counter;
    };
    // The counter is 500 minus the length, so 620 characters give -120. The focus is on the title
    // by now, which leaves the length alone to decide whether the hint shows.
    for (const Case& c : {Case{0, "500"}, Case{500, "0"}, Case{501, "-1"}, Case{620, "-120"}}) {
        SCOPED_TRACE(c.length);
        editor->setContent(QString(c.length, u'记'));
        EXPECT_EQ(part("tip")->text(), c.counter);
        EXPECT_EQ(part("_contentTip")->visible(), c.length == 0);
    }
    // The loop ended with 620 characters; this puts the content back to one over the count of 500.
    editor->setContent(QString(501, u'记'));
    tapOk();
    const auto disk = noteOnDisk(lastSaved()->id);
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->content.size(), 501) << "saved whole";
}

TEST_F(EditNoteTest, ColourAndCategoryCarryOverToANewNote)
{
    const auto red = stored("会议", kRed, "1");
    open(red, *red->startDate, *red->endDate);
    EXPECT_EQ(editor->title(), "会议");
    EXPECT_EQ(editor->content(), "会议的内容");
    EXPECT_EQ(editor->color(), kRed);
    EXPECT_EQ(tintOf("colShim"), kRed);
    EXPECT_EQ(mark(), "生");
    EXPECT_EQ(tintOf("sortItem"), 9123652u);
    EXPECT_EQ(editor->startSel->time().time(), red->startDate->time()) << "the caller's start";

    // Title and content are emptied for the new note, while colour and category stay from the red
    // one. Saving must then produce a second id and leave the first note's id alone.
    open();
    EXPECT_EQ(editor->title(), "");
    EXPECT_EQ(editor->content(), "");
    EXPECT_TRUE(part("_contentTip")->visible());
    EXPECT_EQ(editor->color(), kRed);
    EXPECT_EQ(mark(), "生");
    tapOk();
    const auto disk = noteOnDisk(lastSaved()->id);
    ASSERT_TRUE(disk);
    EXPECT_NE(lastSaved()->id, red->id);
    EXPECT_EQ(disk->color, kRed);
    EXPECT_EQ(disk->sortID, "1");
}

TEST_F(EditNoteTest, PickingAColourAndACategory)
{
    open(stored("会议", kRed, "1"));
    tapOn(*part<platform::DisplayObject>("colShim"));
    advance(600);
    auto picker = app::GlobalSet::getInstance().colPicker.lock();
    ASSERT_TRUE(picker && picker->isShown());
    // The picker's text is lower-case hex without a prefix, here "e04b3a".
    EXPECT_EQ(picker->colorStr(), QString::number(kRed, 16)) << "preset with the note's colour";
    // In the picker btn1 cancels and btn0 confirms.
    tapOn(*picker->btn->getChildByName("btn1"));
    advance(600);
    EXPECT_EQ(editor->color(), kRed) << "cancelled";

    tapOn(*part<platform::DisplayObject>("colShim"));
    advance(600);
    // The global setting holds the picker weakly, so it is locked afresh after the second opening
    // instead of trusting the first pointer.
    picker = app::GlobalSet::getInstance().colPicker.lock();
    ASSERT_TRUE(picker);
    picker->setColorStr("3366cc");
    tapOn(*picker->btn->getChildByName("btn0"));
    advance(600);
    EXPECT_EQ(editor->color(), 0x3366CCu);
    EXPECT_EQ(tintOf("colShim"), 0x3366CCu);

    tapOn(*part<platform::DisplayObject>("sortItem"));
    advance(600);
    const auto chooser = editor->sortSel();
    ASSERT_TRUE(chooser && onTop(*chooser));
    tapButton(*chooser, 1);
    advance(600);
    EXPECT_EQ(mark(), "生") << "cancelled";
    tapOn(*part<platform::DisplayObject>("sortItem"));
    advance(600);
    EXPECT_EQ(editor->sortSel(), chooser) << "re-shown";
    const auto rows = chooser->list->getBounds(&stage());
    // Ten pixels below the list's top edge lies the first row. Tapping it is enough to choose the
    // category, with no button to confirm.
    tap(rows.center().x(), rows.top() + 10);
    advance(600);
    EXPECT_EQ(mark(), "作");
    tapOk();
    const auto disk = noteOnDisk(lastSaved()->id);
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->sortID, "0");
    EXPECT_EQ(disk->color, 0x3366CCu);
}

// A note whose category has gone keeps its category id, and a file without a list saves with none.
TEST_F(EditNoteTest, ANoteKeepsACategoryTheListNoLongerHas)
{
    struct Case
    {
        const char* list;
        QString sortID;
        QString saved;
    };
    const Case cases[] = {
        {"<list cid=\"2\"><item id=\"0\" title=\"工作\" color=\"0\" icon=\"\"/></list>", "7", "7"},
        {nullptr, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no list");
        // The note is stored before the list is changed, so its category goes missing afterwards,
        // as it would when a user removes one.
        const auto note = stored("旧分类", kRed, c.sortID);
        if (c.list)
            useList(c.list);
        else
            model().setSortXML(nullptr);
        open(note);
        EXPECT_EQ(mark(), EditNote::NO_SORT);
        EXPECT_EQ(tintOf("sortItem"), EditNote::kNoSortColor);
        tapOk();
        const auto disk = noteOnDisk(note->id);
        ASSERT_TRUE(disk);
        EXPECT_EQ(disk->sortID, c.saved);

        // A new note after it: the list's first, or none without a list.
        open();
        tapOk();
        const auto fresh = noteOnDisk(lastSaved()->id);
        ASSERT_TRUE(fresh);
        // The missing category is not handed on to the new note. It gets "0", the first of the
        // list, or an empty id when there is no list.
        EXPECT_EQ(fresh->sortID, c.list ? "0" : "");
        useList("<list cid=\"2\"><item id=\"0\" title=\"工作\" color=\"12468143\" icon=\"作\"/>"
                "<item id=\"1\" title=\"生活\" color=\"9123652\" icon=\"生\"/></list>");
        // With the two-category list back in place, the editor's own category is cleared too, so
        // the next pass does not inherit this one's.
        editor->setSort(std::nullopt);
    }
}

TEST_F(EditNoteTest, DeleteAsksFirst)
{
    const auto note = stored("会议", kRed, "1");
    open(note);
    tapOn(*editor->delBtn);
    advance(600);
    ASSERT_TRUE(alerted(EditNote::DELETE_TIP));
    const auto alert = phone::PhAlert::current();
    EXPECT_EQ(alert->title(), "操作提示");
    ASSERT_EQ(alert->buttons().length(), 2);
    EXPECT_EQ(alert->buttons().at(0).get("label").toString(), "是");
    EXPECT_EQ(alert->buttons().at(1).get("label").toString(), "否");
    // Refusing must leave the editor open and the note on disk. The same note is then deleted for
    // real below.
    alert->choose("no");
    advance(600);
    EXPECT_TRUE(onTop(*editor));
    EXPECT_EQ(editor->title(), "会议");
    EXPECT_TRUE(noteOnDisk(note->id));

    int refreshes = 0;
    // Connected after the refusal, so it counts redraws from the deletion alone. The counter is
    // declared first and so outlives the connection that refers to it.
    const platform::ScopedConnection heard = calendar::EventDispatch::getInstance().on(
        QStringLiteral("refresh"), [&](platform::Event&) { ++refreshes; });
    tapOn(*editor->delBtn);
    advance(600);
    phone::PhAlert::current()->choose("yes");
    advance(600);
    EXPECT_TRUE(onTop(*home));
    EXPECT_FALSE(noteOnDisk(note->id));
    EXPECT_FALSE(model().mainData().has(note->id));
    // The count so far is taken as a base, so the check doesn't depend on how many redraws the
    // deletion caused at once, just on one more following.
    const int now = refreshes;
    advance(1000);
    EXPECT_EQ(refreshes, now + 1) << "a second redraw a second later";
}

TEST_F(EditNoteTest, BackStoresNothingAndTheKeyboardLiftsTheContent)
{
    const auto note = stored("会议", kRed, "1");
    open(note);
    // Changes the editor's field and nothing else, so leaving with the back button must keep the
    // old title on disk.
    editor->setTitle("改过的标题");
    tapOn(*editor->backBtn);
    advance(600);
    EXPECT_TRUE(onTop(*home));
    EXPECT_EQ(noteOnDisk(note->id)->title, "会议");

    open(note);
    const auto content = part("_content");
    const double contentY = content->y();
    // There is no real soft keyboard here, so its events are sent to the field by hand.
    content->dispatchEvent(platform::Event(TextField::SOFT_KEYBOARD_ACTIVATE));
    EXPECT_EQ(content->y(), 10);
    // The buttons are laid out for a height of 400, half the stage: 400 - 90 - 20 = 290 instead of
    // 690.
    EXPECT_EQ(editor->okBtn->y(), 400 - 90 - 20);
    // Joined with "or", so it fails if even one of the three is still visible; the check after the
    // keyboard closes uses "and" to require all three.
    EXPECT_FALSE(part("_title")->visible() || editor->startSel->visible() || editor->endSel->visible());
    content->dispatchEvent(platform::Event(TextField::SOFT_KEYBOARD_DEACTIVATE));
    EXPECT_EQ(content->y(), contentY);
    EXPECT_EQ(editor->okBtn->y(), 800 - 90 - 20);
    EXPECT_TRUE(part("_title")->visible() && editor->startSel->visible() && editor->endSel->visible());
}

TEST_F(EditNoteTest, Screenshots)
{
    open();
    advance(100);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("editnote_new.png")));
    open(stored("项目周会", kRed, "1"));
    editor->setContent("讨论下季度的排期。\n带上上周的数据。");
    advance(100);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("editnote_note.png")));
    // Loads the picture back from the artifacts folder. An image that could not be read has an
    // empty size, so a missing file fails the check below as well.
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("editnote_note.png")));
    EXPECT_EQ(shot.size(), QSize(480, 800));
}

} // namespace
