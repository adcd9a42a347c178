/*
 * Checks which skin class the manager's static getters return for a skin ID, depending on the
 * style configuration and on the switch set by setUseDefault(). Without a configuration, labels
 * and text inputs get empty skins. With one, the entry of that ID fills a themed skin, though some
 * widgets get the default skin whatever the ID is. With the switch on, the configuration is passed
 * over, and some getters return null, which callers must be ready for. The switch is static, so
 * the fixture turns it off after each test.
 */
#include "ui/skins/VlSkinManager.h"

#include "platform/display/DisplayObject.h"
#include "ui/skins/IVlButtonSkin.h"
#include "ui/skins/IVlCheckButtonSkin.h"
#include "ui/skins/IVlPanelSkin.h"
#include "ui/skins/IVlSlideButtonSkin.h"
#include "ui/skins/IVlTabBarSkin.h"
#include "ui/skins/IVlTextInputSkin.h"
#include "ui/skins/defaults/VlButtonSkinDefault.h"
#include "ui/skins/defaults/VlHSliderSkinDefault.h"
#include "ui/skins/defaults/VlListSkinDefault.h"
#include "ui/skins/defaults/VlScrollPanelSkinDefault.h"
#include "ui/skins/defaults/VlVScrollBarSkinDefault.h"
#include "ui/skins/vorlatSkin/ThemedSkinFixture.h"
#include "ui/skins/vorlatSkin/VlButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlCheckButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlPanelSkinV.h"

#include <gtest/gtest.h>

using ui::VlSkinManager;

namespace {

// The app: no style configuration, and the skin IDs its widgets read are all "undefined".
TEST(VlSkinManager, InTheAppLabelsAndInputsGetEmptySkinsOf100By100)
{
    const QString undefined = QStringLiteral("undefined");
    const std::shared_ptr<ui::IVlTextInputSkin> input = VlSkinManager::getTextInputSkin(undefined);
    const std::shared_ptr<ui::IVlLabelSkin> label = VlSkinManager::getLabelSkin(undefined);
    // A text input skin is a label skin too, so one loop checks both. The cast is needed because
    // the elements of a braced list must have one type.
    for (ui::IVlLabelSkin* skin : {static_cast<ui::IVlLabelSkin*>(input.get()), label.get()}) {
        ASSERT_NE(skin, nullptr);
        ASSERT_TRUE(skin->labelStyle());
        EXPECT_EQ(skin->labelStyle()->textFormat, platform::TextFormat());
        EXPECT_EQ(skin->bg(), nullptr);
        EXPECT_EQ(skin->leftPad(), 0);
        EXPECT_EQ(skin->rightPad(), 0);
        EXPECT_EQ(skin->topPad(), 0);
        EXPECT_EQ(skin->bottomPad(), 0);
        EXPECT_FALSE(skin->customLayout());
        // Without a background there is nothing to resize, and the skin goes on reporting 100 by
        // 100 after both setters.
        skin->setWidth(300);
        skin->setHeight(30);
        EXPECT_EQ(skin->width(), 100);
        EXPECT_EQ(skin->height(), 100);
    }
    ASSERT_TRUE(input->hintStyle());
    EXPECT_EQ(input->hintStyle()->textFormat, platform::TextFormat());
    // The first label skin is still held here, so a different pointer proves a second object and
    // not a reused address.
    EXPECT_NE(VlSkinManager::getLabelSkin(undefined), label) << "a new skin every call";
}

class VlSkinManagerTest : public skintest::ThemedSkinFixture
{
protected:
    void SetUp() override
    {
        // The base is set up first, and the entry is then loaded into the configuration it
        // provides.
        ThemedSkinFixture::SetUp();
        config.setConfigData(QStringLiteral(R"(<skin>
            <e id="all" up="UpBg" over="OverBg" down="DownBg" disabled="DisabledBg" bgSkin="LabelBg"/>
        </skin>)"));
    }
    void TearDown() override
    {
        // The switch would otherwise carry over into the tests that run after this one.
        VlSkinManager::setUseDefault(false);
        ThemedSkinFixture::TearDown();
    }

    template <class T, class Skin> static bool is(const std::shared_ptr<Skin>& skin)
    {
        // A null skin gives false, so a true result also proves that there is a skin. Classes
        // derived from T match as well.
        return dynamic_cast<T*>(skin.get()) != nullptr;
    }
};

TEST_F(VlSkinManagerTest, EveryCallMakesASkinOfItsOwn)
{
    const QString all = QStringLiteral("all");
    const auto a = VlSkinManager::getButtonSkin(all);
    const auto b = VlSkinManager::getButtonSkin(all);
    ASSERT_TRUE(a && b && a->upBg() && b->upBg());
    EXPECT_NE(a, b);
    // Compares each of the four backgrounds of one skin with all four of the other, 16 pairs in
    // all, so that no display object is shared even between different states.
    for (const auto& part : {a->upBg(), a->overBg(), a->downBg(), a->disabledBg()})
        EXPECT_TRUE(part != b->upBg() && part != b->overBg() && part != b->downBg() &&
                    part != b->disabledBg());

    EXPECT_TRUE(is<ui::VlButtonSkinV>(a));
    const auto check = VlSkinManager::getCheckButtonSkin(all);
    EXPECT_TRUE(is<ui::VlCheckButtonSkinV>(check));
    check->setWidth(80);
    // At a width of 80 the selected background is 60 wide, which tells this layout from that of a
    // tab.
    EXPECT_EQ(check->selectedUpBg()->width(), 60) << "a stand-alone check button, not a tab";
}

TEST_F(VlSkinManagerTest, SlidersScrollBarsAndScrollPanelsAlwaysGetTheDefault)
{
    const auto h1 = VlSkinManager::getHSliderSkin(QStringLiteral("all"));
    // The configuration defines "all" but not "other"; equal classes and equal track widths show
    // that the ID has no influence.
    const auto h2 = VlSkinManager::getHSliderSkin(QStringLiteral("other"));
    EXPECT_TRUE(is<ui::VlHSliderSkinDefault>(h1) && is<ui::VlHSliderSkinDefault>(h2));
    EXPECT_EQ(h1->trackSkin()->upBg()->width(), h2->trackSkin()->upBg()->width());
    EXPECT_TRUE(is<ui::VlVScrollBarSkinDefault>(VlSkinManager::getVScrollBarSkin(QString())));
    EXPECT_TRUE(is<ui::VlScrollPanelSkinDefault>(VlSkinManager::getScrollPanelSkin(QString())));

    const auto list = VlSkinManager::getListSkin(QStringLiteral("all"));
    // A list is given the themed panel class, since there is an entry for its ID.
    EXPECT_TRUE(is<ui::VlPanelSkinV>(list));
    EXPECT_EQ(list->bgSkin()->width(), 120) << "the entry's bgSkin";
    // There is no slider button skin even for an ID with an entry, and the next test finds the
    // same with the switch on.
    EXPECT_EQ(VlSkinManager::getSliderButtonSkin(QStringLiteral("all")), nullptr);
}

TEST_F(VlSkinManagerTest, WithTheDefaultSwitchLabelsAndInputsGoWithoutASkin)
{
    VlSkinManager::setUseDefault(true);
    // The ID has an entry, yet the result is null. This differs from an ID without an entry while
    // the switch is off, which gives an empty skin.
    EXPECT_EQ(VlSkinManager::getLabelSkin(QStringLiteral("all")), nullptr);
    EXPECT_EQ(VlSkinManager::getTextInputSkin(QStringLiteral("all")), nullptr);
    EXPECT_EQ(VlSkinManager::getSliderButtonSkin(QStringLiteral("all")), nullptr);
    EXPECT_TRUE(is<ui::VlButtonSkinDefault>(VlSkinManager::getButtonSkin(QStringLiteral("all"))));
    EXPECT_TRUE(is<ui::VlListSkinDefault>(VlSkinManager::getListSkin(QStringLiteral("all"))));
    // The default tab bar hands out a skin for its first tab without needing an ID.
    EXPECT_NE(VlSkinManager::getTabBarSkin(QString())->getTabSkin(0), nullptr);
}

} // namespace
