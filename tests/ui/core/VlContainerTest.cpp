/*
 * Checks that a newly made container, without a stage or a frame, already holds its content pane
 * as a child and that both care for child layouts.
 */
#include "ui/core/VlContainer.h"

#include "support/HeadlessStageFixture.h"

#include <gtest/gtest.h>

namespace {

class VlContainerTest : public HeadlessStageFixture
{
};

TEST_F(VlContainerTest, AContainerKeepsItsPaneAsAChildAndCaresForChildLayouts)
{
    const auto container = platform::make<ui::VlContainer>();
    ASSERT_TRUE(container->contentPane());
    EXPECT_TRUE(container->hasChild(container->contentPane().get()));
    EXPECT_TRUE(container->concernChildLayout());
    EXPECT_TRUE(container->contentPane()->concernChildLayout());
}

} // namespace
