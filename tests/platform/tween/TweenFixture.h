#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tweentest {

// A numeric model that is no display object, counting the writes of its setters.
class Meter
{
public:
    double progress() const { return m_progress; }
    void setProgress(double progress)
    {
        m_progress = progress;
        ++writes;
    }
    double level() const { return m_level; }
    void setLevel(double level)
    {
        m_level = level;
        ++writes;
    }

    int writes = 0;

private:
    double m_progress = 0;
    double m_level = 0;
};

inline platform::TweenProperty<Meter> progress()
{
    return {&Meter::progress, &Meter::setProgress};
}

inline platform::TweenProperty<Meter> level()
{
    return {&Meter::level, &Meter::setLevel};
}

struct Sample
{
    double time = 0;
    double value = 0;
};

// Virtual clock; steps due at a start or an end may come a hair early (see Tween.cpp), so times are
// compared to 1e-5 ms. At teardown no tween may be left, nor a scheduled step of the driver, nor a display
// object that a tween kept.
class TweenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::Clock::useVirtual();
        m_start = platform::Clock::now();
        m_liveObjects = platform::DisplayObject::liveCount();
    }

    void TearDown() override
    {
        EXPECT_FALSE(platform::Tween::active()) << "the tween driver is still scheduled";
        platform::Clock::useReal();
        EXPECT_EQ(platform::DisplayObject::liveCount(), m_liveObjects) << "display objects outlived the test";
    }

    // Milliseconds since the test began.
    double elapsed() const { return platform::Clock::now() - m_start; }

    // A 50 x 20 rectangle, so that width and height can be set.
    static std::shared_ptr<platform::Shape> shape()
    {
        auto made = platform::make<platform::Shape>();
        made->graphics().beginFill(0x417A6B);
        made->graphics().drawRect(0, 0, 50, 20);
        made->graphics().endFill();
        return made;
    }

private:
    double m_start = 0;
    int m_liveObjects = 0;
};

} // namespace tweentest
