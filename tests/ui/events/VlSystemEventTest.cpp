/*
 * Checks the defaults of a VlSystemEvent made from its type alone, and that a clone reached
 * through a cast keeps the stage pointer and both flags.
 */
#include "ui/events/VlSystemEvent.h"

#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>

using ui::VlSystemEvent;

namespace {

// Adds nothing to the headless fixture, which gives the tests a real stage whose address can be
// compared.
class VlSystemEventTest : public HeadlessStageFixture
{
};

TEST_F(VlSystemEventTest, MadeWithATypeOnlyItHasNoStageAndStays)
{
    const VlSystemEvent event(VlSystemEvent::STAGE_INIT);
    EXPECT_EQ(event.type(), QStringLiteral("stage_init"));
    EXPECT_FALSE(event.stage());
    EXPECT_FALSE(event.bubbles());
    EXPECT_FALSE(event.cancelable());
}

TEST_F(VlSystemEventTest, ACopyKeepsTheStageAndTheFlags)
{
    const VlSystemEvent event(VlSystemEvent::STAGE_INIT, &stage(), platform::Bubbles::Yes,
                              platform::Cancelable::Yes);
    const auto copy = event.clone();
    const auto* same = dynamic_cast<const VlSystemEvent*>(copy.get());
    ASSERT_TRUE(same);
    EXPECT_EQ(same->stage(), &stage());
    EXPECT_TRUE(same->bubbles());
    EXPECT_TRUE(same->cancelable());
}

} // namespace
