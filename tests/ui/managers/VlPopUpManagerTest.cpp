/*
 * Checks how pop-ups are shown, laid out, told of outside presses and taken away. A window passed
 * to addPopUp() gets a PopUpItem as its holder on the pop-up layer; the holder draws the shade,
 * and during a fade shows a bitmap snapshot in place of the window. The arguments after the window
 * are the reference, centring, the shade, animation and the effect. The main fixture makes the 480
 * by 800 stage the root, and advance() carries the 500 ms fades to their end.
 */
#include "ui/managers/VlPopUpManager.h"

#include "ManagerFixture.h"
#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "ui/controls/VlPanel.h"
#include "ui/effects/JbAbstractEffect.h"
#include "ui/events/VlMouseEvent.h"
#include "ui/managers/PopUpItem.h"
#include "ui/skins/skinBaseClasses/VlPanelSkinBase.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::Container;
using platform::DisplayObject;
using platform::make;
using ui::PopUpItem;
using ui::VlMouseEvent;
using ui::VlPopUpManager;

namespace {

// A window drawn over its whole size.
std::shared_ptr<Container> window(double w, double h)
{
    auto made = make<Container>();
    made->graphics().beginFill(0xFFFFFF);
    made->graphics().drawRect(0, 0, w, h);
    return made;
}

// An effect that stops only when told.
class ManualEffect : public ui::JbAbstractEffect
{
public:
    ManualEffect() : JbAbstractEffect(nullptr) {}

protected:
    // The base raises an error on start when this is not overridden. The empty body lets the
    // effect start and sets no end, so the test decides when stop() comes.
    void initialize() override {}
};

class VlPopUpManagerTest : public ManagerFixture
{
protected:
    void SetUp() override { ui::VlSystemManager::instance().setRoot(stageRoot()); }

    static VlPopUpManager& manager() { return VlPopUpManager::instance(); }
    static Container& layer() { return ui::VlSystemManager::instance().popupLayer(); }
    // Needs at least one pop-up: with an empty layer the index would be -1. The cast relies on the
    // layer holding nothing but holders.
    static PopUpItem& top()
    {
        return static_cast<PopUpItem&>(*layer().getChildAt(layer().numChildren() - 1));
    }
    static std::shared_ptr<platform::Bitmap> snapshotIn(const PopUpItem& holder)
    {
        for (const auto& child : holder.children()) {
            if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(child))
                return bitmap;
        }
        return nullptr;
    }
    // The shade is drawn in the holder's own graphics, so their bounds are the shade's; without
    // graphics the empty rectangle stands for no shade.
    static QRectF shade(const PopUpItem& holder)
    {
        return holder.graphicsIfAny() ? holder.graphicsIfAny()->bounds() : QRectF();
    }

    // Logs the outside events that reach the window under the name.
    void hearOutside(DisplayObject& target, const QString& name)
    {
        for (const QString& type : {VlMouseEvent::MOUSE_DOWN_OUTSIDE, VlMouseEvent::MOUSE_UP_OUTSIDE,
                                    VlMouseEvent::CLICK_OUTSIDE}) {
            m_connections.push_back(target.on<VlMouseEvent>(type, [this, name](VlMouseEvent& event) {
                heard << name + u' ' + event.type();
                positions.push_back(event.localPosition());
            }));
        }
    }

    QStringList heard;
    std::vector<QPointF> positions;

private:
    std::vector<platform::Connection> m_connections;
};

TEST_F(VlPopUpManagerTest, AShowFadesInASnapshotAndThenShowsTheCentredWindow)
{
    const auto shown = window(200, 100);
    manager().addPopUp(shown, nullptr, true, true);
    ASSERT_EQ(layer().numChildren(), 1);
    PopUpItem& holder = top();
    EXPECT_EQ(shade(holder), QRectF(0, 0, 480, 800));
    // Centred on 480 by 800: (480 - 200) / 2 = 140 and (800 - 100) / 2 = 350. The window has its
    // place before it is in the holder, and the snapshot covers just that rectangle.
    EXPECT_EQ(QPointF(shown->x(), shown->y()), QPointF(140, 350));
    EXPECT_NE(shown->parent(), &holder) << "not before the end of the show";
    const auto snapshot = snapshotIn(holder);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(QRectF(snapshot->x(), snapshot->y(), snapshot->width(), snapshot->height()),
              QRectF(140, 350, 200, 100));
    EXPECT_EQ(snapshot->smoothing(), platform::Smoothing::On);

    advance(250);
    EXPECT_GT(snapshot->alpha(), 0);
    EXPECT_LT(snapshot->alpha(), 1);
    advance(250);
    EXPECT_EQ(shown->parent(), &holder);
    EXPECT_FALSE(snapshot->parent());
    EXPECT_EQ(snapshot->bitmapData()->width(), 0) << "its bitmap is freed";
}

TEST_F(VlPopUpManagerTest, TheShadeAndTheCentringFollowTheStageSize)
{
    const auto shown = window(200, 100);
    manager().addPopUp(shown, nullptr, true, true, false);
    EXPECT_EQ(shown->parent(), &top());
    // The new size moves the window to (600 - 200) / 2 = 200 and (900 - 100) / 2 = 400 without
    // another call to the manager.
    stage().setSize(600, 900);
    EXPECT_EQ(shade(top()), QRectF(0, 0, 600, 900));
    EXPECT_EQ(QPointF(shown->x(), shown->y()), QPointF(200, 400));
}

TEST_F(VlPopUpManagerTest, AHideFadesToHalfAndThenTheHolderGoesAtOnce)
{
    const auto shown = window(200, 100);
    manager().addPopUp(shown, nullptr, true, true, false);
    PopUpItem& holder = top();
    manager().removePopUp(shown);
    EXPECT_TRUE(shade(holder).isEmpty()) << "the shade goes at the start";
    EXPECT_FALSE(shown->parent());
    const auto snapshot = snapshotIn(holder);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->smoothing(), platform::Smoothing::Off);
    EXPECT_EQ(snapshot->alpha(), 1);
    manager().removePopUp(shown);
    EXPECT_EQ(layer().numChildren(), 1) << "taken away already";

    advance(250);
    EXPECT_GT(snapshot->alpha(), 0.5);
    EXPECT_LT(snapshot->alpha(), 1);
    advance(250);
    EXPECT_EQ(layer().numChildren(), 0);
    EXPECT_EQ(snapshot->bitmapData()->width(), 0);
}

TEST_F(VlPopUpManagerTest, TakenAwayWhileShowingItKeepsTheShadeAndEndsInTheDepartingHolder)
{
    const auto shown = window(200, 100);
    manager().addPopUp(shown, nullptr, true, true);
    const auto holder = std::static_pointer_cast<PopUpItem>(top().shared_from_this());
    // Removed 100 ms into the show, so two 500 ms runs overlap: the show ends at 500 and puts the
    // window into the holder, the hide ends at 600 and takes the holder off the layer.
    advance(100);
    manager().removePopUp(shown);
    EXPECT_FALSE(shade(*holder).isEmpty());
    advance(400);
    EXPECT_EQ(shown->parent(), holder.get()) << "the end of the show";
    EXPECT_EQ(holder->parent(), &layer());
    advance(100);
    EXPECT_FALSE(holder->parent());
}

TEST_F(VlPopUpManagerTest, WithoutAnimationTheHolderLeavesAtOnceWithTheWindow)
{
    const auto shown = window(200, 100);
    manager().addPopUp(shown, nullptr, true, false, false);
    const auto holder = std::static_pointer_cast<PopUpItem>(top().shared_from_this());
    manager().removePopUp(shown, false);
    EXPECT_EQ(layer().numChildren(), 0);
    EXPECT_EQ(shown->parent(), holder.get());
}

TEST_F(VlPopUpManagerTest, PressesOutsideTheTopmostPopUpAreReportedToItAlone)
{
    const auto lower = window(100, 100);
    const auto upper = window(200, 100);
    manager().addPopUp(lower, nullptr, false, false, false);
    manager().addPopUp(upper, nullptr, true, true, false);
    hearOutside(*lower, QStringLiteral("lower"));
    hearOutside(*upper, QStringLiteral("upper"));

    // This point lies within lower, which stands uncentred at the origin, but upper's shade covers
    // it, so upper alone hears.
    tap(20, 20);
    EXPECT_EQ(heard, (QStringList{"upper mouseDownOutside", "upper mouseUpOutside", "upper clickOutside"}))
        << "a press on the shade is outside";
    // The event carries the stage point, not one measured from upper's corner at (140, 350).
    EXPECT_EQ(positions.front(), QPointF(20, 20));
    heard.clear();
    tap(240, 400);
    EXPECT_TRUE(heard.isEmpty()) << "a press on the window";
}

TEST_F(VlPopUpManagerTest, PopUpsFadingInOrTakenAwayHaveNoSayInOutsidePresses)
{
    const auto lower = window(100, 100);
    const auto upper = window(200, 100);
    manager().addPopUp(lower, nullptr, false, false, false);
    hearOutside(*lower, QStringLiteral("lower"));
    hearOutside(*upper, QStringLiteral("upper"));

    manager().addPopUp(upper);
    // This point is outside both windows. upper is still fading in, so lower counts as the
    // topmost; after removePopUp() the same holds while upper fades out.
    stage().pointerDown(QPointF(400, 20));
    stage().pointerUp(QPointF(400, 20));
    advance(500);
    manager().removePopUp(upper);
    stage().pointerDown(QPointF(400, 20));
    EXPECT_EQ(heard, (QStringList{"lower mouseDownOutside", "lower mouseUpOutside", "lower clickOutside",
                                  "lower mouseDownOutside"}));
}

TEST_F(VlPopUpManagerTest, AWindowWithoutSizeComesAndGoesWithoutAnimation)
{
    // The first has no size at all; the second is 300 high but only half a pixel wide, which
    // counts as no size too.
    for (const auto& empty : {make<Container>(), window(0.5, 300)}) {
        manager().addPopUp(empty);
        ASSERT_EQ(layer().numChildren(), 1);
        EXPECT_EQ(empty->parent(), &top());
        EXPECT_FALSE(snapshotIn(top()));
        manager().removePopUp(empty);
        EXPECT_EQ(layer().numChildren(), 0);
    }
}

TEST_F(VlPopUpManagerTest, AStopHeardTwiceEndsTheShowOnce)
{
    const auto shown = window(200, 100);
    const auto show = std::make_shared<ManualEffect>();
    manager().addPopUp(shown, nullptr, true, false, true, show);
    // The first stop puts the window into the holder. Removing it takes it out again for the hide,
    // so a second stop of the old show must not put it back.
    show->stop();
    ASSERT_EQ(shown->parent(), &top());
    manager().removePopUp(shown);
    show->stop();
    EXPECT_FALSE(shown->parent()) << "the window stays out of its departing holder";

    const auto hide = std::make_shared<ManualEffect>();
    const auto other = window(50, 50);
    manager().addPopUp(other, nullptr, true, false, false);
    manager().removePopUp(other, true, hide);
    hide->stop();
    EXPECT_NO_THROW(hide->stop());
}

TEST_F(VlPopUpManagerTest, AddingAPopUpAgainOnlyBringsItToTheFront)
{
    const auto first = window(100, 100);
    const auto second = window(100, 100);
    manager().addPopUp(first, nullptr, false, false, false);
    manager().addPopUp(second, nullptr, false, false, false);
    // Centring and shade are asked for now but ignored, as first is already a pop-up; centred it
    // would stand at x (480 - 100) / 2 = 190.
    manager().addPopUp(first, nullptr, true, true, false);
    EXPECT_EQ(first->parent(), &top());
    EXPECT_FALSE(top().modal());
    EXPECT_TRUE(shade(top()).isEmpty());
    EXPECT_EQ(first->x(), 0) << "not centred";
}

TEST_F(VlPopUpManagerTest, APopUpIsCentredOnItsReferenceWhenTheReferenceHasAParent)
{
    const auto holder = stage().addChild(make<Container>());
    holder->setX(5);
    holder->setY(5);
    const auto reference = holder->addChild(window(100, 50));
    reference->setX(10);
    reference->setY(20);
    const auto shown = window(40, 20);
    // The reference's corner on the stage is 5 + 10 = 15 and 5 + 20 = 25. Centred on it: 15 + (100
    // - 40) / 2 = 45 and 25 + (50 - 20) / 2 = 40.
    manager().addPopUp(shown, reference, true, false, false);
    EXPECT_EQ(QPointF(shown->x(), shown->y()), QPointF(45, 40));

    const auto loose = window(40, 20);
    manager().addPopUp(loose, window(100, 50), true, false, false);
    EXPECT_EQ(QPointF(loose->x(), loose->y()), QPointF(220, 390)) << "a reference without parent: the stage";
}

TEST_F(VlPopUpManagerTest, CreatingAndTakingAllAway)
{
    const auto made = manager().createPopUp(nullptr, [] { return window(100, 100); });
    const auto other = window(100, 100);
    manager().addPopUp(other, nullptr, true, false, false);
    advance(500);
    EXPECT_EQ(made->parent()->parent(), &layer());

    manager().removeAllPopUp();
    EXPECT_TRUE(snapshotIn(static_cast<PopUpItem&>(*layer().getChildAt(0))));
    EXPECT_TRUE(snapshotIn(static_cast<PopUpItem&>(*layer().getChildAt(1))));
    // One run time clears both, so the two hides run side by side, not one after another.
    advance(500);
    EXPECT_EQ(layer().numChildren(), 0) << "both faded at once";
}

TEST_F(VlPopUpManagerTest, APanelOpensAndClosesItself)
{
    const auto panel = make<ui::VlPanel>();
    const auto skin = std::make_shared<ui::VlPanelSkinBase>();
    // The skin takes its background from a symbol 120 by 80, which decides where the panel is
    // centred: (480 - 120) / 2 = 180 and (800 - 80) / 2 = 360.
    const auto symbol = make<Container>();
    symbol->addChild(window(120, 80));
    skin->initByAsset(symbol.get());
    panel->setSkin(skin);
    panel->open(nullptr, true, true, false);
    EXPECT_EQ(panel->parent(), &top());
    EXPECT_EQ(QPointF(panel->x(), panel->y()), QPointF(180, 360));
    EXPECT_EQ(panel->getChildAt(0), skin->bgSkin()) << "updated before it was measured";
    panel->close(false);
    EXPECT_EQ(layer().numChildren(), 0);
}

TEST_F(VlPopUpManagerTest, DirectConstructionIsRefused)
{
    try {
        VlPopUpManager other;
        FAIL() << "made";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("不允许直接实例化该类型."));
    }
}

// Built on ManagerFixture directly, without the SetUp() above, so that a test can choose a root
// that is not on the stage yet.
class VlPopUpManagerBeforeTheStageTest : public ManagerFixture
{
};

TEST_F(VlPopUpManagerBeforeTheStageTest, TheStagesArrivalLaysOutThePopUps)
{
    const auto root = make<Container>();
    ui::VlSystemManager::instance().setRoot(root);
    const auto shown = window(200, 100);
    VlPopUpManager::instance().addPopUp(shown, nullptr, true, true, false);
    auto& holder = static_cast<PopUpItem&>(*ui::VlSystemManager::instance().popupLayer().getChildAt(0));
    // With no stage there is no size to lay out for: either nothing has been drawn or the drawing
    // is empty, and the window stays at 0.
    EXPECT_TRUE(holder.graphicsIfAny() == nullptr || holder.graphicsIfAny()->bounds().isEmpty());
    EXPECT_EQ(shown->x(), 0);

    stage().addChild(root);
    EXPECT_EQ(holder.graphicsIfAny()->bounds(), QRectF(0, 0, 480, 800));
    EXPECT_EQ(QPointF(shown->x(), shown->y()), QPointF(140, 350));
    // No check follows: a press on the shade just has to pass without an error once the stage is
    // there.
    tap(10, 10);
}

} // namespace
