// Start-up time, headless: from making the document class to "skinLoadEnd" with the shipped app
// folder, next to what an empty Qt application takes to open one window.
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR).

#include "BenchApp.h"
#include "AssetsFolder.h"

#include "app/ApplicationFacade.h"
#include "app/BrisloomP.h"
#include "app/model/LoadSkinProxy.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

app::LoadSkinProxy::State chainState()
{
    const auto proxy = std::dynamic_pointer_cast<app::LoadSkinProxy>(
        app::ApplicationFacade::getInstance().retrieveProxy(app::LoadSkinProxy::NAME));
    return proxy ? proxy->state() : app::LoadSkinProxy::State::CalendarStyleSheet;
}

void BM_DocumentClassToSkinLoadEnd(benchmark::State& state)
{
    bench::application();
    const QString assets = assetsFolder();
    if (!QFileInfo(assets + QStringLiteral("/face/default/skin.xml")).isFile()) {
        state.SkipWithError("no app folder: build the app first or set BRISLOOM_ASSETS");
        return;
    }
    platform::Folders::setInstallFolder(assets);
    // The splash's delay and the loaders' time-outs stay out of the measure.
    platform::Clock::useVirtual();
    for (auto _ : state) {
        auto stage = platform::make<platform::Stage>();
        stage->setSize(480, 800);
        stage->addChild(platform::make<app::BrisloomP>());
        app::LoadSkinProxy::State reached;
        while ((reached = chainState()) != app::LoadSkinProxy::State::Done &&
               reached != app::LoadSkinProxy::State::Failed)
            QCoreApplication::processEvents();
        if (reached == app::LoadSkinProxy::State::Failed) {
            state.SkipWithError("the start-up failed");
            break;
        }
        state.PauseTiming();
        // The document class ends the app context as it goes; the facade is the platform's.
        stage.reset();
        platform::Facade::resetForTests();
        state.ResumeTiming();
    }
    platform::Clock::useReal();
    platform::Folders::setInstallFolder({});
}
BENCHMARK(BM_DocumentClassToSkinLoadEnd)->Unit(benchmark::kMillisecond);

// The floor: a bare widget shown in the offscreen platform until its window is exposed.
void BM_EmptyQtWindow(benchmark::State& state)
{
    bench::application();
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(480, 800);
        window->show();
        while (!window->windowHandle() || !window->windowHandle()->isExposed())
            QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmptyQtWindow)->Unit(benchmark::kMillisecond);

} // namespace
