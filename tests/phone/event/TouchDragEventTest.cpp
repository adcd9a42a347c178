/*
 * Clones a drag event and checks that the copy still casts to its class, with its type kept and
 * both flags false.
 */
#include "phone/event/TouchDragEvent.h"

#include <gtest/gtest.h>

using phone::TouchDragEvent;

TEST(TouchDragEventTest, ACopyKeepsItsClass)
{
    const TouchDragEvent event(TouchDragEvent::TOUCH_REVISE_END);
    const auto copy = event.clone();
    EXPECT_NE(dynamic_cast<TouchDragEvent*>(copy.get()), nullptr);
    EXPECT_EQ(copy->type(), QStringLiteral("touchReviseEnd"));
    EXPECT_FALSE(copy->bubbles());
    EXPECT_FALSE(copy->cancelable());
}
