#include "app/data/GlobalSet.h"
#include "calendar/calendar/Grids.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "platform/core/Date.h"
#include "platform/core/Event.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/render/Renderer.h"

#include <QCoreApplication>
#include <QGuiApplication>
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
        static int argc = 1;
        static char name[] = "MonthGridBench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
        static const bool sheetLoaded = [] {
            platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
            bool loaded = false;
            calendar::GetCSS& css = calendar::GetCSS::getInstance();
            const platform::ScopedConnection done =
                css.on(platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
            css.setCssPath(QStringLiteral("face/default/dvokaStyle.css"));
            while (!loaded)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            return true;
        }();
        (void)sheetLoaded;
        const int screenHeight = screenWidth * 16 / 9;
        app::GlobalSet& globalSet = app::GlobalSet::getInstance();
        globalSet.sizeScale = 1;
        globalSet.canvasY = 80;
        globalSet.setScale(unsigned(screenWidth));
        calendar::Global& global = calendar::Global::getInstance();
        global.setAreaWid(screenWidth + 40);
        global.areaHei = screenHeight - globalSet.canvasY;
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
        const auto grid = calendar.addGrid();
        benchmark::DoNotOptimize(calendar.renderer.render(*calendar.stage));
        state.PauseTiming();
        calendar.stage->removeChild(*grid);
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
