/*
 * Times how long the renderer takes to paint a 42-cell month page after different kinds of change,
 * and sets that beside the same page painted straight onto an image with QPainter. Cell geometry,
 * texts and glow settings come from shared helpers, so both ways of drawing work from the same
 * layout. Each scene builds its display tree and renders it once in its constructor, before the
 * timed loop starts. The loops then make one change per pass and render, except the
 * unchanged-stage loop, which renders only if the stage reports itself dirty.
 */
#include "BenchApp.h"
#include "platform/core/Make.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/render/ImageFilters.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A month page on a 1080 x 1920 phone screen: 42 white cells with rounded corners and a thin border,
// each with its day, its lunar day and a note title; the note title glows.
constexpr int screenWidth = 1080;
constexpr int screenHeight = 1920;
constexpr int columns = 7;
constexpr int cellCount = 42;
constexpr double margin = 12;
constexpr double gap = 8;
constexpr double top = 200;
// Two margins and six gaps come off the width before the split: (1080 - 24 - 48) / 7 = 144. The
// field widths below rely on this, as 10 + 124 leaves 10 px free on the right.
constexpr double cellWidth = (screenWidth - 2 * margin - (columns - 1) * gap) / columns;
constexpr double cellHeight = 270;
constexpr double radius = 8;
constexpr quint32 paper = 0xF7F5F0;
constexpr quint32 ink = 0x333333;
constexpr quint32 secondary = 0x8A8580;
constexpr quint32 lines = 0xE2DDD3;
constexpr quint32 green = 0x417A6B;
constexpr quint32 sand = 0xD0B892;

// Position and size are relative to the cell's corner, not to the screen.
struct FieldStyle
{
    double x;
    double y;
    double width;
    double height;
    double size;
    quint32 color;
};
constexpr std::array<FieldStyle, 3> fieldStyles{{
    {10, 10, 124, 52, 36, ink},       // day
    {10, 66, 124, 32, 22, secondary}, // lunar day
    {10, 110, 124, 32, 22, green},    // note title
}};
// Index of the note title in fieldStyles and also in the array from cellTexts, so the order of
// both must change together with it.
constexpr int noteField = 2;

// Cells run row by row. The row relies on integer division: index 8 gives column 1, row 1, which
// is x = 12 + 152 = 164 and y = 200 + 278 = 478.
QPointF cellOrigin(int index)
{
    return QPointF(margin + (index % columns) * (cellWidth + gap),
                   top + (index / columns) * (cellHeight + gap));
}

// The texts depend on the index alone, so each run and both ways of drawing get the same strings.
// The day wraps after 31: index 30 gives 31, index 31 gives 1.
std::array<QString, 3> cellTexts(int index)
{
    static const QStringList lunar = {QStringLiteral("初一"), QStringLiteral("初八"), QStringLiteral("十五"),
                                      QStringLiteral("廿三"), QStringLiteral("腊八"), QStringLiteral("小寒")};
    static const QStringList notes = {QStringLiteral("买菜做饭"),     QStringLiteral("会议记录"),
                                      QStringLiteral("读书笔记"),     QStringLiteral("去植物园"),
                                      QStringLiteral("给妈妈打电话"), QStringLiteral("整理相册")};
    return {QStringLiteral("%1日").arg(index % 31 + 1), lunar[index % lunar.size()],
            notes[index % notes.size()]};
}

GlowFilter noteGlow()
{
    GlowFilter glow;
    glow.color = sand;
    glow.blurX = glow.blurY = 6;
    return glow;
}

TextFormat fieldFormat(const FieldStyle& style)
{
    TextFormat format = TextFormat::defaults();
    format.font = QStringLiteral("微软雅黑");
    format.size = style.size;
    format.color = style.color;
    return format;
}

void drawCell(Graphics& graphics, quint32 fill)
{
    // BM_OneCellHighlighted calls this again on a cell already drawn, so the old shape has to go
    // first or shapes would pile up with each pass.
    graphics.clear();
    graphics.beginFill(fill);
    graphics.lineStyle(1, lines);
    // The half-pixel inset puts the centre of the 1 px border on pixel centres, which keeps the
    // line sharp and inside the cell. The corner argument is twice the radius, 16, where
    // HandPaintedMonth gives Qt the radius 8 itself.
    graphics.drawRoundRect(0.5, 0.5, cellWidth - 1, cellHeight - 1, 2 * radius);
    graphics.endFill();
}

// The 42 cells of a month page, added to parent.
void addCells(Container& parent, std::vector<std::shared_ptr<Container>>& cells,
              std::vector<std::shared_ptr<TextField>>& notes)
{
    for (int i = 0; i < cellCount; ++i) {
        auto cell = parent.addChild(make<Container>());
        cell->setX(cellOrigin(i).x());
        cell->setY(cellOrigin(i).y());
        drawCell(cell->graphics(), 0xFFFFFF);
        const auto texts = cellTexts(i);
        for (std::size_t f = 0; f < fieldStyles.size(); ++f) {
            const FieldStyle& style = fieldStyles[f];
            auto field = cell->addChild(make<TextField>());
            field->setDefaultTextFormat(fieldFormat(style));
            field->setX(style.x);
            field->setY(style.y);
            field->setWidth(style.width);
            field->setHeight(style.height);
            field->setText(texts[f]);
            if (int(f) == noteField) {
                field->setFilters({noteGlow()});
                // One note is added per cell, so notes[i] belongs to cells[i]; the benchmarks
                // index both by cell number.
                notes.push_back(field);
            }
        }
        cells.push_back(cell);
    }
}

std::shared_ptr<Stage> paperStage()
{
    bench::application();
    auto stage = make<Stage>();
    stage->setSize(screenWidth, screenHeight);
    stage->graphics().beginFill(paper);
    stage->graphics().drawRect(0, 0, screenWidth, screenHeight);
    return stage;
}

struct MonthScene
{
    MonthScene()
    {
        stage = paperStage();
        // The callback holds this, so a scene must stay where it was built and not be copied or
        // moved.
        stage->setFrameRequest([this] { ++frameRequests; });
        addCells(*stage, cells, notes);
        renderer.render(*stage);
    }

    std::shared_ptr<Stage> stage;
    std::vector<std::shared_ptr<Container>> cells;
    std::vector<std::shared_ptr<TextField>> notes;
    Renderer renderer;
    int frameRequests = 0;
};

// The home screen's month slide: this month's grid and the next side by side on a strip that eases
// one screen to the left over 18 frames and back, each grid kept as a picture.
struct SlideScene
{
    static constexpr int frames = 18;

    SlideScene()
    {
        stage = paperStage();
        strip = stage->addChild(make<Container>());
        for (int month = 0; month < 2; ++month) {
            auto grid = strip->addChild(make<Container>());
            // The second grid starts at 1080, just beyond the right edge, and fills the screen
            // once the strip stands at -1080.
            grid->setX(month * screenWidth);
            addCells(*grid, cells, notes);
            grid->setCacheAsBitmap(true);
        }
        renderer.render(*stage);
    }

    // Eased out: quick at first, slow at the end, on fractions of pixels.
    void step()
    {
        // Pass 0 has t = 1/18 and eased = 1 - (17/18)² ≈ 0.108, so the strip goes to about -116.7.
        // Pass 17 reaches -1080. Passes 18 to 35 run back with 1 - eased and end at 0, then the
        // cycle repeats.
        const double t = double(m_frame % frames + 1) / frames;
        const double eased = 1 - (1 - t) * (1 - t);
        const bool back = (m_frame / frames) % 2;
        strip->setX(-screenWidth * (back ? 1 - eased : eased));
        ++m_frame;
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Container> strip;
    std::vector<std::shared_ptr<Container>> cells;
    std::vector<std::shared_ptr<TextField>> notes;
    Renderer renderer;

private:
    int m_frame = 0;
};

// The same page drawn by hand: laid-out static texts and glow pictures made once, no display tree.
class HandPaintedMonth
{
public:
    HandPaintedMonth() : m_image(screenWidth, screenHeight, QImage::Format_ARGB32_Premultiplied)
    {
        // Qt needs its application object before fonts are used; the QImage member made earlier
        // does not depend on it.
        bench::application();
        for (const FieldStyle& style : fieldStyles) {
            QFont font(QStringLiteral("Noto Sans CJK SC"));
            font.setPixelSize(int(style.size));
            m_fonts.push_back(font);
        }
        for (int i = 0; i < cellCount; ++i) {
            const auto texts = cellTexts(i);
            for (std::size_t f = 0; f < fieldStyles.size(); ++f) {
                QStaticText text(texts[f]);
                // Lays the text out now for an untransformed painter and this font, so that
                // paint() does not pay for the layout.
                text.prepare(QTransform(), m_fonts[f]);
                m_texts.push_back(text);
            }
            // back() is the note title only because noteField is the last field; another field
            // order would put the glow on the wrong text.
            m_glows.push_back(glowPicture(m_texts.back(), m_fonts[noteField]));
        }
    }

    void paint()
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(m_image.rect(), QColor::fromRgb(paper));
        // Border pen and white brush are set once for all cells. The text loop changes the pen, so
        // joining the two loops would mean setting it again for each cell.
        painter.setPen(QPen(QColor::fromRgb(lines), 1));
        painter.setBrush(Qt::white);
        for (int i = 0; i < cellCount; ++i) {
            const QPointF origin = cellOrigin(i);
            painter.drawRoundedRect(QRectF(origin + QPointF(0.5, 0.5), QSizeF(cellWidth - 1, cellHeight - 1)),
                                    radius, radius);
        }
        for (int i = 0; i < cellCount; ++i) {
            const QPointF origin = cellOrigin(i);
            for (std::size_t f = 0; f < fieldStyles.size(); ++f) {
                const FieldStyle& style = fieldStyles[f];
                const QPointF at = origin + QPointF(style.x + 2, style.y + 2);
                if (int(f) == noteField)
                    painter.drawImage(at + m_glows[i].offset, m_glows[i].image);
                painter.setFont(m_fonts[f]);
                painter.setPen(QColor::fromRgb(style.color));
                // Texts lie in one flat list, three per cell: the note of cell 5 is at 5 * 3 + 2 =
                // 17.
                painter.drawStaticText(at, m_texts[i * fieldStyles.size() + f]);
            }
        }
    }

    const QImage& image() const { return m_image; }

private:
    static ImageLayer glowPicture(const QStaticText& text, const QFont& font)
    {
        const QSizeF size = text.size();
        // toSize() rounds to the nearest pixel and may round down, so two pixels are added: a
        // width of 88.4 gives 88 + 2 = 90.
        ImageLayer layer{transparentImage(size.toSize() + QSize(2, 2)), QPoint()};
        {
            // The inner block ends the painter before the filter works on the same image.
            QPainter painter(&layer.image);
            painter.setFont(font);
            painter.drawStaticText(QPointF(0, 0), text);
        }
        GlowFilter glow = noteGlow();
        // Leaves the letters out of the picture and keeps the glow around them; paint() draws the
        // letters on top in their own colour.
        glow.knockout = true;
        applyFilters(layer, {glow});
        return layer;
    }

    QImage m_image;
    std::vector<QFont> m_fonts;
    std::vector<QStaticText> m_texts;
    std::vector<ImageLayer> m_glows;
};

void BM_HandPaintedBaseline(benchmark::State& state)
{
    HandPaintedMonth month;
    for (auto _ : state) {
        month.paint();
        benchmark::DoNotOptimize(month.image().constBits());
    }
}
BENCHMARK(BM_HandPaintedBaseline)->Unit(benchmark::kMicrosecond);

// Everything repainted (a stage-level change), with the glow pictures kept from before.
void BM_FullRedraw(benchmark::State& state)
{
    MonthScene scene;
    for (auto _ : state) {
        // Set again on each pass, as nothing else changes between renders.
        scene.stage->markDirty(DirtyFlag::Appearance);
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// One cell's background changes (a selection moving from cell to cell).
void BM_OneCellHighlighted(benchmark::State& state)
{
    MonthScene scene;
    int step = 0;
    for (auto _ : state) {
        const int cell = step % cellCount;
        // Passes 0 to 41 tint the cells one after another, passes 42 to 83 turn them white again,
        // so each pass is a real change of colour to a single cell.
        drawCell(scene.cells[cell]->graphics(), (step / cellCount) % 2 ? 0xFFFFFF : 0xEEF4F1);
        ++step;
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
    }
}
BENCHMARK(BM_OneCellHighlighted)->Unit(benchmark::kMicrosecond);

// One note title is edited: its text is laid out again and its glow made again.
void BM_OneNoteEdited(benchmark::State& state)
{
    MonthScene scene;
    int step = 0;
    for (auto _ : state) {
        TextField& note = *scene.notes[step % cellCount];
        // The first round over the cells writes the new title, the next restores the original, so
        // the text set always differs from the one shown.
        note.setText((step / cellCount) % 2 ? cellTexts(step % cellCount)[noteField]
                                            : QStringLiteral("新的记事"));
        ++step;
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
    }
}
BENCHMARK(BM_OneNoteEdited)->Unit(benchmark::kMicrosecond);

// The host's frame loop over a stage where nothing changes: no frame is asked for, nothing is painted.
void BM_UnchangedStage(benchmark::State& state)
{
    MonthScene scene;
    // Drops requests counted while the scene was built, leaving those made during the loop.
    scene.frameRequests = 0;
    int paints = 0;
    for (auto _ : state) {
        if (scene.stage->subtreeDirty()) {
            scene.renderer.render(*scene.stage);
            ++paints;
        }
    }
    // Both counters are totals for the run, not averages per pass.
    state.counters["paints"] = paints;
    state.counters["frameRequests"] = scene.frameRequests;
}
BENCHMARK(BM_UnchangedStage)->Unit(benchmark::kMicrosecond);

// A frame of the month slide.
void BM_MonthSlideFrame(benchmark::State& state)
{
    SlideScene scene;
    for (auto _ : state) {
        scene.step();
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
    }
}
BENCHMARK(BM_MonthSlideFrame)->Unit(benchmark::kMicrosecond);

// The slide's stage halfway, everything repainted with the grids drawn afresh.
void BM_MonthSlideFullRedraw(benchmark::State& state)
{
    SlideScene scene;
    // At -540 half of each grid is in view.
    scene.strip->setX(-screenWidth / 2);
    for (auto _ : state) {
        for (const auto& grid : scene.strip->children())
            grid->setCacheAsBitmap(false);
        scene.stage->markDirty(DirtyFlag::Appearance);
        benchmark::DoNotOptimize(scene.renderer.render(*scene.stage));
        // Caching returns only after the render, so each timed render finds it off and the next
        // pass switches it off anew. Both switches are part of the measured time.
        for (const auto& grid : scene.strip->children())
            grid->setCacheAsBitmap(true);
    }
}
BENCHMARK(BM_MonthSlideFullRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
