#include "CalendarScreen.h"
#include "app/ApplicationFacade.h"
#include "app/view/GridMediator.h"
#include "app/view/effect/GridsEffect.h"
#include "calendar/calendar/Grids.h"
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
#include <utility>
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

// The slowest frame of a slide with each frame at its median over the slides: what a busy machine upsets
// less than the single worst frame.
double worstAtMedian(const std::vector<std::vector<double>>& slides)
{
    double worst = 0;
    for (std::size_t i = 0; !slides.empty() && i < slides.front().size(); ++i) {
        std::vector<double> atFrame;
        for (const auto& slide : slides) {
            if (i < slide.size())
                atFrame.push_back(slide[i]);
        }
        worst = std::max(worst, median(atFrame));
    }
    return worst;
}

// A month painted again whole, at rest, drawn cell by cell as without the picture it stands on: what a
// slide's frames are measured against. It stands on a stage of its own, painted by a renderer of its
// own, so that the app's renderer keeps only what the app makes it keep. Measured before each slide
// too, since the machine's speed moves during a run.
class FullRedraw
{
public:
    // The month and its grid's top as on the home screen.
    FullRedraw(const platform::Date& month, double y)
    {
        stage = platform::make<platform::Stage>();
        stage->setSize(kWidth, kHeight);
        grids = platform::make<calendar::Grids>(month);
        grids->setY(y);
        stage->addChild(grids);
        renderer.render(*stage);
    }

    void measure(int repeats)
    {
        for (int i = 0; i < repeats; ++i) {
            stage->markDirty(DirtyFlag::Appearance);
            const double start = threadMicros();
            benchmark::DoNotOptimize(renderer.render(*stage));
            times.push_back(threadMicros() - start);
        }
    }
    double typical() const { return median(times); }

private:
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<calendar::Grids> grids;
    platform::Renderer renderer;
    std::vector<double> times;
};

// The counters both runs give, the frames' as parts of a full redraw.
void report(benchmark::State& state, std::size_t frames, double redraw, double median, double worst,
            double worstTypical)
{
    state.counters["frames"] = double(frames);
    state.counters["full_redraw_us"] = redraw;
    state.counters["median_per_redraw"] = median / redraw;
    state.counters["worst_per_redraw"] = worst / redraw;
    state.counters["worst_typical_per_redraw"] = worstTypical / redraw;
}

// Every frame of a month slide, out and in, forth and back between two pooled months. Counters in
// microseconds, and as parts of a full redraw of one month; the warm worst leaves out the first forth
// and back, whose frames also pay for each month's first showing; the typical worst is taken over the
// warm slides.
void BM_MonthSlideFrames(benchmark::State& state)
{
    Home home;
    const platform::Date october(2026, 9, 1);
    const platform::Date november(2026, 10, 1);
    FullRedraw redraw(october, home.mediator->grids()->y());
    redraw.measure(10);
    home.renderer.render(*home.stage);
    std::vector<double> frames;
    // Each warm slide's frames, in order.
    std::vector<std::vector<double>> warmSlides;
    // Where the slides after the first forth and back start: both months have been shown by then and
    // the pictures' memory has been used before.
    std::size_t warm = 0;
    bool forward = true;
    int slides = 0;
    for (auto _ : state) {
        redraw.measure(3);
        home.effect->start(false, !forward, forward ? november : october);
        std::vector<double> slide;
        while (home.effect->running())
            slide.push_back(home.frame());
        frames.insert(frames.end(), slide.begin(), slide.end());
        if (slides >= 2)
            warmSlides.push_back(std::move(slide));
        forward = !forward;
        if (++slides == 2)
            warm = frames.size();
    }
    const double worst = *std::max_element(frames.begin(), frames.end());
    const double worstWarm =
        warm < frames.size() ? *std::max_element(frames.begin() + warm, frames.end()) : 0;
    const double middle = median(frames);
    const double worstTypical = worstAtMedian(warmSlides);
    report(state, frames.size(), redraw.typical(), middle, worst, worstTypical);
    state.counters["median_us"] = middle;
    state.counters["worst_us"] = worst;
    state.counters["worst_warm_per_redraw"] = worstWarm / redraw.typical();
}
BENCHMARK(BM_MonthSlideFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

// Paging on through months never shown before, as a user leafs through the year ahead: every slide
// makes the new month's first picture and its titles' first glows. After a forth and back that uses
// the pictures' memory once. Counters as above; the typical worst over these slides.
void BM_MonthSlideToNewMonths(benchmark::State& state)
{
    Home home;
    platform::Date month = home.mediator->grids()->selectDate();
    FullRedraw redraw(month, home.mediator->grids()->y());
    redraw.measure(10);
    home.renderer.render(*home.stage);
    platform::Date before = month;
    before.setMonth(month.month() - 1, 1);
    for (const auto& [date, back] : {std::pair(before, true), std::pair(month, false)}) {
        home.effect->start(false, back, date);
        while (home.effect->running())
            home.frame();
    }
    std::vector<double> frames;
    std::vector<std::vector<double>> slides;
    for (auto _ : state) {
        redraw.measure(3);
        month.setMonth(month.month() + 1, 1);
        home.effect->start(false, false, month);
        std::vector<double> slide;
        while (home.effect->running())
            slide.push_back(home.frame());
        frames.insert(frames.end(), slide.begin(), slide.end());
        slides.push_back(std::move(slide));
    }
    const double worstTypical = worstAtMedian(slides);
    const double worst = *std::max_element(frames.begin(), frames.end());
    report(state, frames.size(), redraw.typical(), median(frames), worst, worstTypical);
}
BENCHMARK(BM_MonthSlideToNewMonths)->Unit(benchmark::kMillisecond)->Iterations(12);

} // namespace
