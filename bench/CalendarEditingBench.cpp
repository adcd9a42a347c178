// Editing on the month grid of the started app, headless at 480 x 800, the open note file holding 1,000
// notes over three years. Each figure is set beside a full redraw of the same stage in the same run:
// - from the tap on an empty day to the editor's first drawn frame, before its slide;
// - from the release on "创  建" to the note file written and the grid drawn again with the new bar.
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR).

#include "BenchApp.h"
#include "AssetsFolder.h"

#include "app/ApplicationFacade.h"
#include "app/AppContext.h"
#include "app/BrisloomP.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/model/LoadSkinProxy.h"
#include "app/view/GridMediator.h"
#include "app/view/component/edit/EditNote.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/screen/ScreenCanvas.h"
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

using platform::Date;
using platform::Value;

namespace {

constexpr int kNotes = 1000;
// Wednesday 14 October 2026; the 22nd is kept free of notes, so a tap on it opens the editor.
const Date kToday(2026, 9, 14, 10, 30);
constexpr int kFreeDay = 22;

// One note every day or so from 2025 to 2027, timed or all day, some over several days.
Value thousandNotes()
{
    static const QStringList titles{QStringLiteral("周会"), QStringLiteral("买菜"), QStringLiteral("读书"),
                                    QStringLiteral("拜访客户"), QStringLiteral("健身")};
    Value map = calendar::XmlObj::createXML(QStringLiteral("bench"));
    int id = 0;
    for (int i = 0; id < kNotes; ++i) {
        Date start(2025, 0, 1 + i * 1095 / kNotes);
        if (start.fullYear() == 2026 && start.month() == 9 && start.date() >= kFreeDay - 5 &&
            start.date() <= kFreeDay)
            continue;
        Date end = start;
        if (i % 5 == 0) {
            end.setDate(start.date() + 1 + i % 3);
        } else if (i % 2 == 0) {
            start.setHours(8 + i % 10);
            end = start;
            end.setHours(start.hours() + 1);
        }
        ++id;
        Value r = Value::object();
        r.set(QStringLiteral("id"), QString::number(id));
        r.set(QStringLiteral("i"), id);
        r.set(QStringLiteral("t"), titles.at(i % titles.size()) + QString::number(id));
        r.set(QStringLiteral("s"), calendar::XmlObj::toDateString(start));
        r.set(QStringLiteral("e"), calendar::XmlObj::toDateString(end));
        r.set(QStringLiteral("col"), double(0x417A6B));
        r.set(QStringLiteral("so"), QString::number(i % 3));
        map.set(QString::number(id), r);
    }
    return map;
}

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
        calendar::Global& global = calendar::Global::getInstance();
        const app::GlobalSet& set = app::GlobalSet::getInstance();
        global.setAreaWid(stage().stageWidth() + 40);
        global.areaHei = stage().stageHeight() - set.canvasY - set.bottomHei + global.dateBtnHei;
        calendar::DataManage::getInstance().setMainData(thousandNotes());

        home = platform::make<phone::ScreenCanvas>(QString(), nullptr, true);
        home->addToStage();
        mediator = std::make_shared<app::GridMediator>(home);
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
        home.reset();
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

    std::shared_ptr<phone::ScreenCanvas> home;
    std::shared_ptr<app::GridMediator> mediator;
    QPointF freeDay;

private:
    bool started()
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            const auto proxy = std::dynamic_pointer_cast<app::LoadSkinProxy>(
                app::ApplicationFacade::getInstance().retrieveProxy(app::LoadSkinProxy::NAME));
            if (proxy && proxy->state() == app::LoadSkinProxy::State::Done &&
                !app::GlobalFile::getInstance().isOpening() && app::GlobalFile::getInstance().currentFile())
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
        state.ResumeTiming();
        app.tapAt(ok);
        app.headless().frames(1);
        state.PauseTiming();
        if (!editor->xmlObj()) {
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
