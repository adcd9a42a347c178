#include "CalendarScreen.h"
#include "app/ApplicationFacade.h"
#include "app/view/GridMediator.h"
#include "app/view/effect/GridsEffect.h"
#include "calendar/config/Global.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <vector>

using platform::DirtyFlag;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kFrameMs = 1000.0 / 60;

// The painting thread's own time, so that other work on the machine does not count.
double threadMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The home screen's calendar side on a 1080 x 1920 phone, as the app sets it up: the shipped calendar
// style sheet, the grid mediator with today's month and its neighbours pooled, and the month slide.
struct Home
{
    Home()
    {
        setUpCalendarScreen(kWidth, kHeight);
        platform::Clock::useVirtual();
        phone::PhoneInfo::getInstance().scrWidth = kWidth;
        phone::PhoneInfo::getInstance().scrHeight = kHeight;
        calendar::Global& global = calendar::Global::getInstance();
        global.setUseAnimate(false);

        stage = platform::make<platform::Stage>();
        stage->setSize(kWidth, kHeight);
        home = platform::make<platform::Container>();
        stage->addChild(home);
        mediator = std::make_shared<app::GridMediator>(home);
        app::ApplicationFacade::getInstance().registerMediator(mediator);
        effect = std::make_unique<app::GridsEffect>();
        // The pool's idle pre-building of the neighbouring months.
        platform::Clock::advance(5000);
        renderer.render(*stage);
    }
    ~Home()
    {
        effect.reset();
        app::ApplicationFacade::getInstance().removeMediator(app::GridMediator::NAME);
    }

    // One frame: the clock steps, the slide moves, the stage is painted; the painting is timed.
    double frame()
    {
        platform::Clock::advance(kFrameMs);
        const double start = threadMicros();
        benchmark::DoNotOptimize(renderer.render(*stage));
        return threadMicros() - start;
    }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Container> home;
    std::shared_ptr<app::GridMediator> mediator;
    std::unique_ptr<app::GridsEffect> effect;
    platform::Renderer renderer;
};

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The month on show painted again whole, at rest: what a slide's frames are measured against.
double fullRedraw(Home& home, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        home.stage->markDirty(DirtyFlag::Appearance);
        const double start = threadMicros();
        benchmark::DoNotOptimize(home.renderer.render(*home.stage));
        times.push_back(threadMicros() - start);
    }
    return median(times);
}

// Every frame of a month slide, out and in, forth and back between two pooled months. Counters in
// microseconds, and as parts of a full redraw of one month; the warm worst leaves out the first forth
// and back, whose frames also pay for each month's first showing.
void BM_MonthSlideFrames(benchmark::State& state)
{
    Home home;
    const platform::Date october(2026, 9, 1);
    const platform::Date november(2026, 10, 1);
    const double redraw = fullRedraw(home, 30);
    std::vector<double> frames;
    // Where the slides after the first forth and back start: both months have been shown by then and
    // the pictures' memory has been used before.
    std::size_t warm = 0;
    bool forward = true;
    int slides = 0;
    for (auto _ : state) {
        home.effect->start(false, !forward, forward ? november : october);
        while (home.effect->running())
            frames.push_back(home.frame());
        forward = !forward;
        if (++slides == 2)
            warm = frames.size();
    }
    const double worst = *std::max_element(frames.begin(), frames.end());
    const double worstWarm =
        warm < frames.size() ? *std::max_element(frames.begin() + warm, frames.end()) : 0;
    const double middle = median(frames);
    state.counters["frames"] = double(frames.size());
    state.counters["median_us"] = middle;
    state.counters["worst_us"] = worst;
    state.counters["full_redraw_us"] = redraw;
    state.counters["median_per_redraw"] = middle / redraw;
    state.counters["worst_per_redraw"] = worst / redraw;
    state.counters["worst_warm_per_redraw"] = worstWarm / redraw;
}
BENCHMARK(BM_MonthSlideFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
