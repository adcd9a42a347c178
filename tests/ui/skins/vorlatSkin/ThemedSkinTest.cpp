/*
 * Checks the skins that are built from the entries of an XML style configuration. The fixture
 * installs the symbols and makes its configuration the active sheet, and SetUp here adds the
 * entries. A test then constructs a skin by entry id and reads back its backgrounds, paddings and
 * text styles. Backgrounds are told apart by width: 60 to 63 for the four button phases and 120
 * for the label background. Tests that change the configuration do so before they construct the
 * skin.
 */
#include "ThemedSkinFixture.h"
#include "platform/display/DisplayObject.h"
#include "ui/skins/vorlatSkin/VlButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlCheckButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlLabelButtonSkinV.h"
#include "ui/skins/vorlatSkin/VlLabelSkinV.h"
#include "ui/skins/vorlatSkin/VlPanelSkinV.h"
#include "ui/skins/vorlatSkin/VlTabBarSkinV.h"
#include "ui/skins/vorlatSkin/VlTextInputSkinV.h"

#include <gtest/gtest.h>

using platform::DisplayObject;
using platform::TextFormat;

namespace {

class ThemedSkinTest : public skintest::ThemedSkinFixture
{
protected:
    void SetUp() override
    {
        ThemedSkinFixture::SetUp();
        // Entries refer to one another by id, so renaming one breaks those that name it. The
        // labelTxt attribute has two uses: in "label" and "input" it names a text style, while in
        // "selected" and the three tab entries it names the button entry that gives the unselected
        // look.
        config.setConfigData(QStringLiteral(R"(<skin>
            <e id="onlyUp" up="UpBg"/>
            <e id="upDown" up="UpBg" down="DownBg"/>
            <e id="onlyOver" over="OverBg"/>
            <e id="all" up="UpBg" over="OverBg" down="DownBg" disabled="DisabledBg"/>
            <e id="lb" up="UpBg" upTxt="left" overTxt="left" downTxt="left" disabledTxt="small"
               leftPad="12.7" topPad="-3" rightPad="word" bottomPad="1e10"/>
            <t id="left" fontSize="20" textAlign="left" color="FF0000"/>
            <t id="small" fontSize="10"/>
            <e id="label" labelTxt="left" bg="LabelBg" leftPad="4" rightPad="0x10"/>
            <e id="input" labelTxt="left" hintTxt="small"/>
            <e id="panel" bgSkin="LabelBg"/>
            <e id="selected" labelTxt="all" up="DownBg" upTxt="small"/>
            <e id="tabs" left="tabL" center="tabC" right="tabR"/>
            <e id="tabL" labelTxt="onlyUp"/> <e id="tabC" labelTxt="upDown"/> <e id="tabR" labelTxt="onlyOver"/>
        </skin>)"));
    }

    // The width of each phase's background, -1 for none.
    static std::vector<double> widths(const ui::IVlButtonSkin& skin)
    {
        std::vector<double> result;
        // Taking addresses avoids copying the shared pointers, and it compiles only as long as the
        // getters return references.
        for (const auto* part : {&skin.upBg(), &skin.overBg(), &skin.downBg(), &skin.disabledBg()})
            result.push_back(*part ? (*part)->width() : -1);
        return result;
    }
};

TEST_F(ThemedSkinTest, AMissingPhaseShowsThePhaseBeforeIt)
{
    // The fallback runs in the order up, over, down, disabled, and only forwards. For "upDown"
    // over takes the 60 of up and disabled the 62 of down. For "onlyOver" nothing comes before up,
    // so up stays empty while the later phases take 61.
    const struct
    {
        const char* entry;
        std::vector<double> widths;
    } cases[] = {
        {"onlyUp", {60, 60, 60, 60}}, {"upDown", {60, 60, 62, 62}},  {"onlyOver", {-1, 61, 61, 61}},
        {"all", {60, 61, 62, 63}},    {"missing", {-1, -1, -1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widths(ui::VlButtonSkinV(QString::fromLatin1(c.entry))), c.widths) << c.entry;

    const ui::VlButtonSkinV onlyUp(QStringLiteral("onlyUp"));
    EXPECT_EQ(onlyUp.upBg(), onlyUp.disabledBg()) << "one display object serves every phase";
    const ui::VlButtonSkinV other(QStringLiteral("onlyUp"));
    EXPECT_NE(onlyUp.upBg(), other.upBg()) << "every skin has parts of its own";
}

TEST_F(ThemedSkinTest, PaddingsAreCutToWholeNumbersAndUpAndOverLabelsCentred)
{
    const ui::VlLabelButtonSkinV skin(QStringLiteral("lb"));
    EXPECT_EQ(skin.leftPad(), 12);
    EXPECT_EQ(skin.topPad(), -3);
    EXPECT_EQ(skin.rightPad(), 0) << "a word";
    // 10000000000 less twice 4294967296 leaves 1410065408, which still fits a signed 32-bit
    // number.
    EXPECT_EQ(skin.bottomPad(), 1410065408) << "1e10 wrapped to 32 bits";
    ASSERT_TRUE(skin.upTxtStyle() && skin.overTxtStyle() && skin.downTxtStyle() && skin.disabledTxtStyle());
    EXPECT_EQ(skin.upTxtStyle()->textFormat.align, TextFormat::Align::Center);
    EXPECT_EQ(skin.overTxtStyle()->textFormat.align, TextFormat::Align::Center);
    // Up, over and down all name the same style entry. Down keeping its left alignment shows that
    // centring the other two does not change the entry they share.
    EXPECT_EQ(skin.downTxtStyle()->textFormat.align, TextFormat::Align::Left);
    EXPECT_EQ(skin.downTxtStyle()->textFormat.color, 0xFF0000u);
    EXPECT_EQ(skin.disabledTxtStyle()->textFormat.size, 16) << "raised to the least size";
    EXPECT_FALSE(skin.customLayout());
    EXPECT_FALSE(skin.upTxtStyle()->customLayout) << "a themed style carries only its format";
    EXPECT_TRUE(std::isnan(skin.upTxtStyle()->x));
}

TEST_F(ThemedSkinTest, APaddingThatIsNoUsableNumberReadsAsZeroOrWraps)
{
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. Larger numbers wrap at 2^32:
    // 4294967297 gives 1, and 2147483648 gives the smallest 32-bit value. That value is written as
    // a subtraction because 2147483648 does not fit an int. The double nearest to -1e300 is a
    // multiple of 2^32, so it wraps to 0.
    const struct
    {
        const char* value;
        qint32 pad;
    } cases[] = {{"7", 7},          {"-2.9", -2},
                 {"NaN", 0},        {"Infinity", 0},
                 {"-Infinity", 0},  {"-1e300", 0},
                 {"4294967297", 1}, {"2147483648", -2147483647 - 1},
                 {"", 0},           {"0x7FFFFFFF", 2147483647}};
    for (const auto& c : cases) {
        // Each case loads its own "pad" entry first and then builds a new skin from it.
        config.setConfigData(
            QStringLiteral(R"(<skin><e id="pad" leftPad="%1"/></skin>)").arg(QString::fromLatin1(c.value)));
        EXPECT_EQ(ui::VlLabelSkinV(QStringLiteral("pad")).leftPad(), c.pad) << c.value;
    }
}

TEST_F(ThemedSkinTest, ALabelSkinIsAsLargeAsItsBackgroundOr100WithoutOne)
{
    ui::VlLabelSkinV skin(QStringLiteral("label"));
    ASSERT_NE(skin.bg(), nullptr);
    EXPECT_EQ(skin.width(), 120);
    EXPECT_EQ(skin.leftPad(), 4);
    // The entry says 0x10, which is read as hexadecimal.
    EXPECT_EQ(skin.rightPad(), 16);
    EXPECT_EQ(skin.labelStyle()->textFormat.size, 20);
    skin.setWidth(300);
    EXPECT_EQ(skin.bg()->width(), 300);

    ui::VlTextInputSkinV input(QStringLiteral("input"));
    EXPECT_EQ(input.bg(), nullptr);
    // Without a background there is nothing to resize, so the new width is dropped and both sizes
    // stay at 100.
    input.setWidth(300);
    EXPECT_EQ(input.width(), 100);
    EXPECT_EQ(input.height(), 100);
    EXPECT_EQ(input.hintStyle()->textFormat.size, 16);
    EXPECT_EQ(input.labelStyle()->textFormat.size, 20);
}

TEST_F(ThemedSkinTest, AnEntryUndefinedStandsInForEveryMissingTextStyle)
{
    // Appending keeps the entries from SetUp, so "label" can still be found. It has a labelTxt but
    // no hintTxt, so only the hint style falls back to this entry and its size of 30.
    config.appendConfigData(QStringLiteral(R"(<skin><t id="undefined" fontSize="30"/></skin>)"));
    const ui::VlTextInputSkinV input(QStringLiteral("label"));
    EXPECT_EQ(input.hintStyle()->textFormat.size, 30);
    EXPECT_EQ(input.labelStyle()->textFormat.size, 20);
}

TEST_F(ThemedSkinTest, APanelAlwaysHasABackground)
{
    const ui::VlPanelSkinV panel(QStringLiteral("panel"));
    EXPECT_EQ(panel.width(), 120);
    // No entry has this id, yet the skin still supplies a background object of size 0, where the
    // base panel skin filled from a childless symbol has null.
    const ui::VlPanelSkinV bare(QStringLiteral("missing"));
    ASSERT_NE(bare.bgSkin(), nullptr);
    EXPECT_EQ(bare.width(), 0);
    EXPECT_EQ(bare.height(), 0);
}

TEST_F(ThemedSkinTest, ACheckButtonTakesItsUnselectedLookFromTheEntryItNames)
{
    // The entry's labelTxt leads to "all", which gives the unselected widths 60 to 63. Its own up,
    // DownBg at 62, becomes the selected look, and the missing selected phases fall back to that
    // same object.
    ui::VlCheckButtonSkinV alone(QStringLiteral("selected"));
    EXPECT_EQ(widths(alone), (std::vector<double>{60, 61, 62, 63}));
    EXPECT_EQ(alone.selectedUpBg()->width(), 62);
    EXPECT_EQ(alone.selectedDisabledBg(), alone.selectedUpBg());
    EXPECT_EQ(alone.selectedUpTxtStyle()->textFormat.size, 16);
    EXPECT_EQ(alone.selectedUpTxtStyle()->textFormat.align, std::nullopt) << "no alignment forced";
    // A stand-alone button starts with a size of its own, 300 by 50, that does not come from its
    // backgrounds. Setting the width changes only this reported size.
    EXPECT_EQ(alone.width(), 300);
    EXPECT_EQ(alone.height(), 50);
    alone.setWidth(120);
    EXPECT_EQ(alone.width(), 120);
    EXPECT_EQ(alone.upBg()->width(), 60) << "a stand-alone button's backgrounds keep their size";

    // With the second argument true, a new width is passed on to the unselected and selected
    // backgrounds alike.
    ui::VlCheckButtonSkinV tab(QStringLiteral("selected"), true);
    tab.setWidth(120);
    EXPECT_EQ(widths(tab), (std::vector<double>{120, 120, 120, 120}));
    EXPECT_EQ(tab.selectedUpBg()->width(), 120);
}

TEST_F(ThemedSkinTest, TabsTakeTheLeftCenterAndRightEntries)
{
    // Lists the width of each tab's up background, or -1 where the tab has none.
    const auto upWidths = [](ui::VlTabBarSkinV& bar, int count) {
        std::vector<double> result;
        for (int i = 0; i < count; ++i) {
            const auto tab = bar.getTabSkin(i);
            result.push_back(tab->upBg() ? tab->upBg()->width() : -1);
        }
        return result;
    };
    ui::VlTabBarSkinV bar(QStringLiteral("tabs"));
    bar.setTabInfo(3, QStringLiteral("horizontal"));
    // left: only up; center: up and down; right: only over, so its up is none.
    EXPECT_EQ(upWidths(bar, 3), (std::vector<double>{60, 60, -1}));
    // With two tabs the center entry is skipped: the first takes left and the last takes right. A
    // single tab is both first and last, and the right entry wins, hence the -1 below.
    bar.setTabInfo(2, QString());
    EXPECT_EQ(upWidths(bar, 2), (std::vector<double>{60, -1}));
    bar.setTabInfo(1, QString());
    EXPECT_EQ(upWidths(bar, 1), (std::vector<double>{-1}));
    EXPECT_NE(bar.getTabSkin(0), bar.getTabSkin(0));
    EXPECT_EQ(bar.width(), 0);
}

} // namespace
