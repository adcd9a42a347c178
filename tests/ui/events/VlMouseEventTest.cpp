/*
 * Checks the values a VlMouseEvent starts with when only its type is given, and that clone()
 * carries over the values passed to the full constructor.
 */
#include "ui/events/VlMouseEvent.h"

#include "platform/display/Shape.h"

#include <cmath>
#include <gtest/gtest.h>

using platform::Bubbles;
using platform::Cancelable;
using ui::VlMouseEvent;

namespace {

TEST(VlMouseEventTest, MadeWithATypeOnlyItBubblesWithoutAPosition)
{
    const VlMouseEvent event(VlMouseEvent::CLICK_OUTSIDE);
    EXPECT_EQ(event.type(), QStringLiteral("clickOutside"));
    EXPECT_TRUE(event.bubbles());
    EXPECT_FALSE(event.cancelable());
    // NaN marks a position that was not given, since 0 is a real coordinate. It does not equal
    // itself, so EXPECT_EQ could not test for it.
    EXPECT_TRUE(std::isnan(event.localX()));
    EXPECT_TRUE(std::isnan(event.localY()));
    EXPECT_EQ(event.delta(), 0);
    EXPECT_FALSE(event.relatedObject());
    EXPECT_FALSE(event.ctrlKey() || event.altKey() || event.shiftKey() || event.buttonDown());
}

TEST(VlMouseEventTest, ACopyKeepsEveryField)
{
    const auto related = platform::make<platform::Shape>();
    // Bubbling and cancelling are the reverse of the defaults, so a copy that fell back on them
    // would fail. altKey alone is false among the flags, which shows up a swap with its
    // neighbours.
    const VlMouseEvent event(VlMouseEvent::MOUSE_DOWN_OUTSIDE, Bubbles::No, Cancelable::Yes, 12, 34, related,
                             true, false, true, true, 3);
    const auto copy = event.clone();
    const auto* same = dynamic_cast<const VlMouseEvent*>(copy.get());
    ASSERT_TRUE(same);
    EXPECT_EQ(same->type(), QStringLiteral("mouseDownOutside"));
    EXPECT_FALSE(same->bubbles());
    EXPECT_TRUE(same->cancelable());
    EXPECT_EQ(same->localPosition(), QPointF(12, 34));
    EXPECT_EQ(same->relatedObject(), related.get());
    EXPECT_TRUE(same->ctrlKey());
    EXPECT_FALSE(same->altKey());
    EXPECT_TRUE(same->shiftKey());
    EXPECT_TRUE(same->buttonDown());
    EXPECT_EQ(same->delta(), 3);
}

} // namespace
