/*
 * Binds skins to a panel on the headless stage and checks the resulting child list: the skin's
 * background at index 0, the content pane above it, and no trace of an earlier skin's background.
 * A frame is stepped before the checks on resizing and rebinding, so that deferred updates have
 * run.
 */
#include "ui/controls/VlPanel.h"

#include "platform/display/Shape.h"
#include "support/HeadlessStageFixture.h"
#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

#include <gtest/gtest.h>

using platform::make;
using ui::VlPanel;

namespace {

// A panel skin whose background is a rectangle of the given size, or none.
std::shared_ptr<ui::VlPanelSkinBase> panelSkin(double w, double h)
{
    auto skin = std::make_shared<ui::VlPanelSkinBase>();
    // A width of 0 skips initByAsset, so the skin has no background; h is ignored then.
    if (w > 0) {
        auto symbol = make<platform::Container>();
        auto bg = symbol->addChild(make<platform::Shape>());
        bg->graphics().beginFill(0xFFFFFF);
        bg->graphics().drawRect(0, 0, w, h);
        skin->initByAsset(symbol.get());
    }
    return skin;
}

class VlPanelTest : public HeadlessStageFixture
{
};

TEST_F(VlPanelTest, TheBackgroundLiesUnderThePaneAndTakesThePanelsSize)
{
    const auto panel = stage().addChild(make<VlPanel>());
    const auto skin = panelSkin(120, 80);
    panel->setSkin(skin);
    ASSERT_EQ(panel->numChildren(), 2);
    EXPECT_EQ(panel->getChildAt(0), skin->bgSkin());
    EXPECT_EQ(panel->getChildAt(1), panel->contentPane());
    EXPECT_EQ(panel->width(), 120) << "a panel without a size takes its skin's";

    panel->setWidth(300);
    panel->setHeight(50);
    frames(1);
    EXPECT_EQ(skin->bgSkin()->width(), 300);
    EXPECT_EQ(skin->bgSkin()->height(), 50);
}

TEST_F(VlPanelTest, ASecondSkinReplacesTheFirstBackground)
{
    const auto panel = stage().addChild(make<VlPanel>());
    const auto first = panelSkin(120, 80);
    const auto second = panelSkin(60, 40);
    panel->setSkin(first);
    // The extra child makes the count telling: background, pane and shape give 3, while a leftover
    // first background would give 4.
    panel->addChild(make<platform::Shape>());
    panel->setSkin(second);
    frames(1);
    EXPECT_FALSE(panel->hasChild(first->bgSkin().get()));
    EXPECT_EQ(panel->getChildAt(0), second->bgSkin());
    EXPECT_EQ(panel->numChildren(), 3);
}

TEST_F(VlPanelTest, ASkinWithoutBackgroundStillBinds)
{
    const auto panel = stage().addChild(make<VlPanel>());
    panel->setSkin(panelSkin(120, 80));
    // The first skin did bring a background, so binding one without must also take the old one
    // away, leaving the pane alone.
    panel->setSkin(panelSkin(0, 0));
    frames(1);
    ASSERT_EQ(panel->numChildren(), 1);
    EXPECT_EQ(panel->getChildAt(0), panel->contentPane());
}

} // namespace
