/*
 * Tests the category chooser as its owner uses it: one object, hidden when it closes and shown
 * again later. A row tap puts the category into selData and sends SELECT, which the fixture
 * collects in picks; cancelling or closing does neither. The rows are rebuilt from the model at
 * each show, so changes made elsewhere appear, including those from the management screen the
 * chooser opens itself.
 */
#include "app/view/component/sort/SortSel.h"

#include "app/view/component/sort/SortEdit.h"
#include "app/view/component/sort/SortFixture.h"
#include "app/view/component/sort/SortItem.h"
#include "app/view/component/sort/SortManage.h"
#include "phone/ui/PhList.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

using app::SortItem;
using app::SortManage;
using app::SortSel;

namespace {

class SortSelTest : public SortFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SortFixture::SetUp());
        chooser = platform::make<SortSel>();
        chooser->setUseBackHide(true);
        // The handler reads selData during the event, so the chooser has to fill it before it
        // sends SELECT. The connection is a member so that it outlives SetUp.
        selected =
            chooser->on(SortSel::SELECT, [this](platform::Event&) { picks << chooser->selData.title; });
    }
    // Only the first call adds the chooser to the stage. Once closed it is still there but
    // invisible, and intoActive brings it back.
    void show()
    {
        if (chooser->stage())
            chooser->intoActive();
        else
            chooser->addToStage();
        advance(500);
    }
    // From the top down.
    std::vector<std::shared_ptr<SortItem>> rows() const
    {
        // The rows are children of the list's first child, its content container, not of the list
        // itself.
        std::vector<std::shared_ptr<SortItem>> found;
        const auto content = std::dynamic_pointer_cast<platform::Container>(chooser->list->getChildAt(0));
        for (const auto& child : content->children())
            found.push_back(std::dynamic_pointer_cast<SortItem>(child));
        return found;
    }
    QStringList titles() const
    {
        QStringList out;
        for (const auto& row : rows())
            out << row->sortData().title;
        return out;
    }
    // Being on the stage is not enough, as a hidden chooser stays there.
    bool isShown() const { return chooser->stage() && chooser->visible(); }

    std::shared_ptr<SortSel> chooser;
    platform::ScopedConnection selected;
    QStringList picks;
};

TEST_F(SortSelTest, ARowTapPicksItsCategoryAndCloses)
{
    show();
    EXPECT_EQ(chooser->title(), QStringLiteral("选择分类"));
    EXPECT_EQ(titles(), QStringList({"工作", "生活"}));
    EXPECT_FALSE(chooser->list->scrollBar->smallScrollEnabled);
    ASSERT_TRUE(headless().screenshot("sort_chooser.png"));

    const auto row = rows().at(1);
    const QRectF at = row->getBounds(&stage());
    // Press and release are sent apart because the darkening, the row's first child, is visible
    // only between them.
    headless().press(at.center().x(), at.center().y());
    ASSERT_TRUE(row->getChildAt(0)->visible()) << "the press darkens the row";
    headless().release(at.center().x(), at.center().y());
    EXPECT_FALSE(row->getChildAt(0)->visible());
    EXPECT_EQ(picks, QStringList{"生活"});
    EXPECT_EQ(chooser->selData.id, 1u);
    EXPECT_EQ(chooser->selData.tip, QStringLiteral("生"));
    EXPECT_FALSE(isShown());

    // The list's own ground under the rows picks nothing.
    show();
    const QRectF list = chooser->list->getBounds(&stage());
    // Two rows do not fill the list, so 5 above its lower edge lies on bare ground. The pick count
    // stays at the one from before.
    tap(list.center().x(), list.bottom() - 5);
    EXPECT_EQ(picks.size(), 1);
    EXPECT_TRUE(isShown());
}

TEST_F(SortSelTest, CancelAndCloseLeaveTheChoiceAlone)
{
    show();
    tapButton(*chooser, 1);
    advance(500);
    EXPECT_FALSE(isShown());
    show();
    tapOn(*chooser->closeBtn);
    advance(500);
    EXPECT_FALSE(isShown());
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_TRUE(chooser->selData.title.isEmpty());
}

TEST_F(SortSelTest, TheRowsAreTheCurrentCategoriesAtEveryShow)
{
    struct Case
    {
        const char* list;
        QStringList titles;
    };
    // An empty list and no list at all must both give an empty chooser, without rows left over
    // from the case before.
    const std::vector<Case> cases = {
        {"<xml cid=\"3\"><item id=\"2\" title=\"学习\"/></xml>", {"学习"}},
        {"<xml cid=\"0\"/>", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        if (c.list)
            useList(c.list);
        else
            model().setSortXML(nullptr);
        show();
        EXPECT_EQ(titles(), c.titles) << (c.list ? c.list : "no list");
        tapButton(*chooser, 1);
        advance(500);
    }
}

TEST_F(SortSelTest, ManagementOpensItsOwnScreenWhoseAdditionsTheChooserLists)
{
    show();
    tapButton(*chooser, 0);
    advance(500);
    EXPECT_FALSE(isShown()) << "the chooser closes first";
    const auto manage = chooser->sortManage();
    ASSERT_TRUE(manage && onTop(*manage));

    tapButton(*manage, 0);
    advance(500);
    const auto edit = manage->editScreen();
    ASSERT_TRUE(edit);
    const auto face =
        std::dynamic_pointer_cast<platform::Container>(edit->getChildByName(app::SortEdit::FACE));
    tapOn(*face->getChildByName("sortName"));
    headless().typeText("学习");
    tapButton(*edit, 0);
    advance(500);
    tapButton(*manage, 2);
    advance(500);
    EXPECT_TRUE(onTop(*home));
    // Being kept on the stage lets the chooser show the same management screen again instead of
    // making another.
    EXPECT_TRUE(manage->stage()) << "hidden, not removed";

    show();
    EXPECT_EQ(titles(), QStringList({"工作", "生活", "学习"}));
    tapButton(*chooser, 0);
    advance(500);
    EXPECT_EQ(chooser->sortManage(), manage) << "shown again";
    EXPECT_TRUE(onTop(*manage));

    // When its owner lets the chooser go for good, the screens it made go with it.
    tapButton(*manage, 2);
    advance(500);
    ASSERT_TRUE(edit->stage());
    // Both screens are merely hidden at this point. The test's own pointers keep them alive, so
    // their missing parents show that they were detached.
    chooser->removeComplete();
    EXPECT_EQ(manage->parent(), nullptr);
    EXPECT_EQ(edit->parent(), nullptr);
}

} // namespace
