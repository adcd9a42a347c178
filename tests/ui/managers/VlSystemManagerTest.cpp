/*
 * Checks how the manager takes a root, finds its stage and sets up the four layers. The fixture
 * subscribes to STAGE_INIT and collects the announced stages, so a test can count initialisations;
 * the main layer is reached as the parent of the pop-up layer. The roots tried are the stage
 * itself, a container put on the stage later, and a VlApplication, which makes itself the root.
 */
#include "ui/managers/VlSystemManager.h"

#include "ManagerFixture.h"
#include "platform/core/Error.h"
#include "platform/display/Shape.h"
#include "ui/core/VlApplication.h"
#include "ui/events/VlSystemEvent.h"

#include <gtest/gtest.h>
#include <vector>

using platform::Container;
using platform::make;
using ui::VlSystemEvent;
using ui::VlSystemManager;

namespace {

std::shared_ptr<platform::Shape> rect(double x, double y, double w, double h)
{
    auto shape = make<platform::Shape>();
    shape->graphics().beginFill(0x417A6B);
    shape->graphics().drawRect(x, y, w, h);
    return shape;
}

class VlSystemManagerTest : public ManagerFixture
{
protected:
    // Subscribes before the test sets a root, since a root on the stage is announced within
    // setRoot() and a later listener would miss it.
    VlSystemManagerTest()
    {
        m_announced = manager().on<VlSystemEvent>(
            VlSystemEvent::STAGE_INIT, [this](VlSystemEvent& event) { announced.push_back(event.stage()); });
    }

    static VlSystemManager& manager() { return VlSystemManager::instance(); }
    // Null until a stage is known, as the layers exist before they have a main layer.
    static Container* mainLayer() { return manager().popupLayer().parent(); }

    std::vector<platform::Stage*> announced;

private:
    platform::Connection m_announced;
};

TEST_F(VlSystemManagerTest, TheStageAsRootIsPreparedAtOnce)
{
    // Both settings differ from what the manager sets, so the checks below prove that it changed
    // them.
    stage().setScaleMode(platform::StageScaleMode::ShowAll);
    stage().setAlign(platform::StageAlign::Center);
    stage().addChild(rect(0, 0, 10, 10));
    manager().setRoot(stageRoot());

    EXPECT_EQ(announced, std::vector<platform::Stage*>{&stage()});
    EXPECT_EQ(manager().stage(), &stage());
    EXPECT_EQ(manager().root(), &stage());
    EXPECT_EQ(stage().scaleMode(), platform::StageScaleMode::NoScale);
    EXPECT_EQ(stage().align(), platform::StageAlign::TopLeft);
    ASSERT_TRUE(mainLayer());
    EXPECT_EQ(stage().getChildIndex(*mainLayer()), stage().numChildren() - 1);
    // The layers from the bottom up: the cursor layer lies over the other three.
    const std::vector<Container*> layers = {&manager().popupLayer(), &manager().animationLayer(),
                                            &manager().toolTipLayer(), &manager().cursorLayer()};
    ASSERT_EQ(mainLayer()->numChildren(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mainLayer()->getChildAt(i).get(), layers[i]) << "layer " << i;
}

TEST_F(VlSystemManagerTest, ARootOffTheStageIsWaitedFor)
{
    const auto root = make<Container>();
    manager().setRoot(root);
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(manager().stage());
    EXPECT_FALSE(mainLayer());

    stage().addChild(root);
    // The first arrival sets everything up; leaving and coming back must not announce the stage a
    // second time.
    stage().removeChild(*root);
    stage().addChild(root);
    EXPECT_EQ(announced.size(), 1u) << "one initialisation";
    EXPECT_EQ(mainLayer()->parent(), &stage()) << "a plain root puts the layers on the stage";
}

TEST_F(VlSystemManagerTest, AnApplicationHoldsTheLayersAboveItsContentAtTheStart)
{
    const auto application = make<ui::VlApplication>();
    const auto early = application->addChild(rect(0, 0, 10, 10));
    EXPECT_EQ(manager().root(), application.get());
    stage().addChild(application);
    // Added after the layers, so it lands above them: the main layer takes its place once, when
    // the stage arrives, and does not move up for later content.
    const auto late = application->addChild(rect(0, 0, 10, 10));

    ASSERT_EQ(mainLayer()->parent(), application.get());
    EXPECT_LT(application->getChildIndex(*early), application->getChildIndex(*mainLayer()));
    EXPECT_GT(application->getChildIndex(*late), application->getChildIndex(*mainLayer()));
}

TEST_F(VlSystemManagerTest, ASecondRootTakesTheLayersIntoANewMainLayer)
{
    manager().setRoot(stageRoot());
    const auto first = std::static_pointer_cast<Container>(mainLayer()->shared_from_this());
    // The application becomes the root when built, and its arrival on the stage brings the second
    // announcement. The layers move over to it, leaving the first main layer empty.
    const auto application = stage().addChild(make<ui::VlApplication>());

    EXPECT_EQ(announced.size(), 2u);
    EXPECT_NE(mainLayer(), first.get());
    EXPECT_EQ(mainLayer()->parent(), application.get());
    EXPECT_EQ(first->parent(), &stage()) << "the old main layer stays where it was";
    EXPECT_EQ(first->numChildren(), 0);
}

TEST_F(VlSystemManagerTest, OnlyThePopUpLayerTakesThePointerAndOnlyWhereSomethingLies)
{
    const auto below = stage().addChild(make<Container>());
    below->addChild(rect(0, 0, 480, 800));
    manager().setRoot(stageRoot());
    for (Container* layer :
         {&manager().animationLayer(), &manager().toolTipLayer(), &manager().cursorLayer()})
        layer->addChild(rect(0, 0, 480, 800));
    // The three full-size rectangles lie higher than the container called below, yet the pointer
    // passes through them. The target is that container, not the shape inside it.
    EXPECT_EQ(stage().pointerTarget(QPointF(100, 100)).get(), below.get());

    const auto popUp = manager().popupLayer().addChild(make<Container>());
    popUp->addChild(rect(0, 0, 50, 50));
    EXPECT_EQ(stage().pointerTarget(QPointF(20, 20)).get(), popUp.get());
    EXPECT_EQ(stage().pointerTarget(QPointF(100, 100)).get(), below.get());
}

TEST_F(VlSystemManagerTest, ANullRootAndADirectConstructionAreRefused)
{
    // A valid root comes first, so that a refused null can be seen to leave it in place and
    // announce nothing.
    manager().setRoot(stageRoot());
    try {
        manager().setRoot(nullptr);
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("the root object can not be null"));
    }
    EXPECT_EQ(manager().root(), &stage()) << "nothing changed";
    EXPECT_EQ(announced.size(), 1u);

    try {
        VlSystemManager other;
        FAIL() << "made";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("不允许直接实例化该类型"));
    }
}

} // namespace
