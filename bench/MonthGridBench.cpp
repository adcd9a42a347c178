#include "CalendarScreen.h"
#include "app/data/GlobalSet.h"
#include "calendar/calendar/Grids.h"
#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <memory>

using platform::DirtyFlag;

namespace {

// The shipped calendar style sheet and a phone screen of the given width (height 16:9 of it), as the
// app sets them up before its first grid.
struct Calendar
{
    explicit Calendar(int screenWidth)
    {
        const int screenHeight = screenWidth * 16 / 9;
        setUpCalendarScreen(screenWidth, screenHeight);
        stage = platform::make<platform::Stage>();
        stage->setSize(screenWidth, screenHeight);
        renderer.render(*stage);
    }

    std::shared_ptr<calendar::Grids> addGrid()
    {
        auto grid = platform::make<calendar::Grids>(platform::Date(2026, 9, 14));
        grid->setY(app::GlobalSet::getInstance().canvasY);
        stage->addChild(grid);
        return grid;
    }

    std::shared_ptr<platform::Stage> stage;
    platform::Renderer renderer;
};

// A new month: the grid with its 42 cells and their labels made, laid out and drawn the first time.
void BM_BuildAndFirstDraw(benchmark::State& state)
{
    Calendar calendar(int(state.range(0)));
    for (auto _ : state) {
        auto grid = calendar.addGrid();
        benchmark::DoNotOptimize(calendar.renderer.render(*calendar.stage));
        // Taking the month away again, down to what the renderer kept of it, is no part of showing it.
        state.PauseTiming();
        calendar.stage->removeChild(*grid);
        grid.reset();
        calendar.renderer.render(*calendar.stage);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndFirstDraw)->Arg(480)->Arg(1080)->Unit(benchmark::kMicrosecond);

// The same stage painted again whole, with nothing rebuilt: what the first draw is measured against.
void BM_FullRedraw(benchmark::State& state)
{
    Calendar calendar(int(state.range(0)));
    const auto grid = calendar.addGrid();
    calendar.renderer.render(*calendar.stage);
    for (auto _ : state) {
        calendar.stage->markDirty(DirtyFlag::Appearance);
        benchmark::DoNotOptimize(calendar.renderer.render(*calendar.stage));
    }
}
BENCHMARK(BM_FullRedraw)->Arg(480)->Arg(1080)->Unit(benchmark::kMicrosecond);

// The part of the first one that the pool does off the stage: cells made, dated, labelled and laid out.
void BM_BuildOffStage(benchmark::State& state)
{
    Calendar calendar(int(state.range(0)));
    for (auto _ : state) {
        auto grid = platform::make<calendar::Grids>(platform::Date(2026, 9, 14));
        benchmark::DoNotOptimize(grid.get());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildOffStage)->Arg(480)->Unit(benchmark::kMicrosecond);

} // namespace
