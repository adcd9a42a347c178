/*
 * Drives the category management screen and its edit screen with taps and typed text, then
 * compares the outcome in up to three places: the rows on screen, the list in the model and the
 * list saved in the note file. The management screen's button row adds (0), changes (1) or leaves
 * (2); the edit screen's confirms (0) or cancels (1). Steps that open or close a screen are
 * followed by advance(500), so the next tap meets the right screen. Several tests swap the model's
 * list between two steps, to show that a category is found by its id and not by its position.
 */
#include "app/view/component/sort/SortManage.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/sort/SortEdit.h"
#include "app/view/component/sort/SortEditItem.h"
#include "app/view/component/sort/SortFixture.h"
#include "calendar/data/SortData.h"
#include "phone/ui/PhColorPicker.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <vector>

using app::SortEdit;
using app::SortEditItem;
using app::SortManage;
using phone::PhAlert;

namespace {

class SortManageTest : public SortFixture
{
protected:
    // advance(500) lets the opening finish, so the returned screen can be tapped at once. Unless a
    // test calls setUseBackHide on it, leaving the screen takes it off its parent.
    std::shared_ptr<SortManage> open()
    {
        auto screen = platform::make<SortManage>();
        screen->addToStage();
        advance(500);
        return screen;
    }

    // Bottom row first, "mark title" each.
    static QStringList shown(const SortManage& screen)
    {
        // The texts come from the fields on the rows, not from the row data, so a mark that falls
        // back on the title is seen as displayed: title 学习 with an empty icon reads "学 学习".
        QStringList out;
        for (const auto& row : screen.rows())
            out << partOf<platform::TextField>(*row, "tip")->text() + " " +
                       partOf<platform::TextField>(*row, "title")->text();
        return out;
    }
    static QString selectedTitle(const SortManage& screen)
    {
        const auto row = screen.selected();
        return row ? row->data()->title : QStringLiteral("none");
    }
    // The first row with the title wins, so titles must differ within a test. Null means no such
    // row, which tapRow reports as a failure.
    static std::shared_ptr<SortEditItem> rowOf(const SortManage& screen, const QString& title)
    {
        for (const auto& row : screen.rows()) {
            if (row->data()->title == title)
                return row;
        }
        return nullptr;
    }
    // An ASSERT leaves only the function it stands in, so after a failure here the calling test
    // still runs on.
    void tapRow(const SortManage& screen, const QString& title)
    {
        const auto row = rowOf(screen, title);
        ASSERT_TRUE(row) << qPrintable(title);
        // Left of the delete button.
        const QRectF bounds = row->getBounds(&stage());
        tap(bounds.left() + 150, bounds.center().y());
    }
    // The button hangs on the selected row alone, so something must be selected first. The tap
    // merely opens the question; nothing is removed until the alert gets "yes".
    void tapDelete(const SortManage& screen)
    {
        const auto row = screen.selected();
        ASSERT_TRUE(row);
        const auto del =
            std::dynamic_pointer_cast<platform::StateButton>(row->getChildByName(SortManage::DELETE_BUTTON));
        ASSERT_TRUE(del) << "the selected row carries the delete button";
        tapOn(*del);
    }

    // The inputs are children of the face container inside the edit screen, not of the screen
    // itself. Null if the face or the field is missing or has another type.
    static std::shared_ptr<platform::TextField> input(const SortEdit& edit, const char* name)
    {
        const auto face = std::dynamic_pointer_cast<platform::Container>(edit.getChildByName(SortEdit::FACE));
        return face ? std::dynamic_pointer_cast<platform::TextField>(face->getChildByName(name)) : nullptr;
    }
    // The tap gives the field the focus that typeText relies on. Nothing is emptied first: to
    // replace a text, clear the field before the call, as confirm does.
    void typeInto(const SortEdit& edit, const char* name, const QString& text)
    {
        const auto field = input(edit, name);
        ASSERT_TRUE(field) << name;
        tapOn(*field);
        headless().typeText(text);
    }
    // Through the colour picker that the swatch opens.
    void pickColour(const SortEdit& edit, const QString& digits)
    {
        const auto face = std::dynamic_pointer_cast<platform::Container>(edit.getChildByName(SortEdit::FACE));
        ASSERT_TRUE(face);
        tapOn(*face->getChildByName("colorBox"));
        // The picker is held weakly by GlobalSet, so it is locked after the swatch tap and must be
        // both alive and shown before it is used.
        const auto picker = app::GlobalSet::getInstance().colPicker.lock();
        ASSERT_TRUE(picker && picker->isShown());
        // The digits are hexadecimal, while the file stores the colour in decimal: "336699"
        // becomes 3368601.
        picker->setColorStr(digits);
        tapOn(*picker->btn->getChildByName("btn0"));
        advance(500);
    }
    // Fills the edit screen (a field left out is left as it is) and confirms.
    void confirm(const std::shared_ptr<SortEdit>& shown, const QString& mark, const QString& title,
                 const QString& colour = {})
    {
        ASSERT_TRUE(shown && onTop(*shown));
        const SortEdit& edit = *shown;
        // Null and empty differ here. QString() leaves the field as it is, while "" clears it and
        // types nothing, which is how a test asks for an empty mark. Testing isEmpty instead would
        // lose that second case.
        if (!mark.isNull()) {
            input(edit, "sortTip")->setText({});
            typeInto(edit, "sortTip", mark);
        }
        if (!title.isNull()) {
            input(edit, "sortName")->setText({});
            typeInto(edit, "sortName", title);
        }
        // For the colour an empty text simply means that the picker is not opened and the edit
        // screen keeps the colour it has.
        if (!colour.isEmpty())
            pickColour(edit, colour);
        tapButton(edit, 0);
        advance(500);
    }
};

TEST_F(SortManageTest, TheFirstCategoryIsTheBottomRowAndIsSelected)
{
    const auto screen = open();
    EXPECT_TRUE(onTop(*screen));
    EXPECT_EQ(shown(*screen), QStringList({"作 工作", "生 生活"}));
    ASSERT_EQ(screen->rows().size(), 2u);
    // y grows downwards, so the first item of the list has the larger y.
    EXPECT_GT(screen->rows()[0]->y(), screen->rows()[1]->y()) << "the first item lies at the bottom";
    EXPECT_EQ(screen->rows()[1]->xmlID(), 1u);
    EXPECT_EQ(selectedTitle(*screen), QStringLiteral("工作"));
    const auto tag = screen->selected()->bg()->getChildByName(SortManage::SELECT_TAG);
    EXPECT_TRUE(tag) << "the marker lies in the selected row's strip";
    ASSERT_TRUE(headless().screenshot("sort_manage.png"));

    tapRow(*screen, "生活");
    EXPECT_EQ(selectedTitle(*screen), QStringLiteral("生活"));
    // The pointer was taken before the second tap. Finding the same object under the new row shows
    // that the marker was moved, not made anew.
    EXPECT_EQ(tag->parent(), screen->selected()->bg().get()) << "one marker moves with the selection";
    EXPECT_EQ(screen->rows()[0]->getChildByName(SortManage::DELETE_BUTTON), nullptr);
}

// The new id is the larger of cid and the highest item id plus one, and cid then becomes the new
// id plus one. With cid 1 and ids 7 and 3 that is max(1, 8) = 8 and cid 9; with cid 9 and id 2 it
// is 9 and cid 10. A missing or non-numeric cid counts as 0, so "abc" without items gives id 0.
TEST_F(SortManageTest, ANewCategoryTakesTheNextFreeIdAndIsSaved)
{
    struct Case
    {
        const char* list;
        QString mark;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // The typed mark stays, even as the title's first character.
        {"<xml cid=\"2\" sel=\"0\"><item id=\"0\" title=\"工作\"/><item id=\"1\" title=\"生活\"/></xml>",
         "学",
         {"cid 3", "id=0 title=工作", "id=1 title=生活", "id=2 title=学习 color=3368601 icon=学"}},
        {"<xml><item id=\"4\" title=\"工作\"/></xml>",
         "书",
         {"cid 6", "id=4 title=工作", "id=5 title=学习 color=3368601 icon=书"}},
        {"<xml cid=\"1\"><item id=\"7\" title=\"工作\"/><item id=\"3\" title=\"生活\"/></xml>",
         "",
         {"cid 9", "id=7 title=工作", "id=3 title=生活", "id=8 title=学习 color=3368601 icon="}},
        {"<xml cid=\"abc\"/>", "学", {"cid 1", "id=0 title=学习 color=3368601 icon=学"}},
        {"<xml cid=\"9\"><item id=\"2\" title=\"工作\"/></xml>",
         "学",
         {"cid 10", "id=2 title=工作", "id=9 title=学习 color=3368601 icon=学"}},
    };
    for (const Case& c : cases) {
        useList(c.list);
        const auto screen = open();
        tapButton(*screen, 0);
        advance(500);
        const auto edit = screen->editScreen();
        ASSERT_TRUE(edit && onTop(*edit));
        EXPECT_EQ(edit->title(), SortEdit::ADD_TITLE);
        confirm(edit, c.mark, "学习", "336699");

        EXPECT_EQ(inModel(), c.expected) << c.list;
        EXPECT_EQ(onDisk(), c.expected) << "saved at once: " << c.list;
        EXPECT_TRUE(onTop(*screen));
        // An empty mark is saved as an empty icon, yet the row shows the title's first character.
        // The new item is last in the list and therefore the top row.
        EXPECT_EQ(shown(*screen).last(), (c.mark.isEmpty() ? "学" : c.mark) + " 学习") << "the new top row";
        // Leaves the screen, since the next case opens a fresh one over the home page.
        tapButton(*screen, 2);
        advance(500);
        EXPECT_TRUE(onTop(*home));
    }
}

TEST_F(SortManageTest, AFileWithoutCategoriesGetsAListForItsFirst)
{
    // This is no list document at all, not just an empty one. The first addition has to create the
    // document, starting with id 0 and cid 1.
    model().setSortXML(nullptr);
    const auto screen = open();
    EXPECT_TRUE(screen->rows().empty());
    tapButton(*screen, 1);
    EXPECT_TRUE(alerted(SortManage::SELECT_FIRST_TIP));
    PhAlert::current()->choose("enter");
    EXPECT_TRUE(onTop(*screen)) << "no edit screen without a selection";

    tapButton(*screen, 0);
    advance(500);
    confirm(screen->editScreen(), "学", "学习");
    // No colour was picked, so the new item gets color=0.
    const QStringList expected = {"cid 1", "id=0 title=学习 color=0 icon=学"};
    EXPECT_EQ(inModel(), expected);
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(selectedTitle(*screen), QStringLiteral("学习"));
}

// The cases run on one screen and on the same item, id 1, so each starts from what the one before
// left. That is why an empty colour expects 0x336699, picked in the first case.
TEST_F(SortManageTest, AChangeWritesTitleMarkAndColourOfTheSelectedCategory)
{
    struct Case
    {
        QString mark;
        QString title;
        QString colour;
        QString storedIcon;
        QString shownMark;
    };
    const std::vector<Case> cases = {
        {"娱", "娱乐", "336699", "", "娱"}, // the title's first character is stored as no icon
        {"乐", "娱乐", "", "乐", "乐"},
        {"", "休息", "", "", "休"},
        {"😀", "开心", "", "😀", "😀"}, // a mark beyond 16 bits stays whole
    };
    const auto screen = open();
    for (const Case& c : cases) {
        // The title is read from the row because the previous case has renamed it; the item stays
        // at index 1 throughout.
        tapRow(*screen, screen->rows()[1]->data()->title);
        tapButton(*screen, 1);
        advance(500);
        const auto edit = screen->editScreen();
        ASSERT_TRUE(edit && onTop(*edit));
        EXPECT_EQ(edit->title(), SortEdit::EDIT_TITLE);
        confirm(edit, c.mark, c.title, c.colour);

        // A change writes into the attributes the item already has and keeps their order, here
        // color before title as in the default list. A newly added item gets title, color, icon
        // instead.
        const QString expected =
            "id=1 color=" + QString::number(c.colour.isEmpty() ? 0x336699 : c.colour.toUInt(nullptr, 16)) +
            " title=" + c.title + " icon=" + c.storedIcon;
        EXPECT_EQ(inModel(), QStringList({kDefaultList[0], kDefaultList[1], expected}))
            << qPrintable(c.title);
        EXPECT_EQ(onDisk(), inModel()) << "saved at once";
        EXPECT_EQ(shown(*screen), QStringList({"作 工作", c.shownMark + " " + c.title}));
        EXPECT_EQ(selectedTitle(*screen), c.title) << "the changed row stays selected";
    }
}

TEST_F(SortManageTest, TheEditScreenShowsTheStoredIconAndCancelChangesNothing)
{
    useList("<xml cid=\"2\"><item id=\"0\" title=\"工作\" color=\"255\" icon=\"\"/></xml>");
    const auto screen = open();
    tapButton(*screen, 1);
    advance(500);
    const auto edit = screen->editScreen();
    EXPECT_EQ(input(*edit, "sortTip")->text(), QString()) << "the icon as stored";
    EXPECT_EQ(input(*edit, "sortName")->text(), QStringLiteral("工作"));
    EXPECT_EQ(edit->color(), 255u);

    // typeText delivers the characters one by one, so "b" replaces "a". commit delivers "xyz" in
    // one piece, which stays whole in the field; it is cut to its first character when confirmed.
    typeInto(*edit, "sortTip", "ab");
    EXPECT_EQ(input(*edit, "sortTip")->text(), QStringLiteral("b"))
        << "the mark holds the last character typed";
    headless().commit("xyz");
    EXPECT_EQ(input(*edit, "sortTip")->text(), QStringLiteral("xyz"));
    typeInto(*edit, "sortName", "日");
    ASSERT_TRUE(headless().screenshot("sort_edit.png"));
    // useList replaced only the model's list, so the file still holds its earlier one. Hence the
    // file is compared with its own content before the cancel, not with the model.
    const QStringList before = onDisk();
    tapButton(*edit, 1);
    advance(500);
    EXPECT_TRUE(onTop(*screen));
    EXPECT_EQ(inModel(), QStringList({"cid 2", "id=0 title=工作 color=255 icon="}));
    EXPECT_EQ(onDisk(), before);

    // The same edit screen again, now adding: empty inputs; a pasted mark gives its first character.
    tapButton(*screen, 0);
    advance(500);
    EXPECT_EQ(screen->editScreen(), edit);
    EXPECT_EQ(input(*edit, "sortTip")->text(), QString());
    EXPECT_EQ(input(*edit, "sortName")->text(), QString());
    EXPECT_EQ(edit->color(), 0u);
    tapOn(*input(*edit, "sortTip"));
    headless().commit("xyz");
    typeInto(*edit, "sortName", "新");
    tapButton(*edit, 0);
    advance(500);
    // The cancelled texts and the colour 255 are gone: the id comes from cid 2, the icon is the
    // "x" of "xyz", and the colour is 0.
    EXPECT_EQ(inModel().last(), QStringLiteral("id=2 title=新 color=0 icon=x"));
}

TEST_F(SortManageTest, AScreenMadeForOneUseTakesItsEditScreenAlong)
{
    // A weak pointer, so the test itself does not keep the edit screen alive. The inner block
    // drops the last reference to the management screen here; if the edit screen survives that,
    // something else still holds it.
    std::weak_ptr<SortEdit> edit;
    {
        const auto screen = open();
        tapButton(*screen, 0);
        advance(500);
        edit = screen->editScreen();
        tapButton(*screen->editScreen(), 1);
        advance(500);
        ASSERT_TRUE(edit.lock()->stage()) << "hidden while its screen lives";
        tapButton(*screen, 2);
        advance(500);
        EXPECT_EQ(screen->parent(), nullptr);
    }
    EXPECT_TRUE(edit.expired()) << "not left behind on the screen layer";
}

TEST_F(SortManageTest, DeleteAsksFirstAndRemovesTheSelectedCategory)
{
    const auto screen = open();
    tapRow(*screen, "生活");
    tapDelete(*screen);
    const auto alert = PhAlert::current();
    ASSERT_TRUE(alerted(SortManage::DELETE_TIP));
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    advance(500);
    ASSERT_TRUE(headless().screenshot("sort_delete.png"));
    ASSERT_EQ(alert->buttons().length(), 2);
    EXPECT_EQ(alert->buttons().at(0).get("label").toString() + alert->buttons().at(0).get("id").toString(),
              QStringLiteral("是yes"));
    EXPECT_EQ(alert->buttons().at(1).get("label").toString() + alert->buttons().at(1).get("id").toString(),
              QStringLiteral("否no"));
    // "no" must leave the list untouched, and the same row can be asked about again right after.
    alert->choose("no");
    EXPECT_EQ(inModel(), kDefaultList);

    tapDelete(*screen);
    PhAlert::current()->choose("yes");
    // Deleting removes the item but leaves cid at 2. This is what later makes the new category id
    // 2 although the list is empty by then.
    const QStringList left = {"cid 2", "id=0 color=12468143 title=工作 icon=作"};
    EXPECT_EQ(inModel(), left);
    EXPECT_EQ(onDisk(), left);
    EXPECT_EQ(shown(*screen), QStringList{"作 工作"});
    EXPECT_EQ(selectedTitle(*screen), QStringLiteral("工作")) << "the bottom row of the rebuilt list";

    tapDelete(*screen);
    EXPECT_TRUE(alerted(SortManage::DELETE_TIP));
    PhAlert::current()->choose("yes");
    EXPECT_EQ(onDisk(), QStringList{"cid 2"});
    EXPECT_TRUE(screen->rows().empty());
    EXPECT_EQ(screen->selected(), nullptr);
    tapButton(*screen, 1);
    EXPECT_TRUE(alerted(SortManage::SELECT_FIRST_TIP));
    PhAlert::current()->choose("enter");
    tapButton(*screen, 0);
    advance(500);
    confirm(screen->editScreen(), "新", "新的");
    EXPECT_EQ(onDisk(), QStringList({"cid 3", "id=2 title=新的 color=0 icon=新"}))
        << "ids of deleted ones stay used";
}

TEST_F(SortManageTest, AListChangedWhileHiddenIsTheOneShownAndActedOn)
{
    // The chooser's screen: kept, hidden when left, shown again.
    const auto kept = open();
    // Has to be set before the screen is left, otherwise leaving would remove it instead of hiding
    // it.
    kept->setUseBackHide(true);
    tapRow(*kept, "生活");
    tapButton(*kept, 2);
    advance(500);

    // Meanwhile the main menu's own screen deletes the first category.
    const auto other = open();
    tapRow(*other, "工作");
    tapDelete(*other);
    PhAlert::current()->choose("yes");
    tapButton(*other, 2);
    advance(500);

    kept->intoActive();
    advance(500);
    // 生活 moved from index 1 to index 0 while the screen was hidden. A selection kept by index
    // would now be out of range.
    EXPECT_EQ(shown(*kept), QStringList{"生 生活"});
    EXPECT_EQ(selectedTitle(*kept), QStringLiteral("生活")) << "the selected category stays selected";
    tapDelete(*kept);
    PhAlert::current()->choose("yes");
    EXPECT_EQ(onDisk(), QStringList{"cid 2"}) << "the category shown is the one deleted";

    // Another file is opened while the screen is hidden: its categories, changed by id.
    tapButton(*kept, 2);
    advance(500);
    useList("<xml cid=\"9\"><item id=\"8\" title=\"旅行\" color=\"1\" icon=\"\"/>"
            "<item id=\"5\" title=\"读书\" color=\"2\" icon=\"\"/></xml>");
    kept->intoActive();
    advance(500);
    EXPECT_EQ(shown(*kept), QStringList({"旅 旅行", "读 读书"}));
    tapRow(*kept, "读书");
    tapButton(*kept, 1);
    advance(500);
    // The null mark leaves the icon input as filled, so the empty icon stays empty and only the
    // title changes.
    confirm(kept->editScreen(), QString(), "读报");
    EXPECT_EQ(onDisk(),
              QStringList({"cid 9", "id=8 title=旅行 color=1 icon=", "id=5 title=读报 color=2 icon="}));
}

TEST_F(SortManageTest, ChangesAndDeletesFindTheirCategoryByIdWhenTheListMoved)
{
    const auto screen = open();
    tapRow(*screen, "生活");
    // A category put in front while the screen is shown: positions move, ids do not.
    useList("<xml cid=\"3\"><item id=\"2\" title=\"学习\"/><item id=\"0\" title=\"工作\"/>"
            "<item id=\"1\" title=\"生活\" color=\"5\" icon=\"生\"/></xml>");
    // The edit screen is filled from the selected row as displayed, not from the list just put in.
    // So confirming writes the row's colour 9123652 over the 5 in the new list.
    tapButton(*screen, 1);
    advance(500);
    confirm(screen->editScreen(), "家", QString());
    EXPECT_EQ(onDisk(), QStringList({"cid 3", "id=2 title=学习", "id=0 title=工作",
                                     "id=1 title=生活 color=9123652 icon=家"}));

    EXPECT_EQ(selectedTitle(*screen), QStringLiteral("生活"));
    tapDelete(*screen);
    // The list is swapped while the question is open, and 生活 moves from the last place to the
    // first. "yes" must still remove id 1; going by the old position would miss it.
    useList("<xml cid=\"3\"><item id=\"1\" title=\"生活\"/><item id=\"0\" title=\"工作\"/></xml>");
    PhAlert::current()->choose("yes");
    EXPECT_EQ(onDisk(), QStringList({"cid 3", "id=0 title=工作"}))
        << "the category asked about, wherever it is now";

    // One deleted elsewhere is neither written back nor deleted twice.
    tapRow(*screen, "工作");
    tapButton(*screen, 1);
    advance(500);
    useList("<xml cid=\"3\"><item id=\"2\" title=\"学习\"/></xml>");
    // Id 0 no longer exists when the change is confirmed, so nothing is written and no item is
    // added. The screen still rebuilds its rows from the current list.
    confirm(screen->editScreen(), QString(), "工");
    EXPECT_EQ(inModel(), QStringList({"cid 3", "id=2 title=学习"}));
    EXPECT_EQ(shown(*screen), QStringList{"学 学习"});
}

} // namespace
