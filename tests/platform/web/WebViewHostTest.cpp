/*
 * Checks which widget WebViewHost::of names for a stage: the window showing it, the widget of a
 * headless stage, or null when there is neither. One stage goes through all of these in turn.
 */
#include "platform/web/WebViewHost.h"

#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/host/StageHost.h"
#include "platform/testing/HeadlessStage.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using platform::HeadlessStage;
using platform::Stage;
using platform::StageHost;
using platform::WebViewHost;

TEST(WebViewHostTest, AStageIsShownByItsWindowOrByTheHeadlessStageForAsLongAsTheyLive)
{
    const auto stage = platform::make<Stage>();
    EXPECT_EQ(WebViewHost::of(*stage), nullptr);
    {
        StageHost window(stage);
        EXPECT_EQ(WebViewHost::of(*stage), &window);
    }
    EXPECT_EQ(WebViewHost::of(*stage), nullptr);

    // Held in an optional so that reset() can end it at a chosen point while the stage lives on.
    std::optional<HeadlessStage> headless(std::in_place, stage, QSize(320, 600));
    QWidget* const widget = WebViewHost::of(*stage);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->size(), QSize(320, 600));
    EXPECT_TRUE(widget->isVisible()) << "a web view in a hidden widget draws nothing";
    EXPECT_TRUE(widget->testAttribute(Qt::WA_DontShowOnScreen));
    headless.reset();
    EXPECT_EQ(WebViewHost::of(*stage), nullptr);
}
