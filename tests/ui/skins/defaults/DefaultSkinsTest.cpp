/*
 * Checks the built-in default skins by looking at the parts they expose. The overloaded parts
 * helpers flatten a skin into a list of raw display object pointers, with the check button and
 * track versions building on the plain button one. The tests use these lists to find missing or
 * shared parts, then check paddings, text styles, sizes and the skins a tab bar hands out. Each
 * test constructs its own skins, so no state passes between them.
 */
#include "platform/display/DisplayObject.h"
#include "ui/skins/defaults/VlButtonSkinDefault.h"
#include "ui/skins/defaults/VlCheckButtonSkinDefault.h"
#include "ui/skins/defaults/VlHScrollBarSkinDefault.h"
#include "ui/skins/defaults/VlHSliderSkinDefault.h"
#include "ui/skins/defaults/VlLabelButtonSkinDefault.h"
#include "ui/skins/defaults/VlListSkinDefault.h"
#include "ui/skins/defaults/VlPanelSkinDefault.h"
#include "ui/skins/defaults/VlScrollPanelSkinDefault.h"
#include "ui/skins/defaults/VlTabBarSkinDefault.h"
#include "ui/skins/defaults/VlVScrollBarSkinDefault.h"
#include "ui/skins/defaults/VlVSliderSkinDefault.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

using platform::DisplayObject;

namespace {

// The pointers do not own the parts. They may be dereferenced only while the skin, or some other
// owner, is still alive.
std::vector<DisplayObject*> parts(const ui::IVlButtonSkin& skin)
{
    return {skin.upBg().get(), skin.overBg().get(), skin.downBg().get(), skin.disabledBg().get()};
}

std::vector<DisplayObject*> parts(const ui::IVlCheckButtonSkin& skin)
{
    // The cast selects the button overload. Without it the call would match this same function and
    // recurse without end.
    std::vector<DisplayObject*> all = parts(static_cast<const ui::IVlButtonSkin&>(skin));
    all.insert(all.end(), {skin.selectedUpBg().get(), skin.selectedOverBg().get(),
                           skin.selectedDownBg().get(), skin.selectedDisabledBg().get()});
    return all;
}

// Four track entries come first, then four thumb entries, so a slider gives 8. A scroll bar adds
// four for each of its two arrows, giving 16. The same pointer can appear several times, since one
// object may serve several phases.
std::vector<DisplayObject*> parts(const ui::IVlTrackBaseSkin& skin)
{
    std::vector<DisplayObject*> all = parts(*skin.trackSkin());
    const std::vector<DisplayObject*> thumb = parts(*skin.thumbSkin());
    all.insert(all.end(), thumb.begin(), thumb.end());
    // The pointer form of the cast gives null for a slider, which has no arrows to ask for,
    // instead of throwing.
    if (const auto* bar = dynamic_cast<const ui::IVlScrollBarSkin*>(&skin)) {
        for (const auto& arrow : {bar->increaseButtonSkin(), bar->decreaseButtonSkin()}) {
            const std::vector<DisplayObject*> more = parts(*arrow);
            all.insert(all.end(), more.begin(), more.end());
        }
    }
    return all;
}

// Every built-in symbol that a default skin names exists, and no two skins share a part.
TEST(DefaultSkins, EveryPartIsBuiltAndNewForEachSkin)
{
    // Each lambda builds its skin only when the loop below calls it. Most of these skins are
    // temporaries that are gone once the lambda returns, so the results serve for null checks and
    // must not be dereferenced. The index in a failure message is the position in this list, so 8
    // means the panel skin.
    const std::vector<std::function<std::vector<DisplayObject*>()>> makers = {
        [] { return parts(ui::VlButtonSkinDefault()); },
        [] { return parts(ui::VlLabelButtonSkinDefault()); },
        [] { return parts(ui::VlCheckButtonSkinDefault()); },
        [] { return parts(*ui::VlTabBarSkinDefault().getTabSkin(0)); },
        [] { return parts(ui::VlHScrollBarSkinDefault()); },
        [] { return parts(ui::VlVScrollBarSkinDefault()); },
        [] { return parts(ui::VlHSliderSkinDefault()); },
        [] { return parts(ui::VlVSliderSkinDefault()); },
        [] { return std::vector<DisplayObject*>{ui::VlPanelSkinDefault().bgSkin().get()}; },
        [] { return std::vector<DisplayObject*>{ui::VlListSkinDefault().bgSkin().get()}; },
        [] {
            // A named skin is needed here because its two bars and its background are read in
            // separate statements.
            const ui::VlScrollPanelSkinDefault skin;
            std::vector<DisplayObject*> all = parts(*skin.hScrollBarSkin());
            const std::vector<DisplayObject*> v = parts(*skin.vScrollBarSkin());
            all.insert(all.end(), v.begin(), v.end());
            all.push_back(skin.bgSkin().get());
            return all;
        },
    };
    for (std::size_t i = 0; i < makers.size(); ++i) {
        for (DisplayObject* part : makers[i]())
            EXPECT_NE(part, nullptr) << "default skin " << i;
    }

    // Both skins must stay alive during the comparison. If the first were freed, the second could
    // get the same addresses and seem to share parts.
    ui::VlLabelButtonSkinDefault a;
    ui::VlLabelButtonSkinDefault b;
    std::set<DisplayObject*> seen;
    for (DisplayObject* part : parts(a))
        seen.insert(part);
    for (DisplayObject* part : parts(b))
        EXPECT_FALSE(seen.count(part));
}

TEST(DefaultSkins, LabelsArePlacedByPaddingsButTheCheckButtonsSitWhereAuthored)
{
    const ui::VlLabelButtonSkinDefault label;
    EXPECT_EQ(label.leftPad(), 5);
    EXPECT_EQ(label.rightPad(), 5);
    EXPECT_EQ(label.topPad(), 2);
    EXPECT_EQ(label.bottomPad(), 2);
    EXPECT_FALSE(label.customLayout());
    ASSERT_TRUE(label.upTxtStyle() && label.disabledTxtStyle());
    EXPECT_EQ(label.upTxtStyle()->textFormat.color, 0x333333u) << "the topmost field is the up style";
    EXPECT_FALSE(label.upTxtStyle()->customLayout);

    const ui::VlCheckButtonSkinDefault check;
    EXPECT_EQ(check.leftPad(), 0);
    EXPECT_EQ(check.topPad(), 0);
    EXPECT_TRUE(check.customLayout());
    ASSERT_TRUE(check.upTxtStyle() && check.selectedDisabledTxtStyle());
    EXPECT_EQ(check.upTxtStyle()->textFormat.color, 0x333333u);
    EXPECT_TRUE(check.upTxtStyle()->customLayout);
    EXPECT_TRUE(check.selectedDisabledTxtStyle()->customLayout);
    // With a custom layout the position is carried by the style itself, which is why the paddings
    // above read 0.
    EXPECT_EQ(check.upTxtStyle()->x, 20);
    for (DisplayObject* icon : parts(check))
        EXPECT_EQ(icon->y(), 5);

    ui::VlCheckButtonSkinDefault sized;
    sized.setWidth(80);
    EXPECT_EQ(sized.width(), 80);
    // The last of the eight backgrounds is checked, which shows that a new width also reaches the
    // selected ones.
    EXPECT_EQ(sized.selectedDisabledBg()->width(), 80);
}

TEST(DefaultSkins, ScrollBarsAndSlidersSizeByTheirTrackOrNotAtAll)
{
    const ui::VlHScrollBarSkinDefault h;
    EXPECT_EQ(h.height(), h.trackSkin()->upBg()->height());
    // NaN stands for a length the skin leaves open. It never equals itself, so isnan is needed
    // instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(h.width()));
    EXPECT_EQ(h.trackSkin()->upBg(), h.trackSkin()->disabledBg()) << "one track for every phase";
    EXPECT_EQ(h.thumbSkin()->upBg(), h.thumbSkin()->disabledBg());
    const ui::VlVScrollBarSkinDefault v;
    EXPECT_EQ(v.width(), v.trackSkin()->upBg()->width());
    EXPECT_TRUE(std::isnan(v.height()));

    ui::VlHSliderSkinDefault hs;
    EXPECT_TRUE(std::isnan(hs.width()));
    // A horizontal slider's thumb keeps its width of 2 whatever is set. The vertical one below
    // keeps its height in the same way, but accepts a new width of 40.
    hs.thumbSkin()->setWidth(40);
    EXPECT_EQ(hs.thumbSkin()->width(), 2);
    EXPECT_NE(hs.trackSkin()->upBg(), hs.trackSkin()->disabledBg());
    ui::VlVSliderSkinDefault vs;
    vs.thumbSkin()->setHeight(40);
    EXPECT_EQ(vs.thumbSkin()->height(), 2);
    vs.thumbSkin()->setWidth(40);
    EXPECT_EQ(vs.thumbSkin()->width(), 40);
}

TEST(DefaultSkins, TheTabBarMakesANewTabSkinForEveryCall)
{
    ui::VlTabBarSkinDefault bar;
    bar.setTabInfo(3, QStringLiteral("horizontal"));
    const auto first = bar.getTabSkin(0);
    const auto last = bar.getTabSkin(2);
    ASSERT_TRUE(first && last);
    EXPECT_NE(first, last);
    EXPECT_NE(first->upBg(), last->upBg());
    EXPECT_EQ(first->leftPad(), 0);
    EXPECT_EQ(first->width(), last->width());
    // Selected, a tab shows the pressed look, each state its own part.
    EXPECT_NE(first->selectedUpBg(), first->selectedDownBg());
    // Widths are compared because the selected and pressed looks match in size while being
    // separate objects.
    EXPECT_EQ(first->selectedUpBg()->width(), first->downBg()->width());
}

} // namespace
