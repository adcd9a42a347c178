// One frame of a wheel of the date-time picker spinning under the finger, against the renderer's full
// redraw of the same stage, and the frames an idle stage asks for once a fling has settled.
//
// The stage: a 480 x 800 page under the picker's window card, with the five one-row wheels (year,
// month, day, hour, minute) of the shipped skins stacked in a column, their step buttons and units.
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR).

#include "BenchApp.h"
#include "BenchSupport.h"
#include "phone/ui/PhDataPicker.h"
#include "phone/ui/PhNumSel.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegion>
#include <benchmark/benchmark.h>
#include <memory>

using namespace platform;

namespace {

constexpr double screenWidth = 480;
constexpr double screenHeight = 800;
constexpr double wheelWidth = 200;
constexpr double wheelPitch = 90;

struct PickerPage
{
    PickerPage()
    {
        stage = make<Stage>();
        stage->setSize(screenWidth, screenHeight);
        stage->graphics().beginFill(0xF7F5F0);
        stage->graphics().drawRect(0, 0, screenWidth, screenHeight);
        stage->graphics().endFill();
        auto card = stage->addChild(make<Container>());
        card->graphics().beginFill(0xFFFFFF);
        card->graphics().drawRoundRect(10, 80, screenWidth - 20, 640, 16, 16);
        card->graphics().endFill();
        picker = make<phone::PhDataPicker>(1, phone::PhDataPicker::Config{true, true, true, true, true}, true,
                                           unsigned(wheelWidth));
        picker->setDate(Date(2025, 2, 5, 9, 5));
        picker->setX((screenWidth - wheelWidth) / 2);
        picker->setY(180);
        stage->addChild(picker);
        stage->frame();
        const std::shared_ptr<phone::PhNumSel> wheels[] = {
            picker->yearList, picker->monthList, picker->dateList, picker->hourList, picker->minutesList};
        for (int i = 0; i < 5; ++i) {
            wheels[i]->setX(0);
            wheels[i]->setY(i * wheelPitch);
        }
        renderer.render(*stage);
    }

    // A press in the middle of the day wheel and the first move.
    QPointF grab()
    {
        const auto& wheel = picker->dateList->selector();
        const QPointF at = wheel.localToGlobal(QPointF(wheel.width() / 2, wheel.height() / 2));
        stage->pointerDown(at);
        stage->pointerMove(at + QPointF(0, -1));
        stage->frame();
        renderer.render(*stage);
        return at + QPointF(0, -1);
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<phone::PhDataPicker> picker;
    Renderer renderer;
};

// The page's skins, or a benchmark skipped.
std::unique_ptr<bench::ShippedSkins> skinsFor(benchmark::State& state)
{
    bench::application();
    auto skins = std::make_unique<bench::ShippedSkins>();
    if (skins->ok())
        return skins;
    state.SkipWithError("no app folder: build the app first or set BRISLOOM_ASSETS");
    return nullptr;
}

// Each frame the finger has moved 6 px, up and down in turn so that the wheel stays near its rows.
void BM_SpinFrame(benchmark::State& state)
{
    const auto skins = skinsFor(state);
    if (!skins)
        return;
    PickerPage page;
    QPointF at = page.grab();
    int step = 0;
    QRegion repainted;
    for (auto _ : state) {
        at.ry() += (step++ / 20) % 2 ? 6 : -6;
        page.stage->pointerMove(at);
        page.stage->frame();
        repainted = page.renderer.render(*page.stage);
        benchmark::DoNotOptimize(repainted);
    }
    // The share of the stage that the last frame repainted.
    double area = 0;
    for (const QRect& rect : repainted)
        area += double(rect.width()) * rect.height();
    state.counters["repainted"] = area / (screenWidth * screenHeight);
}
BENCHMARK(BM_SpinFrame)->Unit(benchmark::kMicrosecond);

// The same stage with everything repainted (a stage-level change), the caches kept.
void BM_FullRedraw(benchmark::State& state)
{
    const auto skins = skinsFor(state);
    if (!skins)
        return;
    PickerPage page;
    page.grab();
    for (auto _ : state) {
        page.stage->markDirty(DirtyFlag::Appearance);
        benchmark::DoNotOptimize(page.renderer.render(*page.stage));
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// After a fling, its glide and the settle onto a row: the host's loop finds nothing to draw.
void BM_IdleAfterSettle(benchmark::State& state)
{
    const auto skins = skinsFor(state);
    if (!skins)
        return;
    Clock::useVirtual();
    {
        PickerPage page;
        const QPointF at = page.grab();
        Clock::advance(50);
        page.stage->pointerMove(at + QPointF(0, -150));
        page.stage->frame();
        page.stage->pointerUp(at + QPointF(0, -150));
        while (Tween::active()) {
            Clock::advance(1000.0 / 60);
            page.stage->frame();
            page.renderer.render(*page.stage);
        }
        page.stage->frame();
        page.renderer.render(*page.stage);
        bench::countIdleFrames(state, *page.stage, page.renderer);
    }
    Clock::useReal();
}
BENCHMARK(BM_IdleAfterSettle)->Unit(benchmark::kMicrosecond);

} // namespace
