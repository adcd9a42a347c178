// The web bridge, headless: preparing the shipped page folder; from loading the list page to the
// page's ready message in the real browser engine, next to the engine loading an empty local page in
// the same run; and one batch of 20 rows sent to the page and drawn.
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR).

#include "BenchSupport.h"
#include "app/AppContext.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/web/WebView.h"
#include "webBridge/WebStageView.h"
#include "webBridge/media/Pontivel.h"
#include "webBridge/media/PontivelDisk.h"
#include "webBridge/media/PontivelEvent.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

using platform::Value;
using webBridge::PontivelDisk;
using webBridge::WebStageView;

// The shipped app folder and a private storage of the run's own; false when there is no app folder.
bool useFolders(benchmark::State& state, const QTemporaryDir& storage)
{
    bench::engineApplication();
    const QString assets = assetsFolder();
    if (!QFileInfo(assets + QStringLiteral("/www/planlist.html")).isFile()) {
        state.SkipWithError("no app folder: build the app first or set BRISLOOM_ASSETS");
        return false;
    }
    platform::Folders::setInstallFolder(assets);
    platform::Folders::setStorageFolder(storage.path());
    platform::Folders::setDocumentsFolder(storage.path());
    // The app starts anew in these folders.
    app::AppContext::reset();
    return true;
}

void BM_PreparePageFolder(benchmark::State& state)
{
    const QTemporaryDir storage;
    if (!useFolders(state, storage))
        return;
    platform::HeadlessStage headless;
    PontivelDisk::setDebugMode();
    for (auto _ : state)
        PontivelDisk::initialize(&headless.stage());
    app::AppContext::reset();
}
BENCHMARK(BM_PreparePageFolder)->Unit(benchmark::kMillisecond);

// From the stage addition (the folder prepared, the list page loaded) to "complete" (the page's
// DEVICE_READY).
void BM_LoadToDeviceReady(benchmark::State& state)
{
    const QTemporaryDir storage;
    if (!useFolders(state, storage))
        return;
    platform::HeadlessStage headless;
    for (auto _ : state) {
        auto web = platform::make<WebStageView>(WebStageView::Settings{480, 650, 480, 650, "planlist.html"});
        bool ready = false;
        auto complete = web->on(platform::Event::COMPLETE, [&](platform::Event&) { ready = true; });
        headless.stage().addChild(web);
        if (!bench::spinUntil([&] { return ready; })) {
            state.SkipWithError("the page never reported ready");
            break;
        }
        state.PauseTiming();
        headless.stage().removeChild(*web);
        web.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    app::AppContext::reset();
}
BENCHMARK(BM_LoadToDeviceReady)->Unit(benchmark::kMillisecond);

// The floor: the engine loading an empty local page.
void BM_EmptyLocalPage(benchmark::State& state)
{
    bench::engineApplication();
    const QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("empty.html"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("<!DOCTYPE html><html><head></head><body></body></html>") < 0) {
        state.SkipWithError("cannot write the empty page");
        return;
    }
    file.close();
    for (auto _ : state) {
        const std::unique_ptr<platform::WebView> view = platform::WebView::create();
        bool loaded = false;
        auto complete = view->on(platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
        view->loadUrl(platform::Paths::toFileUrl(page));
        if (!bench::spinUntil([&] { return loaded; })) {
            state.SkipWithError("the empty page never loaded");
            break;
        }
    }
}
BENCHMARK(BM_EmptyLocalPage)->Unit(benchmark::kMillisecond);

Value batchOf20()
{
    Value rows = Value::array();
    for (int uid = 0; uid < 20; ++uid) {
        Value row = Value::object();
        row.set(QStringLiteral("title"), QStringLiteral("工"));
        row.set(QStringLiteral("content"),
                WebStageView::replaceStr(QStringLiteral("周一上午十点产品评审会，带上季度报告")));
        row.set(QStringLiteral("date"), 2024);
        row.set(QStringLiteral("timer"), QStringLiteral("03/05"));
        row.set(QStringLiteral("uid"), uid);
        row.set(QStringLiteral("sizeScale"), 1);
        rows.push(row);
    }
    Value batch = Value::object();
    batch.set(QStringLiteral("arr"), rows);
    batch.set(QStringLiteral("pageId"), 0);
    return batch;
}

// From callWeb to the page having drawn the frame with the rows (two animation frames later).
void BM_BatchOf20SentAndDrawn(benchmark::State& state)
{
    const QTemporaryDir storage;
    if (!useFolders(state, storage))
        return;
    platform::HeadlessStage headless;
    auto web = platform::make<WebStageView>(WebStageView::Settings{480, 650, 480, 650, "planlist.html"});
    bool ready = false;
    auto complete = web->on(platform::Event::COMPLETE, [&](platform::Event&) { ready = true; });
    headless.stage().addChild(web);
    if (!bench::spinUntil([&] { return ready; })) {
        state.SkipWithError("the page never reported ready");
        return;
    }
    platform::WebView& engine = web->view()->view();
    engine.runScript(QStringLiteral("var shown = window.callJSFunction; window.drawn = false;"
                                    "window.callJSFunction = function (batch) { shown(batch);"
                                    "  requestAnimationFrame(function () { requestAnimationFrame(function () "
                                    "{ window.drawn = true; }); }); };"));
    const Value batch = batchOf20();
    for (auto _ : state) {
        // Scripts run in their order: the mark is down before the batch arrives.
        engine.runScript(QStringLiteral("window.drawn = false;"));
        web->callWeb(WebStageView::CALL_JS_FUNCTION, batch);
        bool drawn = false;
        if (!bench::spinUntil([&] {
                std::optional<QVariant> answer;
                engine.runScript(
                    QStringLiteral("window.drawn && document.querySelectorAll('.row').length === 20"),
                    [&](const QVariant& value) { answer = value; });
                bench::spinUntil([&] { return answer.has_value(); });
                drawn = answer && answer->toBool();
                return drawn;
            })) {
            state.SkipWithError("the batch was never drawn");
            break;
        }
    }
    headless.stage().removeChild(*web);
    app::AppContext::reset();
}
BENCHMARK(BM_BatchOf20SentAndDrawn)->Unit(benchmark::kMillisecond);

} // namespace
