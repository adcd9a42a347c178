/*
 * Checks the skin base classes with symbols put together by hand. A symbol is a container whose
 * children are a holder of backgrounds and, where needed, a holder of text fields. Each part gets
 * its own width or font size, so a test can tell which slot it ended up in. The tests pass symbols
 * to initByAsset and read the slots, paddings and sizes back, also after an empty symbol or a
 * second fill.
 */
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "ui/skins/skinBaseClasses/VlCheckButtonSkinBase.h"
#include "ui/skins/skinBaseClasses/VlListSkinBase.h"
#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"
#include "ui/skins/skinBaseClasses/VlTabBarSkinBase.h"

#include <gtest/gtest.h>

using platform::Container;
using platform::DisplayObject;
using platform::make;

namespace {

std::shared_ptr<platform::Shape> rect(double width)
{
    auto shape = make<platform::Shape>();
    shape->graphics().beginFill(0x417A6B);
    shape->graphics().drawRect(0, 0, width, 20);
    return shape;
}

// Backgrounds 10, 20, 30 ... wide, listed from the top.
std::shared_ptr<Container> backgrounds(int count)
{
    auto holder = make<Container>();
    // A child added later lies on top, so the loop counts down: for a count of 2 it adds the width
    // 20 first and then 10, which leaves 10 topmost.
    for (int i = count; i >= 1; --i)
        holder->addChild(rect(10 * i));
    return holder;
}

// Text fields of sizes 21, 22, ... from the top; the topmost at (x, y).
std::shared_ptr<Container> texts(int count, double x = 0, double y = 0)
{
    auto holder = make<Container>();
    for (int i = count; i >= 1; --i) {
        auto field = holder->addChild(make<platform::TextField>());
        platform::TextFormat format;
        format.size = 20 + i;
        field->setDefaultTextFormat(format);
        // The field added last is the topmost one, which becomes the up style. Its position is
        // what the skin turns into paddings.
        if (i == 1) {
            field->setX(x);
            field->setY(y);
        }
    }
    return holder;
}

// The child listed last ends up on top.
std::shared_ptr<Container> symbol(std::vector<std::shared_ptr<DisplayObject>> children)
{
    auto asset = make<Container>();
    for (auto& child : children)
        asset->addChild(child);
    return asset;
}

// No rectangle made here is -1 wide, so a missing part fails the expectation instead of crashing
// the test.
double widthOf(const std::shared_ptr<DisplayObject>& part)
{
    return part ? part->width() : -1;
}

// Gives nullopt both for a missing style and for a style without a size.
std::optional<double> sizeOf(const std::optional<ui::TextStyle>& style)
{
    return style ? style->textFormat.size : std::nullopt;
}

// Opens the fields for skins made by hand.
class CheckSkin : public ui::VlCheckButtonSkinBase
{
public:
    using VlCheckButtonSkinBase::_overBg;
    using VlCheckButtonSkinBase::_selectedDownBg;
    using VlCheckButtonSkinBase::_upBg;
};

TEST(SkinBase, AButtonSkinIsAsLargeAsItsUpBackground)
{
    CheckSkin skin;
    EXPECT_EQ(skin.width(), 0);
    skin.setWidth(50);
    EXPECT_EQ(skin.height(), 0);

    // Without an up background it reads 0, while a new size still reaches the others.
    skin._overBg = rect(40);
    skin._selectedDownBg = rect(40);
    skin.setWidth(80);
    EXPECT_EQ(skin.width(), 0);
    EXPECT_EQ(skin._overBg->width(), 80);
    EXPECT_EQ(skin._selectedDownBg->width(), 80) << "selected backgrounds follow the others";

    skin._upBg = rect(40);
    skin.setWidth(90);
    EXPECT_EQ(skin.width(), 90);
    EXPECT_FALSE(skin.customLayout());
}

TEST(SkinBase, ASymbolFillsTheBackgroundsAndStylesItHas)
{
    CheckSkin skin;
    // Two backgrounds fill only the up and over slots, and without text fields there are no styles
    // or paddings. The symbol is a temporary that ends with this statement, so the backgrounds
    // read below are kept alive by the skin.
    skin.initByAsset(symbol({backgrounds(2)}).get());
    EXPECT_EQ(widthOf(skin.upBg()), 10);
    EXPECT_EQ(widthOf(skin.overBg()), 20);
    EXPECT_EQ(skin.downBg(), nullptr);
    EXPECT_EQ(skin.disabledBg(), nullptr);
    EXPECT_EQ(skin.upTxtStyle(), std::nullopt);
    EXPECT_EQ(skin.leftPad(), 0);

    // The first four of eight are the unselected phases and the last four the selected ones. The
    // fifth background, 50 wide, and the fifth field, of size 25, therefore belong to the selected
    // up phase.
    skin.initByAsset(symbol({backgrounds(8), texts(8, 6.8, 3)}).get());
    EXPECT_EQ(widthOf(skin.disabledBg()), 40);
    EXPECT_EQ(widthOf(skin.selectedUpBg()), 50);
    EXPECT_EQ(widthOf(skin.selectedDisabledBg()), 80);
    EXPECT_EQ(sizeOf(skin.upTxtStyle()), 21);
    EXPECT_EQ(sizeOf(skin.disabledTxtStyle()), 24);
    EXPECT_EQ(sizeOf(skin.selectedUpTxtStyle()), 25);
    EXPECT_EQ(sizeOf(skin.selectedDisabledTxtStyle()), 28);
    // The topmost field's x of 6.8 is cut to 6 and used on both sides. Its y of 3 serves top and
    // bottom alike.
    EXPECT_EQ(skin.leftPad(), 6);
    EXPECT_EQ(skin.rightPad(), 6);
    EXPECT_EQ(skin.topPad(), 3);
    EXPECT_EQ(skin.bottomPad(), 3);

    // Filled again from a smaller symbol: what it lacks is none again.
    skin.initByAsset(symbol({backgrounds(3), texts(1)}).get());
    EXPECT_EQ(skin.disabledBg(), nullptr);
    EXPECT_EQ(skin.selectedUpBg(), nullptr);
    EXPECT_EQ(skin.overTxtStyle(), std::nullopt);
    EXPECT_EQ(skin.leftPad(), 0) << "the new up field sits at 0";

    // None, or a symbol without children, changes nothing.
    skin.initByAsset(nullptr);
    skin.initByAsset(make<Container>().get());
    EXPECT_EQ(widthOf(skin.upBg()), 10);
}

TEST(SkinBase, APanelOrListSkinWithoutABackgroundHasNoSize)
{
    ui::VlPanelSkinBase panel;
    ui::VlListSkinBase list;
    // A childless symbol leaves no background.
    panel.initByAsset(make<Container>().get());
    // The element type is spelled out because the two addresses have different types, from which
    // no common one would be deduced.
    for (ui::IVlPanelSkin* skin : std::initializer_list<ui::IVlPanelSkin*>{&panel, &list}) {
        EXPECT_EQ(skin->bgSkin(), nullptr);
        skin->setWidth(120);
        skin->setHeight(60);
        EXPECT_EQ(skin->width(), 0);
        EXPECT_EQ(skin->height(), 0);
    }

    panel.initByAsset(symbol({rect(10), rect(30)}).get());
    // The width of 120 set while there was no background was not remembered, so the new background
    // shows its own 30.
    EXPECT_EQ(panel.width(), 30) << "the topmost child is the background";
    panel.setWidth(120);
    EXPECT_EQ(panel.bgSkin()->width(), 120);
}

TEST(SkinBase, ATabBarSkinBaseHasNoSizeAndNoTabs)
{
    ui::VlTabBarSkinBase skin;
    skin.setWidth(100);
    skin.setTabInfo(3, QStringLiteral("horizontal"));
    EXPECT_EQ(skin.width(), 0);
    EXPECT_EQ(skin.height(), 0);
    // Index 0 is within the three tabs just announced, so the null comes from the base class and
    // not from a bad index.
    EXPECT_EQ(skin.getTabSkin(0), nullptr);
}

} // namespace
