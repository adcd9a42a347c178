/*
 * Follows the recorded screen size while the layer it depends on moves from detached to attached,
 * is swapped for another and is finally cleared. The single test is one sequence: each expected
 * size is what the preceding resize left behind.
 */
#include "phone/data/PhoneInfo.h"

#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>

using phone::PhoneInfo;

namespace {

class PhoneInfoTest : public HeadlessStageFixture
{
protected:
    // The size and the layer sit in one shared PhoneInfo, so both ends of a test reset it.
    void SetUp() override { resetApp(); }
    void TearDown() override { resetApp(); }

    static PhoneInfo& info() { return PhoneInfo::getInstance(); }
    static QSize size() { return QSize(int(info().scrWidth), int(info().scrHeight)); }
};

TEST_F(PhoneInfoTest, TheScreenSizeFollowsTheStageOnceTheScreenLayerIsOnIt)
{
    EXPECT_EQ(size(), QSize(720, 1080)) << "before the stage mediator has run";
    EXPECT_EQ(info().currentStage(), nullptr);

    const auto layer = platform::make<platform::Container>();
    info().setCurrentStage(layer);
    EXPECT_EQ(info().currentStage(), layer);
    stage().setSize(500, 900);
    EXPECT_EQ(size(), QSize(720, 1080)) << "not on the stage yet";

    // Inside a container that reaches the stage later.
    const auto root = platform::make<platform::Container>();
    root->addChild(layer);
    stage().addChild(root);
    // Resized after the attachment, so what is pinned is following a resize, not copying the 500 x
    // 900 already set.
    stage().setSize(600, 1000);
    EXPECT_EQ(size(), QSize(600, 1000));

    // A layer set in its place takes over; one already on the stage follows at once.
    const auto next = stage().addChild(platform::make<platform::Container>());
    info().setCurrentStage(next);
    stage().setSize(480, 800);
    EXPECT_EQ(size(), QSize(480, 800));
    info().setCurrentStage(nullptr);
    // Differs from 480 x 800 in both directions, so a link left to `next`, still on the stage,
    // would show.
    stage().setSize(720, 1280);
    EXPECT_EQ(size(), QSize(480, 800)) << "without a layer nothing follows the stage";
    stage().removeChildren();
}

} // namespace
