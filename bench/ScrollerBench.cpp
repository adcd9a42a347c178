// One frame of dragging a long list on a 1080 x 1920 phone screen, against the renderer's full
// redraw of the same stage, and the frames an idle stage asks for once the list has settled.
//
// The page: a title bar, a PhList of 200 note rows (its drag scroller and masked view), a bottom
// bar. The list moves under its whole view, so a drag frame repaints the view: 81 % of the stage.
//
// Run from a Release build.

#include "BenchApp.h"
#include "phone/interfaces/IListItem.h"
#include "phone/ui/PhList.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace platform;

namespace {

constexpr double screenWidth = 1080;
constexpr double screenHeight = 1920;
constexpr double barHeight = 180;
constexpr double viewHeight = screenHeight - 2 * barHeight;
constexpr int rowCount = 200;
constexpr double rowHeight = 160;
constexpr double margin = 24;
constexpr quint32 paper = 0xF7F5F0;
constexpr quint32 ink = 0x333333;
constexpr quint32 secondary = 0x8A8580;
constexpr quint32 lines = 0xE2DDD3;
constexpr quint32 green = 0x417A6B;

std::shared_ptr<TextField> text(const QString& content, double size, quint32 color, double x, double y,
                                double width)
{
    auto field = make<TextField>();
    TextFormat format = TextFormat::defaults();
    format.font = QStringLiteral("微软雅黑");
    format.size = size;
    format.color = color;
    field->setDefaultTextFormat(format);
    field->setX(x);
    field->setY(y);
    field->setWidth(width);
    field->setHeight(size * 1.5);
    field->setText(content);
    return field;
}

std::shared_ptr<Container> bar(double y, const QString& caption)
{
    auto made = make<Container>();
    made->setY(y);
    made->graphics().beginFill(0xFFFFFF);
    made->graphics().lineStyle(2, lines);
    made->graphics().drawRect(0, 0, screenWidth, barHeight);
    made->graphics().endFill();
    made->addChild(text(caption, 54, ink, margin, 50, screenWidth - 2 * margin));
    return made;
}

// A note row: a white card with its title, its time and a coloured mark.
class NoteRow : public Container, public phone::IListItem
{
public:
    DisplayObject& displayObject() override { return *this; }
    const Value& data() const override { return m_data; }
    void setData(const Value& value) override
    {
        m_data = value;
        removeChildren();
        addChild(text(value.get(QStringLiteral("title")).toString(), 44, ink, 2 * margin + 20, 24,
                      screenWidth - 4 * margin));
        addChild(text(value.get(QStringLiteral("time")).toString(), 32, secondary, 2 * margin + 20, 90,
                      screenWidth - 4 * margin));
    }
    int index() const override { return m_index; }
    void setIndex(int value) override { m_index = value; }
    double width() const override { return m_width; }
    void setWidth(double value) override
    {
        m_width = value;
        graphics().clear();
        graphics().beginFill(0xFFFFFF);
        graphics().lineStyle(2, lines);
        graphics().drawRoundRect(margin, 8, value - 2 * margin, rowHeight - 16, 36, 36);
        graphics().endFill();
        graphics().beginFill(m_index % 3 ? green : 0xD0B892);
        graphics().drawRect(margin, 8, 12, rowHeight - 16);
        graphics().endFill();
    }
    double height() const override { return rowHeight; }

private:
    Value m_data;
    int m_index = 0;
    double m_width = 0;
};

Value notes()
{
    Value records = Value::array();
    for (int i = 0; i < rowCount; ++i) {
        Value record = Value::object();
        record.set(QStringLiteral("title"), QStringLiteral("第%1条 读书笔记与会议记录").arg(i + 1));
        record.set(QStringLiteral("time"),
                   QStringLiteral("2025-03-%1 09:30").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        records.push(record);
    }
    return records;
}

struct ListPage
{
    ListPage()
    {
        bench::application();
        stage = make<Stage>();
        stage->setSize(screenWidth, screenHeight);
        stage->graphics().beginFill(paper);
        stage->graphics().drawRect(0, 0, screenWidth, screenHeight);
        stage->graphics().endFill();
        page = stage->addChild(make<Container>());
        page->addChild(bar(0, QStringLiteral("日程列表")));
        list = page->addChild(make<phone::PhList>(phone::listItemClass<NoteRow>(), screenWidth, viewHeight));
        list->setY(barHeight);
        list->setData(notes());
        page->addChild(bar(screenHeight - barHeight, QStringLiteral("今天")));
        renderer.render(*stage);
    }

    // A press in the list and the first move, which starts the drag.
    void grab()
    {
        stage->pointerDown(QPointF(540, 900));
        stage->pointerMove(QPointF(540, 899));
        renderer.render(*stage);
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Container> page;
    std::shared_ptr<phone::PhList> list;
    Renderer renderer;
};

// Each frame the finger has moved 12 px, up and down in turn so that the list stays in its rows.
void BM_DragFrame(benchmark::State& state)
{
    ListPage page;
    page.grab();
    double y = 899;
    int step = 0;
    for (auto _ : state) {
        y += (step++ / 40) % 2 ? 12 : -12;
        page.stage->pointerMove(QPointF(540, y));
        benchmark::DoNotOptimize(page.renderer.render(*page.stage));
    }
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// The same stage with everything repainted (a stage-level change), the caches kept.
void BM_FullRedraw(benchmark::State& state)
{
    ListPage page;
    page.grab();
    for (auto _ : state) {
        page.stage->markDirty(DirtyFlag::Appearance);
        benchmark::DoNotOptimize(page.renderer.render(*page.stage));
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// After a flick and its glide: the host's loop finds nothing to draw.
void BM_IdleAfterSettle(benchmark::State& state)
{
    Clock::useVirtual();
    ListPage page;
    page.grab();
    page.stage->pointerMove(QPointF(540, 600));
    page.stage->pointerUp(QPointF(540, 600));
    while (Tween::active()) {
        Clock::advance(1000.0 / 60);
        page.stage->frame();
        page.renderer.render(*page.stage);
    }
    bench::countIdleFrames(state, *page.stage, page.renderer);
    Clock::useReal();
}
BENCHMARK(BM_IdleAfterSettle)->Unit(benchmark::kMicrosecond);

} // namespace
