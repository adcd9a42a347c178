/*
 * Checks that SetParamMore gathers repeated reSet() calls into one delayed callback. The fixture
 * switches to virtual time and stores its starting value; at() then moves the clock to a chosen
 * distance from that start, and callbacks that fall due on the way record when they ran. The
 * expected numbers are therefore milliseconds since the start of the test.
 */
#include "_public/_utils/SetParamMore.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::Clock;
using pub::SetParamMore;

namespace {

class SetParamMoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The switch has to come before start is read, since at() and record() compare start with
        // virtual time.
        Clock::useVirtual();
        start = Clock::now();
    }
    void TearDown() override { Clock::useReal(); }

    // Moves the clock to ms after the start of the test.
    void at(double ms) { Clock::advance(start + ms - Clock::now()); }

    std::function<void()> record()
    {
        return [this] { calls.push_back(Clock::now() - start); };
    }

    double start = 0;
    std::vector<double> calls;
};

TEST_F(SetParamMoreTest, ABurstRunsTheCallbackOnceTheDelayAfterItsLastRequest)
{
    SetParamMore redraw(record(), 250);
    for (double t : {0, 100, 200}) {
        at(t);
        redraw.reSet();
    }
    at(449);
    EXPECT_TRUE(calls.empty());
    at(1000);
    EXPECT_EQ(calls, std::vector<double>{450});
}

TEST_F(SetParamMoreTest, RequestsFartherApartThanTheDelayRunEachTime)
{
    // Without a second argument the delay is 10 ms: the request at 0 runs at 10, while those at 30
    // and 35 merge into one run at 45.
    SetParamMore redraw(record());
    redraw.reSet();
    at(30);
    redraw.reSet();
    at(35);
    redraw.reSet();
    at(100);
    EXPECT_EQ(calls, (std::vector<double>{10, 45}));
}

TEST_F(SetParamMoreTest, ANewDelayWaitsForTheNextTimer)
{
    SetParamMore redraw(record(), 100);
    redraw.reSet();
    redraw.setDelay(300);
    at(50);
    redraw.reSet(); // still the pending timer's 100 ms
    at(1000);
    redraw.reSet(); // a new timer with 300 ms
    at(2000);
    EXPECT_EQ(calls, (std::vector<double>{150, 1300}));
}

TEST_F(SetParamMoreTest, ARequestFromTheCallbackStartsANewCycle)
{
    std::unique_ptr<SetParamMore> redraw;
    // The lambda takes redraw by reference because the pointer is still empty when the lambda is
    // made.
    redraw = std::make_unique<SetParamMore>(
        [this, &redraw] {
            calls.push_back(Clock::now() - start);
            if (calls.size() < 3)
                redraw->reSet();
        },
        20);
    redraw->reSet();
    at(500);
    EXPECT_EQ(calls, (std::vector<double>{20, 40, 60}));
}

TEST_F(SetParamMoreTest, APendingRunEndsWithItsOwner)
{
    auto redraw = std::make_unique<SetParamMore>(record(), 50);
    redraw->reSet();
    redraw.reset();
    at(500);
    EXPECT_TRUE(calls.empty());

    // A callback that drops its own timer object finishes cleanly.
    redraw = std::make_unique<SetParamMore>(
        [this, &redraw] {
            // The next line still reads the captured this, so the running callback has to outlive
            // the object destroyed here.
            redraw.reset();
            calls.push_back(0);
        },
        10);
    redraw->reSet();
    at(600);
    EXPECT_EQ(calls, std::vector<double>{0});
    EXPECT_EQ(redraw, nullptr);
}

} // namespace
