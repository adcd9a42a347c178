#include "RenderFixture.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/text/TextField.h"

#include <QPainter>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using rendertest::RenderFixture;

namespace {

constexpr qint64 stageBytes = 200 * 200 * 4;

// The largest difference of one channel between two images of one size, and where it is.
struct Difference
{
    int largest = 0;
    QPoint at;
};

Difference difference(const QImage& a, const QImage& b)
{
    Difference worst;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > worst.largest)
                worst = {d, QPoint(x, y)};
        }
    }
    return worst;
}

// A shape that counts how often it is drawn.
class CountedShape : public Shape
{
public:
    void accept(DisplayVisitor& visitor) override
    {
        ++drawn;
        Shape::accept(visitor);
    }
    int drawn = 0;
};

class KeptPictureTest : public RenderFixture
{
public:
    // A month page in small: a card with a border, a swatch, a title, a glowing mark and a badge, on a
    // strip over paper. The page slides as one bitmap-cached picture.
    struct Page
    {
        explicit Page(Stage& stage)
        {
            stage.addChild(box(0, 0, 200, 200, 0xF7F5F0));
            strip = stage.addChild(make<Container>());
            card = strip->addChild(make<Container>());
            card->graphics().beginFill(0xFFFFFF);
            card->graphics().lineStyle(1, 0xE2DDD3);
            card->graphics().drawRoundRect(0.5, 0.5, 150, 120, 16);
            card->graphics().endFill();
            swatch = card->addChild(box(10, 10, 40, 30, 0x417A6B));
            title = card->addChild(make<TextField>());
            TextFormat format = TextFormat::defaults();
            format.size = 16;
            format.color = 0x333333;
            title->setDefaultTextFormat(format);
            title->setX(60);
            title->setY(10);
            title->setWidth(80);
            title->setHeight(26);
            title->setText(QStringLiteral("十月"));
            mark = card->addChild(box(20, 60, 30, 20, 0xD0B892));
            GlowFilter glow;
            glow.color = 0x756051;
            glow.blurX = glow.blurY = 6;
            mark->setFilters({glow});
            badge = card->addChild(make<Container>());
            badge->addChild(box(0, 0, 24, 24, 0xAA3333));
            badge->setX(110);
            badge->setY(80);
        }

        void place(double x, double y)
        {
            card->setX(x);
            card->setY(y);
        }

        std::shared_ptr<Container> strip;
        std::shared_ptr<Container> card;
        std::shared_ptr<Shape> swatch;
        std::shared_ptr<TextField> title;
        std::shared_ptr<Shape> mark;
        std::shared_ptr<Container> badge;
    };

    // Paper over the stage, and on it a small marker that frames move while nothing else changes.
    static std::shared_ptr<Shape> paperAndMarker(Stage& stage)
    {
        stage.addChild(box(0, 0, 200, 200, 0xF7F5F0));
        return stage.addChild(box(0, 0, 10, 10, 0xAA3333));
    }
    // The most a frame drew, as drawnSince counts it, over frames that move the marker a pixel on.
    int mostPerFrame(Shape& marker, int frames, const std::function<int()>& drawnSince)
    {
        drawnSince();
        int most = 0;
        for (int frame = 0; frame < frames; ++frame) {
            marker.setX(marker.x() + 1);
            render();
            most = std::max(most, drawnSince());
        }
        return most;
    }

    // A bitmap-cached page of eight stripes beside the stage, and a marker on the stage that moves.
    struct WaitingPage
    {
        explicit WaitingPage(Stage& stage)
        {
            marker = paperAndMarker(stage);
            page = stage.addChild(make<Container>());
            for (int i = 0; i < 8; ++i) {
                auto stripe = page->addChild(make<CountedShape>());
                stripe->graphics().beginFill(i % 2 ? 0x417A6B : 0xD0B892);
                stripe->graphics().drawRect(0, 25 * i, 200, 25);
                stripe->graphics().endFill();
                stripes.push_back(stripe);
            }
            page->setCacheAsBitmap(true);
            // Below the stage, the antialiasing of its top edge a pixel into it.
            page->setY(200);
        }
        void moveMarker() { marker->setX(marker->x() + 1); }
        // How often the stripes were drawn since the last call.
        int drawn()
        {
            int sum = 0;
            for (const auto& stripe : stripes)
                sum += std::exchange(stripe->drawn, 0);
            return sum;
        }

        std::shared_ptr<Shape> marker;
        std::shared_ptr<Container> page;
        std::vector<std::shared_ptr<CountedShape>> stripes;
    };
};

// The picture made where the page first stood, partly off the stage as a slide's first frame finds it,
// serves wherever the page goes: the page looks as a fresh picture and as the page drawn straight (at
// the whole pixel it sits on) show it, and the picture kept is the whole page all along, drawn in
// as its parts come into view.
TEST_F(KeptPictureTest, MovedPictureDrawsAsThePageDrawnStraight)
{
    Page page(*stage);
    page.card->setCacheAsBitmap(true);
    auto straightStage = make<Stage>();
    straightStage->setSize(200, 200);
    Page straight(*straightStage);
    Renderer straightRenderer;

    page.place(-70, 30);
    render();
    const qint64 wholePicture = renderer.pictureBytes();
    ASSERT_GT(wholePicture, 150 * 120 * 4);

    struct Place
    {
        const char* name;
        double x;
        double y;
        int wholeX;
        int wholeY;
    };
    const std::vector<Place> places = {
        {"inside", 20, 30, 20, 30},
        {"partly off the right", 120, 40, 120, 40},
        {"partly off the top", 10, -60, 10, -60},
        {"partly off the bottom", 30, 140, 30, 140},
        {"off a corner", -100, -80, -100, -80},
        {"wholly off", 250, 0, 250, 0},
        {"back at a fraction", 15.6, 20.3, 16, 20},
        {"off the left at a fraction", -33.5, 61.49, -34, 61},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        page.place(p.x, p.y);
        render();
        straight.place(p.wholeX, p.wholeY);
        straightRenderer.render(*straightStage);
        EXPECT_EQ(differenceFromFresh(), "");
        const Difference d = difference(renderer.image(), straightRenderer.image());
        EXPECT_LE(d.largest, 2) << "at " << d.at.x() << ", " << d.at.y();
        // The glowing mark's own picture joins when the mark first shows.
        EXPECT_GE(renderer.pictureBytes(), wholePicture) << "the picture is kept whole, not made again cut";
    }
}

struct Change
{
    const char* name;
    std::function<void(KeptPictureTest::Page& page, const std::function<void()>& frame)> apply;
};

// Whatever changes in the page or in how it is shown, the next frame shows it, also when the page
// moves in the same frame, stands partly off the stage, or changed while it was away.
TEST_F(KeptPictureTest, ChangeInsideThePageShowsInTheNextFrame)
{
    const std::vector<Change> changes = {
        {"title text", [](Page& p, const auto&) { p.title->setText(QStringLiteral("十一月")); }},
        {"swatch colour",
         [](Page& p, const auto&) {
             p.swatch->graphics().clear();
             p.swatch->graphics().beginFill(0x3366CC);
             p.swatch->graphics().drawRect(10, 10, 40, 30);
         }},
        {"child added", [](Page& p, const auto&) { p.card->addChild(box(60, 50, 30, 30, 0x222222)); }},
        {"child removed", [](Page& p, const auto&) { p.card->removeChild(*p.swatch); }},
        {"child moved", [](Page& p, const auto&) { p.badge->setX(70); }},
        {"grandchild added", [](Page& p, const auto&) { p.badge->addChild(box(4, 4, 16, 16, 0x00AA00)); }},
        {"card's own drawing",
         [](Page& p, const auto&) {
             p.card->graphics().beginFill(0x417A6B);
             p.card->graphics().drawCircle(75, 100, 10);
         }},
        {"glow of a child",
         [](Page& p, const auto&) {
             GlowFilter glow;
             glow.color = 0xFF0000;
             p.mark->setFilters({glow});
         }},
        {"card tinted",
         [](Page& p, const auto&) {
             ColorTransform tint;
             tint.redOffset = 80;
             p.card->setColorTransform(tint);
         }},
        {"card faded", [](Page& p, const auto&) { p.card->setAlpha(0.4); }},
        {"card glows",
         [](Page& p, const auto&) {
             GlowFilter glow;
             glow.color = 0x0000FF;
             p.card->setFilters({glow});
         }},
        {"card scrolled", [](Page& p, const auto&) { p.card->setScrollRect(QRectF(30, 20, 100, 80)); }},
        {"card scaled", [](Page& p, const auto&) { p.card->setScaleX(1.5); }},
        {"card rotated", [](Page& p, const auto&) { p.card->setRotation(20); }},
        {"strip scaled", [](Page& p, const auto&) { p.strip->setScaleY(0.5); }},
        {"changed while off the stage",
         [](Page& p, const auto& frame) {
             p.strip->removeChild(*p.card);
             frame();
             p.title->setText(QStringLiteral("十一月"));
             p.badge->setX(40);
             p.strip->addChild(p.card);
         }},
        {"changed while hidden",
         [](Page& p, const auto& frame) {
             p.card->setVisible(false);
             frame();
             p.swatch->setY(50);
             frame();
             p.card->setVisible(true);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Page page(*stage);
        page.card->setCacheAsBitmap(true);
        page.place(-70, 30);
        render();

        page.place(-40, 50);
        c.apply(page, [this] { render(); });
        render();
        EXPECT_EQ(differenceFromFresh(), "");

        // The picture made again serves in turn.
        page.place(-70, 30);
        render();
        EXPECT_EQ(differenceFromFresh(), "");
        stage->removeChildren();
    }
}

// A page of more than four stage areas is not kept whole: its picture is cut to the stage as before,
// and still shows right wherever it goes.
TEST_F(KeptPictureTest, PictureOfAHugePageIsCutToTheStage)
{
    struct Size
    {
        const char* name;
        double width;
        bool whole;
    };
    for (const Size& s :
         std::vector<Size>{{"five stages", 1000, false}, {"three and a half stages", 700, true}}) {
        SCOPED_TRACE(s.name);
        stage->addChild(box(0, 0, 200, 200, 0xF7F5F0));
        auto strip = stage->addChild(make<Container>());
        for (int i = 0; i * 50 < s.width; ++i)
            strip->addChild(box(i * 50, 0, 50, 200, i % 2 ? 0x417A6B : 0xD0B892));
        strip->setCacheAsBitmap(true);
        for (const double x : {0.0, -130.0, -260.0, 90.0}) {
            strip->setX(x);
            render();
            EXPECT_EQ(differenceFromFresh(), "");
            if (s.whole)
                EXPECT_GT(renderer.pictureBytes(), qint64(s.width * 200 * 4));
            else
                EXPECT_LE(renderer.pictureBytes(), stageBytes);
        }
        stage->removeChildren();
        render();
    }
}

// No picture outlives the page's place on the stage or its caching: a pooled page waiting off the
// stage holds none, nor one that is drawn straight again. Its memory is kept for the next picture.
TEST_F(KeptPictureTest, PictureGoesWhenThePageLeavesTheStageOrItsCaching)
{
    const std::vector<Change> departures = {
        {"page removed", [](Page& p, const auto&) { p.strip->removeChild(*p.card); }},
        {"its parent removed", [](Page& p, const auto&) { p.strip->parent()->removeChild(*p.strip); }},
        {"caching ended", [](Page& p, const auto&) { p.card->setCacheAsBitmap(false); }},
        {"caching ended while hidden",
         [](Page& p, const auto& frame) {
             p.card->setVisible(false);
             frame();
             p.card->setCacheAsBitmap(false);
         }},
    };
    for (const Change& c : departures) {
        SCOPED_TRACE(c.name);
        Page page(*stage);
        // Only the page keeps a picture.
        page.mark->setFilters({});
        page.card->setCacheAsBitmap(true);
        page.place(-50, 20);
        render();
        const qint64 held = renderer.pictureBytes();
        ASSERT_GT(held, 0);

        c.apply(page, [this] { render(); });
        render();
        EXPECT_EQ(differenceFromFresh(), "");
        EXPECT_LE(renderer.pictureBytes(), held);
        // The memory stays spare for the next picture, which takes it: had the page kept its
        // picture, the next one would need memory of its own.
        auto next = stage->addChild(make<Container>());
        next->addChild(box(0, 0, 140, 110, 0x417A6B));
        next->setCacheAsBitmap(true);
        render();
        EXPECT_EQ(renderer.pictureBytes(), held);
        EXPECT_EQ(differenceFromFresh(), "");
        stage->removeChildren();
        render();
    }
}

// A page that comes in as another leaves takes the memory of the one that left when it fits there: what
// that memory showed never shows through the new page's empty parts, as it slides in part by part.
TEST_F(KeptPictureTest, PageTakingTheMemoryOfOneThatLeftShowsNothingOfIt)
{
    struct Arrival
    {
        const char* name;
        double width;
        double height;
        bool takesTheMemory;
    };
    for (const Arrival& a :
         std::vector<Arrival>{{"smaller page", 150, 110, true}, {"larger page", 190, 180, false}}) {
        SCOPED_TRACE(a.name);
        stage->addChild(box(0, 0, 200, 200, 0xF7F5F0));
        auto leaving = stage->addChild(make<Container>());
        leaving->addChild(box(0, 0, 160, 120, 0xAA3333));
        leaving->setCacheAsBitmap(true);
        render();
        const qint64 leavingBytes = renderer.pictureBytes();
        ASSERT_GE(leavingBytes, qint64(160 * 120 * 4));

        // Two corners of the new page are drawn, the rest of it is empty.
        auto arriving = make<Container>();
        arriving->addChild(box(0, 0, 20, 20, 0x417A6B));
        arriving->addChild(box(a.width - 20, a.height - 20, 20, 20, 0x417A6B));
        arriving->setCacheAsBitmap(true);
        arriving->setX(-a.width + 30);
        stage->removeChild(*leaving);
        stage->addChild(arriving);
        render();
        EXPECT_EQ(differenceFromFresh(), "");
        const qint64 arrivingBytes = qint64(a.width * a.height * 4);
        const qint64 held = renderer.pictureBytes();
        if (a.takesTheMemory)
            EXPECT_EQ(held, leavingBytes);
        else
            EXPECT_LT(held, leavingBytes + arrivingBytes) << "the memory left is freed";

        for (const double x : {-a.width / 2, -20.0, 0.0}) {
            arriving->setX(x);
            render();
            EXPECT_EQ(differenceFromFresh(), "") << "at " << x;
        }
        stage->removeChildren();
        render();
        EXPECT_LE(renderer.pictureBytes(), held) << "one picture's memory at most is kept spare";
    }
}

// While other things move, a page waiting beside the stage is drawn into its picture a share in each
// frame, from the top; when it slides in nothing of it is drawn again, and each frame shows it as a
// fresh renderer does. A change while it waits is drawn ahead anew. The first frame, which paints
// the whole stage, draws nothing ahead.
TEST_F(KeptPictureTest, PageWaitingBesideTheStageIsDrawnAheadAndSlidesInUndrawn)
{
    struct Case
    {
        const char* name;
        // Frames that repaint nothing draw ahead too.
        bool markerOffTheStage;
        bool changedWhileWaiting;
    };
    for (const Case& c : std::vector<Case>{{"marker on the stage", false, false},
                                           {"marker off the stage", true, false},
                                           {"changed while waiting", false, true}}) {
        SCOPED_TRACE(c.name);
        const bool changedWhileWaiting = c.changedWhileWaiting;
        WaitingPage waiting(*stage);
        if (c.markerOffTheStage)
            waiting.marker->setY(-50);
        render();
        ASSERT_GT(renderer.pictureBytes(), 0) << "a picture is made for the page beside the stage";
        EXPECT_GT(waiting.stripes.front()->drawn, 0);
        EXPECT_EQ(waiting.stripes.back()->drawn, 0) << "a frame draws only a share of the page";
        for (int frame = 0; frame < 40; ++frame) {
            waiting.moveMarker();
            render();
        }
        for (const auto& stripe : waiting.stripes)
            EXPECT_GT(stripe->drawn, 0);
        waiting.drawn();
        if (changedWhileWaiting) {
            waiting.stripes[5]->graphics().clear();
            waiting.stripes[5]->graphics().beginFill(0x3355AA);
            waiting.stripes[5]->graphics().drawRect(0, 125, 200, 25);
            waiting.stripes[5]->graphics().endFill();
            for (int frame = 0; frame < 40; ++frame) {
                waiting.moveMarker();
                render();
            }
            EXPECT_GT(waiting.drawn(), 0);
        }
        waiting.moveMarker();
        render();
        EXPECT_EQ(waiting.drawn(), 0) << "a picture drawn whole is not drawn again";

        for (const double y : {150.0, 100.4, 37.6, 0.0}) {
            waiting.page->setY(y);
            render();
            EXPECT_EQ(waiting.drawn(), 0) << "at " << y;
            EXPECT_EQ(differenceFromFresh(), "") << "at " << y;
            waiting.drawn();
        }
        stage->removeChildren();
        render();
    }
}

// Only a cached, shown page next to the stage is drawn ahead, and only in a frame that paints.
TEST_F(KeptPictureTest, NothingElseIsDrawnAhead)
{
    struct Case
    {
        const char* name;
        std::function<void(WaitingPage&)> set;
    };
    const std::vector<Case> cases = {
        {"farther than a stage below", [](WaitingPage& w) { w.page->setY(410); }},
        {"farther than a stage to the left",
         [](WaitingPage& w) {
             w.page->setX(-410);
             w.page->setY(0);
         }},
        {"hidden", [](WaitingPage& w) { w.page->setVisible(false); }},
        {"not cached", [](WaitingPage& w) { w.page->setCacheAsBitmap(false); }},
        {"filtered: its picture would be drawn whole at once",
         [](WaitingPage& w) {
             w.page->setCacheAsBitmap(false);
             GlowFilter glow;
             glow.blurX = glow.blurY = 4;
             w.page->setFilters({glow});
             w.page->setY(230);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingPage waiting(*stage);
        c.set(waiting);
        render();
        // The first frame draws all that shows, such as the page's edge.
        waiting.drawn();
        for (int frame = 0; frame < 3; ++frame) {
            waiting.moveMarker();
            render();
        }
        EXPECT_EQ(waiting.drawn(), 0);
        EXPECT_EQ(renderer.pictureBytes(), 0);
        stage->removeChildren();
        render();
    }

    WaitingPage still(*stage);
    render();
    still.drawn();
    for (int frame = 0; frame < 3; ++frame)
        render();
    EXPECT_EQ(still.drawn(), 0) << "a frame with nothing to paint draws nothing ahead";
    stage->removeChildren();
    render();
}

// A page of many small glowing marks waiting beside the stage: a frame stops drawing it ahead once its
// filters have run a few times, however much of its share is left, and the page is drawn whole in the
// end all the same.
TEST_F(KeptPictureTest, AFrameStopsDrawingAheadAfterAFewFirstGlows)
{
    const auto marker = paperAndMarker(*stage);
    auto page = stage->addChild(make<Container>());
    std::vector<std::shared_ptr<CountedShape>> marks;
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            auto mark = page->addChild(make<CountedShape>());
            // Each of its own colour, so that no glow serves another.
            mark->graphics().beginFill(0x400000 + quint32(row * 20 + column) * 97);
            mark->graphics().drawRect(10 * column + 2, 10 * row + 2, 6, 6);
            mark->graphics().endFill();
            GlowFilter glow;
            glow.blurX = glow.blurY = 2;
            mark->setFilters({glow});
            marks.push_back(mark);
        }
    }
    page->setCacheAsBitmap(true);
    page->setY(200);
    render();
    const auto firstDrawn = [&] {
        int count = 0;
        for (const auto& mark : marks)
            count += std::exchange(mark->drawn, 0);
        return count;
    };
    const int most = mostPerFrame(*marker, 200, firstDrawn);
    // A square of the frame's share holds a few marks; the whole share a few dozen.
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 12) << "drawing ahead goes on past the first glows of a frame";
    page->setY(0);
    render();
    EXPECT_EQ(firstDrawn(), 0) << "the page was drawn whole ahead";
    EXPECT_EQ(differenceFromFresh(), "");
    stage->removeChildren();
    render();
}

// The edge of a page that never showed, a narrow column beyond the stage, is drawn ahead in parts as
// tall as a band allows: a frame walks the page a few times, not once for every few pixels of it.
TEST_F(KeptPictureTest, ANarrowRestOfAPageIsDrawnAheadInAFewParts)
{
    const auto marker = paperAndMarker(*stage);
    auto page = stage->addChild(make<Container>());
    auto card = page->addChild(make<CountedShape>());
    card->graphics().beginFill(0x417A6B);
    card->graphics().drawRect(0, 0, 200, 200);
    card->graphics().endFill();
    page->setCacheAsBitmap(true);
    // All of it on the stage but its right edge.
    page->setX(7);
    render();
    const int most = mostPerFrame(*marker, 40, [&] { return std::exchange(card->drawn, 0); });
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 5) << "a frame drew ahead in slivers";
    page->setX(0);
    render();
    EXPECT_EQ(card->drawn, 0) << "the edge was drawn whole ahead";
    EXPECT_EQ(differenceFromFresh(), "");
}

// A page shown but for a few pixels at its edge (its shadow beyond the stage) has its picture drawn to
// the edge: when it moves and they come in, nothing of it is drawn again.
TEST_F(KeptPictureTest, APictureShownAllButItsEdgeIsDrawnToTheEdge)
{
    stage->addChild(box(0, 0, 200, 200, 0xF7F5F0));
    // Beyond the left edge of the stage, and beyond the right one.
    for (const double x : {-5.0, 25.0}) {
        SCOPED_TRACE(x);
        auto page = stage->addChild(make<Container>());
        auto card = page->addChild(make<CountedShape>());
        card->graphics().beginFill(0x417A6B);
        card->graphics().drawRect(0, 0, 180, 180);
        card->graphics().endFill();
        page->setCacheAsBitmap(true);
        page->setX(x);
        render();
        card->drawn = 0;
        page->setX(10);
        render();
        EXPECT_EQ(card->drawn, 0) << "the edge was drawn apart";
        EXPECT_EQ(differenceFromFresh(), "");
        stage->removeChild(*page);
        render();
    }
}

// A kept picture that is the first drawing where it lies is copied there instead of laid over a cleared
// area; what lies under a picture still shows through it, whatever was drawn first, and every frame
// equals the stage painted straight through a painter (which lays everything over a cleared picture).
TEST_F(KeptPictureTest, APictureDrawnFirstIsCopiedAndOneOverOthersLetsThemShow)
{
    const auto straight = [this] {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Renderer().paint(painter, *stage, QTransform());
        return image;
    };
    // A page with a hole in it, on its own picture.
    const auto ring = [](quint32 color) {
        auto page = make<Container>();
        page->graphics().beginFill(color);
        page->graphics().drawRect(0, 0, 100, 100);
        page->graphics().drawRect(30, 30, 40, 40);
        page->graphics().endFill();
        page->setCacheAsBitmap(true);
        return page;
    };
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<Container>(Stage&)> build;
    };
    const std::vector<Case> cases = {
        {"first on the stage", [&](Stage& s) { return s.addChild(ring(0x417A6B)); }},
        {"over a box drawn before it",
         [&](Stage& s) {
             s.addChild(box(20, 20, 120, 120, 0xAA3333));
             return s.addChild(ring(0x417A6B));
         }},
        {"over another picture",
         [&](Stage& s) {
             auto under = s.addChild(ring(0xD0B892));
             under->setX(25);
             under->setY(25);
             return s.addChild(ring(0x417A6B));
         }},
        {"in a half-transparent parent",
         [&](Stage& s) {
             auto parent = s.addChild(make<Container>());
             parent->setAlpha(0.5);
             return parent->addChild(ring(0x417A6B));
         }},
        {"in a scrolled parent, over a box that goes",
         [&](Stage& s) {
             // Outside the parent's window but under the page: its pixels must not stay behind.
             s.addChild(box(80, 80, 40, 40, 0xAA3333))->setName(QStringLiteral("goes"));
             auto parent = s.addChild(make<Container>());
             parent->setScrollRect(QRectF(10, 10, 60, 60));
             return parent->addChild(ring(0x417A6B));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = c.build(*stage);
        for (const QPointF& at : {QPointF(10, 10), QPointF(14, 10), QPointF(40, 57), QPointF(-30, 120)}) {
            if (const auto goes = stage->getChildByName(QStringLiteral("goes")); goes && at.x() != 10)
                stage->removeChild(*goes);
            page->setX(at.x());
            page->setY(at.y());
            render();
            const Difference d = difference(renderer.image(), straight());
            EXPECT_EQ(d.largest, 0) << "at " << at.x() << ", " << at.y() << ": pixel " << d.at.x() << ", "
                                    << d.at.y();
        }
        stage->removeChildren();
        render();
    }
}

} // namespace
