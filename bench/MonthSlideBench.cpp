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
#include <memory>
#include <utility>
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
// own, so that the app's renderer keeps only what the app makes it keep. The machine's speed moves
// within a run, by half and more: it is measured next to each slide, and each frame is set against the
// redraw measured next to it.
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

    // The median of this many redraws now.
    double measure(int repeats)
    {
        std::vector<double> now;
        for (int i = 0; i < repeats; ++i) {
            stage->markDirty(DirtyFlag::Appearance);
            const double start = threadMicros();
            benchmark::DoNotOptimize(renderer.render(*stage));
            now.push_back(threadMicros() - start);
        }
        all.insert(all.end(), now.begin(), now.end());
        return median(now);
    }
    // Over the whole run.
    double typical() const { return median(all); }

private:
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<calendar::Grids> grids;
    platform::Renderer renderer;
    std::vector<double> all;
};

constexpr int kRedrawsPerSlide = 5;

// One slide's frames, each timed and as a part of the full redraw measured just before the slide.
struct Slide
{
    std::vector<double> micros;
    std::vector<double> perRedraw;
};

Slide slide(Home& home, FullRedraw& redraw, bool back, const platform::Date& month)
{
    const double reference = redraw.measure(kRedrawsPerSlide);
    // The redraws above pushed the home screen's pictures out of the processor's caches. Untimed, the
    // stage is painted again from them, as the app paints the frame of the tap that starts a slide.
    home.stage->markDirty(DirtyFlag::Appearance);
    home.renderer.render(*home.stage);
    home.effect->start(false, back, month);
    Slide slide;
    while (home.effect->running()) {
        slide.micros.push_back(home.frame());
        slide.perRedraw.push_back(slide.micros.back() / reference);
    }
    return slide;
}

// The counters both runs give over their slides' frames as parts of a full redraw; the typical worst
// over the slides from the first counted on.
void report(benchmark::State& state, const std::vector<Slide>& slides, std::size_t firstTypical,
            const FullRedraw& redraw)
{
    std::vector<double> ratios;
    std::vector<std::vector<double>> typical;
    for (std::size_t i = 0; i < slides.size(); ++i) {
        ratios.insert(ratios.end(), slides[i].perRedraw.begin(), slides[i].perRedraw.end());
        if (i >= firstTypical)
            typical.push_back(slides[i].perRedraw);
    }
    state.counters["frames"] = double(ratios.size());
    state.counters["full_redraw_us"] = redraw.typical();
    state.counters["median_per_redraw"] = median(ratios);
    state.counters["worst_per_redraw"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["worst_typical_per_redraw"] = worstAtMedian(typical);
}

// Every frame of a month slide, out and in, forth and back between two pooled months. Counters as
// parts of a full redraw, and in microseconds; the warm worst leaves out the first forth and back,
// whose frames also pay for each month's first showing, and the typical worst is taken over the warm
// slides.
void BM_MonthSlideFrames(benchmark::State& state)
{
    Home home;
    const platform::Date october(2026, 9, 1);
    const platform::Date november(2026, 10, 1);
    FullRedraw redraw(october, home.mediator->grids()->y());
    redraw.measure(kRedrawsPerSlide);
    home.renderer.render(*home.stage);
    std::vector<Slide> slides;
    bool forward = true;
    for (auto _ : state) {
        slides.push_back(slide(home, redraw, !forward, forward ? november : october));
        forward = !forward;
    }
    // Both months have been shown after the first forth and back, and the pictures' memory used.
    constexpr std::size_t warm = 2;
    report(state, slides, warm, redraw);
    std::vector<double> micros;
    double worstWarm = 0;
    for (std::size_t i = 0; i < slides.size(); ++i) {
        micros.insert(micros.end(), slides[i].micros.begin(), slides[i].micros.end());
        if (i >= warm)
            worstWarm = std::max(worstWarm,
                                 *std::max_element(slides[i].perRedraw.begin(), slides[i].perRedraw.end()));
    }
    state.counters["median_us"] = median(micros);
    state.counters["worst_us"] = *std::max_element(micros.begin(), micros.end());
    state.counters["worst_warm_per_redraw"] = worstWarm;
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
    home.renderer.render(*home.stage);
    platform::Date before = month;
    before.setMonth(month.month() - 1, 1);
    slide(home, redraw, true, before);
    slide(home, redraw, false, month);
    std::vector<Slide> slides;
    for (auto _ : state) {
        month.setMonth(month.month() + 1, 1);
        slides.push_back(slide(home, redraw, false, month));
    }
    report(state, slides, 0, redraw);
}
BENCHMARK(BM_MonthSlideToNewMonths)->Unit(benchmark::kMillisecond)->Iterations(12);

} // namespace
