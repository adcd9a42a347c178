/*
 * Checks that the back button is the page's topmost child, centred 50 px above the bottom of a 480
 * x 800 stage, and that a tap on it removes the page and shows home again.
 */
#include "app/view/component/win/WinBase.h"

#include "app/view/component/PageFixture.h"
#include "platform/display/StateButton.h"

#include <gtest/gtest.h>

namespace {

using WinBaseTest = PageFixture;

TEST_F(WinBaseTest, TheBackButtonSitsCentredAboveTheBottomAndGoesBackOneScreen)
{
    const auto page = platform::make<app::WinBase>(QStringLiteral("BgOne"));
    page->addToStage();
    advance(500);
    const auto back = page->getChildByName(QStringLiteral("BackBtn"));
    ASSERT_TRUE(back);
    EXPECT_EQ(page->getChildIndex(*back), page->numChildren() - 1) << "on top of the skin";
    EXPECT_DOUBLE_EQ(back->y() + back->height(), 800 - 50);
    // Equal margins on both sides: x equals 480 - x - width.
    EXPECT_DOUBLE_EQ(back->x() * 2 + back->width(), 480);

    tap(240, back->y() + back->height() / 2);
    advance(500);
    EXPECT_EQ(page->parent(), nullptr) << "a page made for one use is removed";
    EXPECT_TRUE(onTop(*home));
    EXPECT_TRUE(home->visible());
}

} // namespace
