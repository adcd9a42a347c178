// The note bars of a month over the grid, on a 1080 x 1920 headless stage with the shipped style, the
// file holding 10,000 notes over three years (about 300 of them in October 2024's view). Each figure is
// set beside a full redraw of the same stage in the same run:
// - laying out and drawing all bars: at most 3 times a full redraw; the layout alone under 10 ms;
// - a change of one note that keeps its dates: it redraws its bars and the cells beneath them only,
//   at most a third of a full redraw.
//
// Run from a Release build, in the build folder's bench/ (the app folder is found beside src/brisloom,
// or given with BRISLOOM_ASSETS=DIR).

#include "BenchApp.h"
#include "AssetsFolder.h"

#include "app/AppContext.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/edit/NoteShow.h"
#include "calendar/calendar/Grids.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/graphics/NoteBar.h"
#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/io/Folders.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessStage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using platform::Date;
using platform::Value;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kNotes = 10000;

// Notes from 2023 to 2025: most of one day, timed or all day, some over several days, a few repeats.
Value tenThousandNotes()
{
    static const QStringList titles{QStringLiteral("周会"), QStringLiteral("买菜做饭"), QStringLiteral("读书笔记"),
                                    QStringLiteral("客户拜访"), QStringLiteral("健身"), QStringLiteral("项目评审")};
    static const quint32 colors[] = {0x417A6B, 0xD0B892, 0x756051, 0xC0392B, 0xF4D03F, 0x2874A6, 0xFFFFFF};
    Value map = calendar::XmlObj::createXML(QStringLiteral("bench"));
    for (int i = 1; i <= kNotes; ++i) {
        Value r = Value::object();
        r.set(QStringLiteral("id"), QString::number(i));
        r.set(QStringLiteral("i"), i);
        r.set(QStringLiteral("t"), titles.at(i % titles.size()) + QString::number(i));
        r.set(QStringLiteral("col"), double(colors[i % 7]));
        r.set(QStringLiteral("so"), QString::number(i % 3));
        if (i % 200 == 0) {
            r.set(QStringLiteral("s"), QStringLiteral("*-*-%1").arg(1 + i % 28));
            r.set(QStringLiteral("e"), QStringLiteral("2023-1-1"));
        } else {
            Date start(2023, 0, 1 + (i * 7919) % 1095);
            Date end = start;
            if (i % 7 == 0) {
                end.setDate(start.date() + 1 + i % 5);
            } else if (i % 2 == 0) {
                start.setHours(8 + i % 10);
                end = start;
                end.setHours(start.hours() + 1);
            }
            r.set(QStringLiteral("s"), calendar::XmlObj::toDateString(start));
            r.set(QStringLiteral("e"), calendar::XmlObj::toDateString(end));
        }
        map.set(QString::number(i), r);
    }
    return map;
}

// October 2024 with its bars on a paper background, the app's calendar settings.
class MonthStage
{
public:
    bool ready = false;

    explicit MonthStage(benchmark::State& state) : m_headless(QSize(kWidth, kHeight))
    {
        const QString assets = assetsFolder();
        if (!QFileInfo(assets + QStringLiteral("/face/default/dvokaStyle.css")).isFile()) {
            state.SkipWithError("no app folder: build the app first or set BRISLOOM_ASSETS");
            return;
        }
        platform::Folders::setInstallFolder(assets);
        app::AppContext::reset();
        calendar::GetCSS& css = calendar::GetCSS::getInstance();
        bool loaded = false;
        const platform::ScopedConnection done =
            css.on(platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
        css.setCssPath(QStringLiteral("face/default/dvokaStyle.css"));
        if (m_headless.settle() || !loaded) {
            state.SkipWithError("the calendar style sheet did not load");
            return;
        }
        app::GlobalSet& set = app::GlobalSet::getInstance();
        set.setScale(kWidth);
        calendar::Global& global = calendar::Global::getInstance();
        global.setUseAnimate(false);
        global.setAreaWid(kWidth + 40);
        global.areaHei = kHeight - set.canvasY - set.renewNum(set.bottomHei) + global.dateBtnHei;
        calendar::DataManage::getInstance().setMainData(tenThousandNotes());

        auto paper = platform::make<platform::Shape>();
        paper->graphics().beginFill(0xF7F5F0);
        paper->graphics().drawRect(0, 0, kWidth, kHeight);
        stage().addChild(paper);
        layer = platform::make<app::NoteShow>();
        grid = platform::make<calendar::Grids>(Date(2024, 9, 1));
        grid->setY(set.canvasY);
        layer->setY(set.canvasY);
        global.setCGrid(grid);
        stage().addChild(grid);
        stage().addChild(layer);
        layer->clearBar(app::NoteShow::Refresh::Yes);
        m_headless.image();
        ready = true;
    }
    ~MonthStage() { app::AppContext::reset(); }

    platform::Stage& stage() { return m_headless.stage(); }
    // What changed since the last call, painted into the stage image.
    void paint() { benchmark::DoNotOptimize(m_headless.image().constBits()); }
    int bars() const { return layer->barCanvas()->numChildren(); }

    std::shared_ptr<app::NoteShow> layer;
    std::shared_ptr<calendar::Grids> grid;

private:
    platform::HeadlessStage m_headless;
};

// Every pixel of the stage drawn anew by a renderer without caches.
void FullRedraw(benchmark::State& state)
{
    bench::application();
    MonthStage month(state);
    if (!month.ready)
        return;
    for (auto _ : state) {
        platform::Renderer renderer;
        benchmark::DoNotOptimize(renderer.render(month.stage()));
    }
    state.counters["bars"] = month.bars();
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

void LayoutAndDrawBars(benchmark::State& state)
{
    bench::application();
    MonthStage month(state);
    if (!month.ready)
        return;
    for (auto _ : state) {
        month.layer->clearBar(app::NoteShow::Refresh::Yes);
        month.paint();
    }
    state.counters["bars"] = month.bars();
}
BENCHMARK(LayoutAndDrawBars)->Unit(benchmark::kMillisecond);

void LayoutBarsOnly(benchmark::State& state)
{
    bench::application();
    MonthStage month(state);
    if (!month.ready)
        return;
    for (auto _ : state)
        month.layer->clearBar(app::NoteShow::Refresh::Yes);
    state.counters["bars"] = month.bars();
}
BENCHMARK(LayoutBarsOnly)->Unit(benchmark::kMillisecond);

// The editor changed a shown note's colour and title, its dates kept: "renewData" reaches its bars.
void ChangeOneNote(benchmark::State& state)
{
    bench::application();
    MonthStage month(state);
    if (!month.ready)
        return;
    std::shared_ptr<calendar::XmlObj> shown;
    for (const auto& child : month.layer->barCanvas()->children()) {
        if (const auto bar = std::static_pointer_cast<calendar::NoteBar>(child); bar->xmlObj()) {
            shown = bar->xmlObj();
            break;
        }
    }
    if (!shown) {
        state.SkipWithError("no note is shown");
        return;
    }
    auto changed = std::make_shared<calendar::XmlObj>(*shown);
    int step = 0;
    for (auto _ : state) {
        changed->color = ++step % 2 ? 0xC0392B : 0x417A6B;
        changed->title = QStringLiteral("改 %1").arg(step % 2);
        calendar::EventDispatch::getInstance().dispatchEvent(
            calendar::CalendarDataEvent(calendar::CalendarDataEvent::RENEW_DATA, changed));
        month.paint();
    }
    state.counters["bars"] = month.bars();
}
BENCHMARK(ChangeOneNote)->Unit(benchmark::kMillisecond);

} // namespace
