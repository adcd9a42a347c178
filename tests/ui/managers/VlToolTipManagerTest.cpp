/*
 * Drives the tooltip manager with a simulated pointer and clock, then checks which tip is on the
 * tooltip layer, where it stands and how opaque it is. A test typically builds components with
 * client(), moves the pointer with move(), passes time with advance() and reads the result through
 * tip() and tipInfo(). Delays and the tip class are set on the shared manager as defaults or on a
 * single component. With the defaults a tip waits 300 ms, fades in for 500 ms, stays 5000 ms and
 * fades out for 500 ms. Expected places come from an offset of (11, 22) from the pointer on a
 * stage of 480 by 800.
 */
#include "ui/managers/VlToolTipManager.h"

#include "ManagerFixture.h"
#include "platform/core/Error.h"
#include "platform/display/Graphics.h"
#include "ui/controls/VlDefaultToolTip.h"
#include "ui/core/VlComponent.h"
#include "ui/managers/IVlToolTip.h"

#include <gtest/gtest.h>
#include <limits>

using platform::Container;
using platform::DisplayObject;
using platform::make;
using platform::Value;
using ui::VlComponent;
using ui::VlToolTipManager;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A tip of a fixed size that keeps its content.
class BoxTip : public VlComponent, public ui::IVlToolTip
{
public:
    // Stores the size without drawing; the rectangle is drawn in initialize().
    BoxTip(double w, double h) : m_size(w, h) {}

    DisplayObject& displayObject() override { return *this; }
    Value tipInfo() const override { return m_info; }
    void setTipInfo(const Value& value) override { m_info = value; }
    // Neither effect is supplied, so this tip brings no fade of its own. The tests that use it
    // check its class or its place and do not advance the clock.
    std::shared_ptr<ui::IJbAbstractEffect> showEffect() const override { return nullptr; }
    std::shared_ptr<ui::IJbAbstractEffect> hideEffect() const override { return nullptr; }

protected:
    void initialize() override
    {
        VlComponent::initialize();
        // The drawn rectangle gives the tip its measurable size, which the placement tests rely
        // on.
        graphics().beginFill(0x333333);
        graphics().drawRect(0, 0, m_size.width(), m_size.height());
    }

private:
    QSizeF m_size;
    Value m_info;
};

// Builds a factory that makes a new tip on every call. The sizes are captured by value, so the
// factory may outlive this call.
ui::VlToolTipClass boxes(double w, double h)
{
    return [w, h]() -> std::shared_ptr<ui::IVlToolTip> { return make<BoxTip>(w, h); };
}

class VlToolTipManagerTest : public ManagerFixture
{
protected:
    // The root is on the stage before a test starts, so placement uses the real stage limits. The
    // last fixture in these tests leaves this step out on purpose.
    void SetUp() override { ui::VlSystemManager::instance().setRoot(stageRoot()); }

    static VlToolTipManager& manager() { return VlToolTipManager::instance(); }
    static Container& layer() { return ui::VlSystemManager::instance().toolTipLayer(); }
    // The tip on the layer, or none.
    static DisplayObject* tip() { return layer().numChildren() ? layer().getChildAt(0).get() : nullptr; }
    // Dereferences tip(), so it may be called just while a tip is on the layer. The cast to a
    // reference throws if the object there is no tooltip.
    static Value tipInfo() { return dynamic_cast<ui::IVlToolTip&>(*tip()).tipInfo(); }

    // A component drawn over (x, y, w, h) with the tip, inside the parent.
    static std::shared_ptr<VlComponent> client(Container& parent, const QRectF& area, const Value& toolTip)
    {
        auto made = parent.addChild(make<VlComponent>());
        made->setX(area.x());
        made->setY(area.y());
        // The component has no size until something is drawn; this rectangle is the area the
        // pointer can enter.
        made->graphics().beginFill(0x417A6B);
        made->graphics().drawRect(0, 0, area.width(), area.height());
        made->setToolTip(toolTip);
        return made;
    }

    void move(double x, double y) { headless().move(x, y); }
};

TEST_F(VlToolTipManagerTest, WithTheDefaultsATipWaitsFadesInStaysAndFadesOut)
{
    client(stage(), QRectF(100, 100, 100, 50), Value(QStringLiteral("提示")));
    move(120, 120);
    // One millisecond short of the default wait of 300 ms, so the next single step marks the exact
    // limit.
    advance(299);
    EXPECT_FALSE(tip());
    advance(1);
    ASSERT_TRUE(tip());
    EXPECT_EQ(tipInfo().toString(), QStringLiteral("提示"));
    // The pointer at (120, 120) plus the offset (11, 22) gives (131, 142).
    EXPECT_EQ(QPointF(tip()->x(), tip()->y()), QPointF(131, 142));
    EXPECT_EQ(tip()->alpha(), 0);
    advance(500);
    EXPECT_EQ(tip()->alpha(), 1);
    // The stay of 5000 ms counts from the end of the fade-in, so this stops 1 ms before the
    // fade-out begins.
    advance(4999);
    EXPECT_EQ(tip()->alpha(), 1) << "five seconds after the fade-in";
    // Now 5249 ms after the fade-in, which is 249 ms into the fade-out. The 251 ms that follow
    // complete its 500 ms, and the tip leaves the layer.
    advance(250);
    EXPECT_LT(tip()->alpha(), 1);
    advance(251);
    EXPECT_FALSE(tip());

    // The next move over the same client waits again.
    move(121, 120);
    advance(299);
    EXPECT_FALSE(tip());
    advance(1);
    EXPECT_TRUE(tip());
}

TEST_F(VlToolTipManagerTest, ZeroDelaysShowAtOnceAndHideAsSoonAsShown)
{
    const auto shown = client(stage(), QRectF(0, 0, 100, 50), Value(QStringLiteral("a")));
    shown->setToolTipShowDelay(0);
    shown->setToolTipHideDelay(0);
    move(10, 10);
    ASSERT_TRUE(tip()) << "without a timer";
    // The fade-in ends at 500 ms and the hide follows without a stay, so at 600 ms the fade-out is
    // 100 ms old. It ends at 1000 ms.
    advance(600);
    EXPECT_LT(tip()->alpha(), 1) << "the hide started at the end of the show";
    advance(400);
    EXPECT_FALSE(tip());
}

TEST_F(VlToolTipManagerTest, AnInfiniteHideDelayKeepsTheTipUntilTheTargetChanges)
{
    const auto own = client(stage(), QRectF(0, 0, 100, 50), Value(QStringLiteral("own")));
    own->setToolTipHideDelay(kInfinity);
    const auto byDefault = client(stage(), QRectF(0, 100, 100, 50), Value(QStringLiteral("default")));
    byDefault->setToolTipHideDelay(1000);
    // Infinity wins from either side. In the first round the client's own delay is infinite
    // against a default of 5000; in the second the client asks for 1000 but the default is
    // infinite.
    for (const auto& [x, y, infiniteDefault] : {std::tuple(10, 10, false), std::tuple(10, 110, true)}) {
        manager().setDefaultHideDelay(infiniteDefault ? kInfinity : 5000);
        move(x, y);
        advance(60000);
        ASSERT_TRUE(tip());
        EXPECT_EQ(tip()->alpha(), 1);
    }
    // No client lies at (300, 300), so the target changes to none.
    move(300, 300);
    EXPECT_FALSE(tip()) << "gone at once, without its hide";
}

TEST_F(VlToolTipManagerTest, TheDefaultsTakeNoNaNAndKeepTheirClass)
{
    manager().setDefaultShowDelay(kNaN);
    manager().setDefaultHideDelay(kNaN);
    // NaN is stored as 0, which also lets the tip below show without advancing the clock.
    EXPECT_EQ(manager().defaultShowDelay(), 0);
    EXPECT_EQ(manager().defaultHideDelay(), 0);
    manager().setDefaultToolTipClass(boxes(10, 10));
    // A null factory is ignored and the one set before it stays in force.
    manager().setDefaultToolTipClass(nullptr);
    client(stage(), QRectF(0, 0, 100, 50), Value(QStringLiteral("a")));
    move(10, 10);
    ASSERT_TRUE(tip());
    EXPECT_TRUE(dynamic_cast<BoxTip*>(tip()));
}

TEST_F(VlToolTipManagerTest, TheInnermostClientWithATipWinsAndMovesWithinItChangeNothing)
{
    manager().setDefaultShowDelay(0);
    const auto outer = client(stage(), QRectF(0, 0, 300, 300), Value(QStringLiteral("outer")));
    // The middle component has no tip, so the search for a target goes on to its parent.
    const auto middle = client(*outer, QRectF(0, 0, 200, 200), Value());
    client(*middle, QRectF(10, 10, 50, 50), Value(QStringLiteral("inner")));
    move(20, 20);
    ASSERT_TRUE(tip());
    EXPECT_EQ(tipInfo().toString(), QStringLiteral("inner"));
    DisplayObject* const first = tip();
    // Both points lie in the inner area, which spans 10 to 60 on each axis. The target is
    // unchanged, so the same tip object stays at its first place, (20 + 11, 20 + 22).
    move(40, 40);
    EXPECT_EQ(tip(), first);
    EXPECT_EQ(QPointF(tip()->x(), tip()->y()), QPointF(31, 42)) << "a shown tip does not follow";

    // This point is outside the inner area but inside the middle one, so the outer component
    // becomes the target.
    move(150, 150);
    ASSERT_TRUE(tip());
    EXPECT_EQ(tipInfo().toString(), QStringLiteral("outer")) << "a client without a tip is passed over";
}

TEST_F(VlToolTipManagerTest, ATipBesideThePointerStaysInsideTheStage)
{
    manager().setDefaultShowDelay(0);
    const auto narrow = client(stage(), QRectF(400, 0, 80, 100), Value(QStringLiteral("n")));
    narrow->setToolTipClass(boxes(100, 30));
    const auto wide = client(stage(), QRectF(400, 200, 80, 100), Value(QStringLiteral("w")));
    wide->setToolTipClass(boxes(600, 30));
    const auto low = client(stage(), QRectF(0, 700, 80, 100), Value(QStringLiteral("l")));
    low->setToolTipClass(boxes(50, 30));

    move(459, 50);
    // Unlimited, x would be 459 + 11 = 470 and the tip would end at 570. It is pulled back to 480
    // - 100 = 380.
    EXPECT_EQ(tip()->x(), 380);
    move(459, 250);
    // Aligning to the right edge would give 480 - 600 = -120, so the left limit has to be applied
    // last.
    EXPECT_EQ(tip()->x(), 0) << "the left edge wins";
    move(10, 790);
    // The x of 10 + 11 = 21 fits. The y of 790 + 22 = 812 does not, and becomes 800 - 30 = 770.
    EXPECT_EQ(QPointF(tip()->x(), tip()->y()), QPointF(21, 770));
}

TEST_F(VlToolTipManagerTest, WhenDisabledThePointerNeitherStartsNorEndsATip)
{
    const auto shown = client(stage(), QRectF(0, 0, 100, 50), Value(QStringLiteral("a")));
    shown->setToolTipShowDelay(0);
    shown->setToolTipHideDelay(1000);
    move(10, 10);
    ASSERT_TRUE(tip());
    manager().setEnabled(false);
    move(300, 300);
    EXPECT_TRUE(tip());
    // Fade-in 500, stay 1000 and fade-out 500 add up to exactly 2000 ms, so disabling does not
    // stop a tip that is already running.
    advance(2000);
    EXPECT_FALSE(tip()) << "its timer still hides it";
    move(10, 10);
    advance(1000);
    EXPECT_FALSE(tip());
}

TEST_F(VlToolTipManagerTest, TakingTheTipAwayUnderThePointerDropsItAtOnce)
{
    manager().setDefaultShowDelay(0);
    const auto shown = client(stage(), QRectF(0, 0, 100, 50), Value(QStringLiteral("a")));
    move(10, 10);
    ASSERT_TRUE(tip());
    // An empty value takes the tip down without a pointer move.
    shown->setToolTip(Value());
    EXPECT_FALSE(tip());
    move(11, 10);
    EXPECT_FALSE(tip()) << "no longer followed";

    // Given a tip under the pointer, it shows at once.
    shown->setToolTip(Value(QStringLiteral("b")));
    ASSERT_TRUE(tip());
    EXPECT_EQ(tipInfo().toString(), QStringLiteral("b"));
}

TEST_F(VlToolTipManagerTest, AnEarlierShowOfTheSharedEffectDoesNotEndALaterOne)
{
    manager().setDefaultShowDelay(0);
    client(stage(), QRectF(0, 0, 100, 50), Value(QStringLiteral("a")));
    client(stage(), QRectF(0, 100, 100, 50), Value(QStringLiteral("b")));
    move(10, 10);
    advance(250);
    move(10, 110);
    ASSERT_EQ(tipInfo().toString(), QStringLiteral("b"));
    // The first show would have ended 250 ms in: its hide would start 5 s after that.
    advance(5400);
    EXPECT_EQ(tip()->alpha(), 1);
    // At 5850 ms the hide of the second tip is 100 ms old.
    advance(200);
    EXPECT_LT(tip()->alpha(), 1);
}

TEST_F(VlToolTipManagerTest, AnUpdateTakesTheClientsNewContent)
{
    manager().setDefaultShowDelay(0);
    const auto shown = client(stage(), QRectF(0, 0, 100, 50), Value(QStringLiteral("a")));
    const auto other = client(stage(), QRectF(0, 100, 100, 50), Value(QStringLiteral("o")));
    move(10, 10);
    // Replacing one non-empty tip by another does not refresh what is shown; that takes
    // updateToolTip().
    shown->setToolTip(Value(QStringLiteral("changed")));
    EXPECT_EQ(tipInfo().toString(), QStringLiteral("a")) << "a shown tip keeps its content";
    // Neither a client that is not the current target nor null touches the shown tip.
    manager().updateToolTip(other.get());
    manager().updateToolTip(nullptr);
    EXPECT_EQ(tipInfo().toString(), QStringLiteral("a"));
    manager().updateToolTip(shown.get());
    EXPECT_EQ(tipInfo().toString(), QStringLiteral("changed"));
}

TEST_F(VlToolTipManagerTest, DirectConstructionIsRefused)
{
    try {
        VlToolTipManager other;
        // Reached just when the constructor does not throw. An exception of another type is not
        // caught below and fails the test too.
        FAIL() << "made";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("不允许直接实例化该类型"));
    }
}

class VlToolTipManagerBeforeTheStageTest : public ManagerFixture
{
};

TEST_F(VlToolTipManagerBeforeTheStageTest, TheLimitsUseAStageOf100By100UntilItIsKnown)
{
    const auto root = make<Container>();
    // The root is registered while it is not on the stage, so the manager cannot yet know the
    // stage's size.
    ui::VlSystemManager::instance().setRoot(root);
    // The component goes on the stage itself rather than into the root, so the pointer can reach
    // it already.
    auto shown = stage().addChild(make<VlComponent>());
    shown->graphics().beginFill(0);
    shown->graphics().drawRect(0, 0, 100, 100);
    shown->setToolTipClass(boxes(95, 90));
    shown->setToolTipShowDelay(0);
    shown->setToolTip(Value(QStringLiteral("a")));
    headless().move(50, 50);
    auto& layer = ui::VlSystemManager::instance().toolTipLayer();
    ASSERT_EQ(layer.numChildren(), 1);
    // Within 100 by 100, a tip of 95 by 90 is pulled back from (61, 72) to (100 - 95, 100 - 90).
    EXPECT_EQ(QPointF(layer.getChildAt(0)->x(), layer.getChildAt(0)->y()), QPointF(5, 10));

    // Putting the root on the stage makes the real limits known. The tip then fits at (50 + 11, 50
    // + 22), as it ends at (156, 162).
    stage().addChild(root);
    EXPECT_EQ(QPointF(layer.getChildAt(0)->x(), layer.getChildAt(0)->y()), QPointF(61, 72))
        << "placed again beside the pointer, within the stage now known";
}

} // namespace
