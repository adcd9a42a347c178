/*
 * Checks when a component rebuilds itself. Changes on a sprite mark it as pending, and update()
 * runs with the next frame while the sprite is on the stage, so several changes cost one update.
 * The tests change a counting subclass, advance the headless stage with frames() and compare the
 * number of updates and the size that the last one saw.
 */
#include "_public/_ui/ComponentSprite.h"

#include "platform/display/Shape.h"
#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>

using platform::Event;
using pub::ComponentSprite;

namespace {

class CountingSprite : public ComponentSprite
{
public:
    // Read together with built: the count shows how often update() ran, the size shows that it ran
    // after the last change and not between two.
    int updates = 0;
    // The size update() saw last.
    QSizeF built;

    using ComponentSprite::invalidate;

protected:
    void update() override
    {
        ++updates;
        built = QSizeF(_width, _height);
    }
};

class ComponentSpriteTest : public HeadlessStageFixture
{
protected:
    std::shared_ptr<CountingSprite> placed()
    {
        auto sprite = platform::make<CountingSprite>();
        stage().addChild(sprite);
        return sprite;
    }
};

TEST_F(ComponentSpriteTest, UpdatesOnceAtTheFirstRenderAfterItWasMade)
{
    auto sprite = placed();
    sprite->setWidth(120);
    EXPECT_EQ(sprite->updates, 0) << "the owner sets it up first";
    frames(1);
    EXPECT_EQ(sprite->updates, 1);
    EXPECT_EQ(sprite->built, QSizeF(120, 0));
    frames(3);
    EXPECT_EQ(sprite->updates, 1) << "nothing changed";
}

TEST_F(ComponentSpriteTest, ChangesOfOneFrameGiveOneUpdateAndEveryResize)
{
    auto sprite = placed();
    frames(1);
    int resizes = 0;
    sprite->on(Event::RESIZE, [&](Event&) { ++resizes; });
    sprite->setWidth(300);
    sprite->setHeight(80);
    sprite->invalidate();
    EXPECT_EQ(resizes, 2) << "each write sends its own at once";
    frames(1);
    // The first frame gave update 1; the two size writes and the explicit invalidate() share
    // update 2.
    EXPECT_EQ(sprite->updates, 2);
    EXPECT_EQ(sprite->built, QSizeF(300, 80));

    // The stored size, neither the children's nor a scale.
    auto big = sprite->addChild(platform::make<platform::Shape>());
    big->graphics().beginFill(0);
    big->graphics().drawRect(0, 0, 500, 500);
    EXPECT_EQ(sprite->width(), 300);
    EXPECT_EQ(sprite->height(), 80);
    EXPECT_EQ(sprite->scaleX(), 1);
    // The 500 wide child counts for the bounds, while width() stays at the 300 that was set.
    EXPECT_EQ(sprite->getBounds(nullptr).width(), 500);
}

TEST_F(ComponentSpriteTest, OffTheStageItWaitsUntilAdded)
{
    auto sprite = platform::make<CountingSprite>();
    sprite->setWidth(50);
    frames(2);
    EXPECT_EQ(sprite->updates, 0);
    auto holder = stage().addChild(platform::make<platform::Container>());
    holder->addChild(sprite);
    frames(1);
    EXPECT_EQ(sprite->updates, 1);

    // Taken off with a change pending, and back.
    holder->removeChild(*sprite);
    // A change made off the stage stays pending: the frame below leaves the count at 1, and the
    // first frame after the return brings it to 2.
    sprite->setHeight(20);
    frames(1);
    EXPECT_EQ(sprite->updates, 1);
    stage().addChild(sprite);
    frames(1);
    EXPECT_EQ(sprite->updates, 2);
    EXPECT_EQ(sprite->built, QSizeF(50, 20));
}

TEST_F(ComponentSpriteTest, InvalidateNowRunsAtOnceInsteadOfLater)
{
    auto sprite = placed();
    sprite->setWidth(10);
    sprite->invalidateNow();
    EXPECT_EQ(sprite->updates, 1);
    EXPECT_EQ(sprite->built, QSizeF(10, 0));
    // Without dropping the update that setWidth() had scheduled, these frames would raise the
    // count to 2.
    frames(2);
    EXPECT_EQ(sprite->updates, 1) << "the scheduled one was dropped";
}

TEST_F(ComponentSpriteTest, EnabledSwitchesPointerInputOnce)
{
    auto sprite = placed();
    frames(1);
    EXPECT_TRUE(sprite->enabled());
    sprite->setEnabled(false);
    sprite->setEnabled(false);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(sprite->mouseEnabled());
    EXPECT_FALSE(sprite->mouseChildren());
    frames(1);
    // One update from the first frame and one for the switch to disabled, although it was set
    // twice.
    EXPECT_EQ(sprite->updates, 2);

    sprite->setEnabled(true);
    EXPECT_TRUE(sprite->mouseEnabled());
    EXPECT_TRUE(sprite->mouseChildren());
}

} // namespace
