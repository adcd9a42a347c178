/*
 * Opens a titled page over the home page and checks where its title bar sits among the children
 * and that a title set later keeps the bar's colour and size. The same page then gets a row of two
 * buttons, whose parent, rectangle and second label are checked.
 */
#include "app/view/component/win/ScreenCanvasUse.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/part/TitleBarUse.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/ui/ButtonGroud.h"
#include "platform/text/TextField.h"
#include "ui/controls/VlLabel.h"

#include <gtest/gtest.h>

namespace {

// Its title bar and row, as the pages built on it reach them.
class TitledPage : public app::ScreenCanvasUse
{
public:
    using ScreenCanvasUse::ScreenCanvasUse;
    const std::shared_ptr<app::TitleBarUse>& bar() const { return menuBar; }
    const std::shared_ptr<phone::ButtonGroud>& row() const { return btn; }
};

using ScreenCanvasUseTest = PageFixture;

TEST_F(ScreenCanvasUseTest, ThePageHasItsTitleBarOverTheGroundAndARowNearTheBottom)
{
    // The scale is global state and is set before the page is made, so whatever the page reads of
    // it while being built is already 1.5.
    app::GlobalSet::getInstance().sizeScale = 1.5;
    const auto page = platform::make<TitledPage>();
    page->addToStage();
    advance(500);

    ASSERT_TRUE(page->bar());
    EXPECT_EQ(page->getChildIndex(*page->bar()), page->getChildIndex(*page->getChildAt(0)) + 1)
        << "just above the skin";
    EXPECT_EQ(page->bar()->title(), QStringLiteral("创建分类"));
    page->bar()->setTitle(QStringLiteral("留言反馈"));
    const platform::TextFormat title = page->bar()->titleTxt->textField().getTextFormat(0, 1);
    EXPECT_EQ(title.color, 0xFFFFFFu) << "a title set afterwards keeps the bar's format";
    EXPECT_EQ(title.size, 30);

    const double pageHeight = page->height();
    page->createBtn(phone::ButtonGroud::records({{"返回", "back"}, {"发送", "sen"}}));
    const auto& row = page->row();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->parent(), page.get());
    // The row leaves 50 px free on each side of the 480 px stage, so it is 380 wide, and its 100
    // px end 30 px above the page's bottom.
    EXPECT_EQ(QRectF(row->x(), row->y(), row->width(), row->height()),
              QRectF(50, pageHeight - 30 - 100, 480 - 100, 100));
    // Buttons are named by their position from zero, so btn1 is the second record.
    const auto send = std::dynamic_pointer_cast<component::BtnAdjustable>(row->getChildByName("btn1"));
    ASSERT_TRUE(send);
    EXPECT_EQ(send->label(), QStringLiteral("发送"));
}

} // namespace
