/*
 * Checks the size of the title bar and the place of its title, first while the skin libraries are
 * still empty and then with them loaded. The fixture sets a screen width of 480 before the test
 * body runs; a test that wants the shipped look calls skins.load() before it makes the bar.
 * expectCentred() works out the position afresh from the bar's size and the measured text, so it
 * can be called after a change of either.
 */
#include "phone/ui/TitleBar.h"

#include "phone/data/PhoneInfo.h"
#include "_public/_net/ShippedSkins.h"
#include "platform/core/Make.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "ui/controls/VlLabel.h"

#include <gtest/gtest.h>

using phone::TitleBar;

namespace {

class TitleBarTest : public HeadlessStageFixture
{
protected:
    TitleBarTest() { phone::PhoneInfo::getInstance().scrWidth = 480; }
    ~TitleBarTest() override { resetApp(); }

    static void expectCentred(const TitleBar& bar)
    {
        const platform::TextField& text = bar.titleTxt->textField();
        EXPECT_DOUBLE_EQ(bar.titleTxt->x(), (bar.width() - text.textWidth()) * 0.5);
        EXPECT_DOUBLE_EQ(bar.titleTxt->y(), (bar.height() - text.textHeight()) * 0.5);
    }

    skintest::ShippedSkins skins;
};

TEST_F(TitleBarTest, WithoutItsSymbolTheBarIsGreyAndEightyHigh)
{
    const auto bar = platform::make<TitleBar>();
    EXPECT_EQ(bar->width(), 480);
    EXPECT_EQ(bar->height(), 80);
    bar->setTitle(QStringLiteral("分类管理"));
    EXPECT_EQ(bar->title(), "分类管理");
    expectCentred(*bar);
    EXPECT_GT(bar->titleTxt->x(), 0);
}

TEST_F(TitleBarTest, TheShippedBarOverhangsTheScreenAndKeepsItsTitleCentred)
{
    ASSERT_NO_FATAL_FAILURE(skins.load());
    const auto bar = platform::make<TitleBar>();
    EXPECT_EQ(bar->width(), 500);
    bar->setTitle(QStringLiteral("关于"));
    expectCentred(*bar);
    const double shortX = bar->titleTxt->x();
    bar->setTitle(QStringLiteral("新建日程文件"));
    expectCentred(*bar);
    EXPECT_LT(bar->titleTxt->x(), shortX);

    bar->setWidth(600);
    bar->setHeight(100);
    EXPECT_EQ(bar->width(), 600);
    EXPECT_EQ(bar->height(), 100);
    expectCentred(*bar);
    bar->setTitle(QString());
    // An empty title has no text width, so x is half the bar: (600 - 0) * 0.5 = 300.
    EXPECT_EQ(bar->titleTxt->x(), 300);
}

} // namespace
