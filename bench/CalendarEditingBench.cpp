// Editing on the month grid of the started app, headless at 480 x 800, the open note file holding 1,000
// notes over three years. Each figure is set beside a full redraw of the same stage in the same run:
// - from the tap on an empty day to the editor's first drawn frame, before its slide;
// - from the release on "创  建" to the note file written and the grid drawn again with the new bar.
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR).

#include "BenchApp.h"
#include "AssetsFolder.h"
#include "NoteBook.h"

#include "app/ApplicationFacade.h"
#include "app/AppContext.h"
#include "app/BrisloomP.h"
#include "app/data/GlobalFile.h"
#include "app/model/LoadSkinProxy.h"
#include "app/view/GridMediator.h"
#include "app/view/component/edit/EditNote.h"
#include "app/view/component/help/FirstView.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/screen/ScreenManage.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/io/Folders.h"
#include "platform/mvc/Facade.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessStage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using platform::Date;
using platform::Value;

namespace {

// Wednesday 14 October 2026, in the month of the notebook's free days.
const Date kToday(2026, 9, 14, 10, 30);
using bench::kFreeDay;

// The app started on a temp documents folder, its file holding the notes, over a plain home page
// carrying the month grid and its bars, as the tests of the editing flow build it.
class EditingStage
{
public:
    bool ready = false;

    explicit EditingStage(benchmark::State& state)
    {
        const QString assets = assetsFolder();
        if (!QFileInfo(assets + QStringLiteral("/face/default/skin.xml")).isFile()) {
            state.SkipWithError("no app folder: build the app first or set BRISLOOM_ASSETS");
            return;
        }
        platform::Folders::setInstallFolder(assets);
        platform::Folders::setDocumentsFolder(m_docs.path());
        platform::Folders::setStorageFolder(m_storage.path());
        platform::Clock::setWallTime(kToday.time());
        stage().addChild(platform::make<app::BrisloomP>());
        if (!started()) {
            state.SkipWithError("the start-up did not open a note file");
            return;
        }
        // A first run: the intro lies over everything and would take the taps.
        for (const auto& child : std::vector(stage().children()))
            if (std::dynamic_pointer_cast<app::FirstView>(child))
                stage().removeChild(*child);
        calendar::DataManage::getInstance().setMainData(bench::thousandNotes());
        // The grid of the app's own home screen: a second mediator would answer every tap twice.
        mediator = std::dynamic_pointer_cast<app::GridMediator>(
            app::ApplicationFacade::getInstance().retrieveMediator(app::GridMediator::NAME));
        if (!mediator) {
            state.SkipWithError("the start-up made no month grid");
            return;
        }
        m_headless.advance(500);
        const auto cell = mediator->grids()->getGrid(2026, 9, kFreeDay);
        if (!cell) {
            state.SkipWithError("the free day has no cell");
            return;
        }
        freeDay = cell->getBounds(&stage()).center();
        m_headless.image();
        ready = true;
    }
    ~EditingStage()
    {
        mediator.reset();
        stage().removeChildren();
        platform::Facade::resetForTests();
        app::AppContext::reset();
        platform::Folders::reset();
    }

    platform::Stage& stage() { return m_headless.stage(); }
    platform::HeadlessStage& headless() { return m_headless; }
    void tapAt(const QPointF& at) { m_headless.tap(at.x(), at.y()); }
    void backHome()
    {
        phone::ScreenManage::getInstance().toHome();
        m_headless.advance(1000);
    }
    int notes() const { return calendar::DataManage::getInstance().dataObj.idPool().size(); }

    std::shared_ptr<app::GridMediator> mediator;
    QPointF freeDay;

private:
    bool started()
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (bench::noteFileOpen())
                return true;
            m_headless.advance(20);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return false;
    }

    QTemporaryDir m_docs;
    QTemporaryDir m_storage;
    platform::HeadlessStage m_headless;
};

// Every pixel of the stage drawn anew by a renderer without caches.
void FullRedraw(benchmark::State& state)
{
    bench::application();
    EditingStage app(state);
    if (!app.ready)
        return;
    for (auto _ : state) {
        platform::Renderer renderer;
        benchmark::DoNotOptimize(renderer.render(app.stage()));
    }
    state.counters["notes"] = app.notes();
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

// The editor re-shown, as after its first opening; the first frame paints it at the start of its slide.
void TapDayToEditorFrame(benchmark::State& state)
{
    bench::application();
    EditingStage app(state);
    if (!app.ready)
        return;
    app.tapAt(app.freeDay);
    app.backHome();
    for (auto _ : state) {
        app.tapAt(app.freeDay);
        app.headless().frames(1);
        state.PauseTiming();
        if (!app.mediator->viewNote()) {
            state.SkipWithError("the tap opened no editor");
            break;
        }
        app.backHome();
        state.ResumeTiming();
    }
    state.counters["notes"] = app.notes();
}
BENCHMARK(TapDayToEditorFrame)->Unit(benchmark::kMillisecond);

// The note is stored and the file written in the release's handling; the frame after draws the grid
// with the new bar. Each new note is taken out again between the runs, so the file keeps its size.
void CreateToSavedAndRedrawnGrid(benchmark::State& state)
{
    bench::application();
    EditingStage app(state);
    if (!app.ready)
        return;
    calendar::DataManage& model = calendar::DataManage::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        app.tapAt(app.freeDay);
        app.headless().advance(1000);
        const auto editor = app.mediator->viewNote();
        if (!editor) {
            state.SkipWithError("the tap opened no editor");
            break;
        }
        editor->setTitle(QStringLiteral("体检"));
        const QPointF ok = editor->okBtn->getBounds(&app.stage()).center();
        const int before = app.notes();
        state.ResumeTiming();
        app.tapAt(ok);
        app.headless().frames(1);
        state.PauseTiming();
        // The editor keeps the note of its last opening: only the count tells that this one was stored.
        if (!editor->xmlObj() || app.notes() != before + 1) {
            state.SkipWithError("nothing was saved");
            break;
        }
        app.backHome();
        model.delData(editor->xmlObj());
        state.ResumeTiming();
    }
    state.counters["notes"] = app.notes();
}
BENCHMARK(CreateToSavedAndRedrawnGrid)->Unit(benchmark::kMillisecond);

} // namespace
