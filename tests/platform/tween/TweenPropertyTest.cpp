/*
 * Runs tweens on the virtual clock to check what they can move: properties of a display object
 * found by name, and getter and setter pairs of a plain object. Durations are in seconds while the
 * clock advances in milliseconds, so 0.3 ends after 300. The fixture's teardown demands that no
 * tween is active, so each one started must end or be taken over within its test.
 */
#include "TweenFixture.h"
#include "platform/core/Error.h"

#include <functional>
#include <string>

using namespace platform;
using namespace tweentest;

namespace {

class TweenPropertyTest : public TweenFixture
{
};

// In the list of independent properties, end is the value that must stay unchanged.
struct NamedCase
{
    const char* name;
    double end;
    std::function<double(const Shape&)> read;
};

// Each name reaches its own property and leaves the independent ones alone.
TEST_F(TweenPropertyTest, DisplayPropertiesByName)
{
    const std::vector<NamedCase> cases = {
        {"x", 40, &Shape::x},          {"y", -30, &Shape::y},          {"alpha", 0.5, &Shape::alpha},
        {"scaleX", 2, &Shape::scaleX}, {"scaleY", 3, &Shape::scaleY},  {"rotation", 90, &Shape::rotation},
        {"width", 100, &Shape::width}, {"height", 60, &Shape::height},
    };
    // Scales and sizes are left out because they move together: a width of 100 on the 50 wide
    // shape doubles its horizontal scale.
    const std::vector<NamedCase> independent = {{"x", 0, &Shape::x},
                                                {"y", 0, &Shape::y},
                                                {"alpha", 1, &Shape::alpha},
                                                {"rotation", 0, &Shape::rotation}};
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = shape();
        Tween::to(target, 0.3, {{c.name, c.end}});
        Clock::advance(300);
        EXPECT_DOUBLE_EQ(c.read(*target), c.end);
        for (const NamedCase& untouched : independent) {
            if (std::string(untouched.name) != c.name) {
                EXPECT_EQ(untouched.read(*target), untouched.end) << untouched.name;
            }
        }
    }
}

TEST_F(TweenPropertyTest, UnknownNameOrMissingTargetThrows)
{
    // The valid x comes first, yet nothing may start: a tween begun for x before the bad name was
    // met would show in active() below.
    EXPECT_THROW(Tween::to(shape(), 1, {{"x", 1}, {"colour", 1}}), Error);
    EXPECT_THROW(Tween::to(std::shared_ptr<Shape>(), 1, {{"x", 1}}), Error);
    EXPECT_FALSE(Tween::active());
}

// Setters of any object; takeover goes by the setter, so a tween of another setter of the same object
// goes on.
TEST_F(TweenPropertyTest, CustomPropertiesThroughSettersOfAnyObject)
{
    auto meter = std::make_shared<Meter>();
    int progressCompletions = 0;
    int levelCompletions = 0;
    const Tween first =
        Tween::to(meter, 1, {{progress(), 1}}, {.onComplete = [&] { ++progressCompletions; }});
    Tween::to(meter, 1, {{level(), 5}},
              {.ease = QEasingCurve::Linear, .onComplete = [&] { ++levelCompletions; }});
    Clock::advance(500);
    // The default ease is fast at first; a linear one would be near 0.5 by now.
    EXPECT_GT(meter->progress(), 0.9);
    EXPECT_NEAR(meter->level(), 2.5, 5.0 / 60) << "within a frame of halfway";

    // This takes the only property the first tween had, which drops it without its completion, so
    // the count ends at 1.
    Tween::to(meter, 0.2, {{progress(), -1}}, {.onComplete = [&] { ++progressCompletions; }});
    EXPECT_FALSE(first.running());
    Clock::advance(1000);
    EXPECT_EQ(progressCompletions, 1);
    EXPECT_EQ(levelCompletions, 1);
    EXPECT_EQ(meter->progress(), -1);
    EXPECT_EQ(meter->level(), 5);
}

} // namespace
