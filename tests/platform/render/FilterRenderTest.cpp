/*
 * Renders small scenes and reads pixels back to pin where each bitmap filter puts its colour and
 * how far it reaches. Several tests share a helper that empties the stage, adds one box with one
 * filter and renders; the box's edges at 80 and 119 are the reference for their sample points.
 * Others compare whole pictures, such as an effect against its knocked-out form, or a renderer
 * that has already drawn something against a new one. The picture is handed out by reference, so a
 * test that needs one after a later render copies it.
 */
#include "RenderFixture.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace platform;
using rendertest::near;
using rendertest::RenderFixture;

namespace {

class FilterRenderTest : public RenderFixture
{
protected:
    // A 40 x 40 box at (80, 80) with the filter.
    const QImage& filtered(quint32 color, const BitmapFilter& filter)
    {
        // Clearing first lets a test call this repeatedly without the previous box showing
        // through. The box covers columns and rows 80 to 119, so 79 and 120 are the first pixels
        // outside it.
        stage->removeChildren();
        auto shape = stage->addChild(box(80, 80, 40, 40, color));
        shape->setFilters({filter});
        return render();
    }
};

// The runtime's blur of n is an n-pixel box: a one-pixel line spreads over n columns.
TEST_F(FilterRenderTest, BlurSpreadsAPixelOverItsBoxPerPass)
{
    // One row for each number of passes, with the first and last column that must hold any ink for
    // a line drawn at x = 100.
    struct Case
    {
        int quality;
        int firstInked;
        int lastInked;
    };
    // A box of 4 has no middle pixel. One pass spreads the line from 1 column left to 2 right, 99
    // to 102. The second leans the other way, 2 left and 1 right, which adds up to 3 on both
    // sides: 97 to 103, or 4 + 4 - 1 = 7 columns. Two passes leaning the same way would give 98 to
    // 104 instead.
    for (const Case& c : std::vector<Case>{{1, 99, 102}, {2, 97, 103}}) {
        SCOPED_TRACE(c.quality);
        stage->removeChildren();
        auto line = stage->addChild(box(100, 50, 1, 100, 0xFFFFFF));
        line->setFilters({BlurFilter{4, 0, c.quality}});
        const QImage& image = render();
        int first = -1;
        int last = -1;
        // Row 100 is the middle of the line, which runs from y = 50 to 149, so its ends play no
        // part. The first inked column is kept once found and the last one moves on with each hit;
        // both stay -1 if nothing was drawn.
        for (int x = 90; x < 110; ++x) {
            if (at(image, x, 100).alpha() > 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        EXPECT_EQ(first, c.firstInked);
        EXPECT_EQ(last, c.lastInked);
        if (c.quality == 1) {
            // The line's full alpha is shared by four columns: 255 / 4 = 63.75. After a second
            // pass the columns are no longer equal, so this holds for quality 1 alone.
            EXPECT_NEAR(at(image, 100, 100).alpha(), 64, 2) << "a quarter in each column";
        }
        EXPECT_EQ(at(image, 100, 40).alpha(), 0) << "blurY 0 leaves the rows alone";
    }
}

TEST_F(FilterRenderTest, GlowTintsTheEdgesOutsideOrInside)
{
    // Column 78 lies two pixels outside the box, within a blur of 8, while column 60 is twenty
    // pixels away. The inner and knockout variants start as copies of this filter, so each differs
    // from it in a single flag.
    GlowFilter outer;
    outer.color = 0x00FF00;
    outer.blurX = outer.blurY = 8;
    const QImage& around = filtered(0xFF0000, outer);
    EXPECT_EQ(at(around, 78, 100).green(), 255);
    EXPECT_GT(at(around, 78, 100).alpha(), 100) << "glow just outside";
    EXPECT_TRUE(near(at(around, 100, 100), 0xFFFF0000)) << "the object on top";
    EXPECT_EQ(at(around, 60, 100).alpha(), 0) << "past the glow's reach";

    GlowFilter inner = outer;
    inner.inner = true;
    const QImage& within = filtered(0xFF0000, inner);
    EXPECT_EQ(at(within, 77, 100).alpha(), 0);
    // Column 81 is inside the box, whose own colour has no green, so any green read here comes
    // from the glow.
    EXPECT_GT(at(within, 81, 100).green(), 100) << "glow along the inner edge";
    EXPECT_TRUE(near(at(within, 100, 100), 0xFFFF0000)) << "the middle untouched";

    GlowFilter knockout = outer;
    knockout.knockout = true;
    const QImage& ring = filtered(0xFF0000, knockout);
    EXPECT_EQ(at(ring, 100, 100).alpha(), 0) << "the object knocked out";
    EXPECT_GT(at(ring, 78, 100).alpha(), 100);
}

TEST_F(FilterRenderTest, DropShadowFallsAlongTheAngle)
{
    // With no blur the shadow is a sharp copy of the box moved 10 down, covering rows 90 to 129.
    // That gives the sample rows their meaning: 125 is shadow alone, 115 is box and shadow
    // together, 135 is past both, and 85 is box alone.
    DropShadowFilter shadow;
    shadow.distance = 10;
    shadow.angle = 90; // straight down
    shadow.blurX = shadow.blurY = 0;
    shadow.color = 0x0000FF;
    shadow.alpha = 0.5;
    const QImage& image = filtered(0xFF0000, shadow);
    // The expected colour is written unpremultiplied: full blue with an alpha of 0.5 * 255, about
    // 0x80.
    EXPECT_TRUE(near(at(image, 100, 125), 0x800000FF)) << "below the object";
    EXPECT_TRUE(near(at(image, 100, 115), 0xFFFF0000)) << "the object over its shadow";
    EXPECT_EQ(at(image, 100, 135).alpha(), 0);
    EXPECT_EQ(at(image, 100, 85).alpha(), 255);

    DropShadowFilter hidden = shadow;
    hidden.hideObject = true;
    const QImage& alone = filtered(0xFF0000, hidden);
    EXPECT_TRUE(near(at(alone, 100, 115), 0x800000FF)) << "only the shadow";
    // Row 85 belongs to the box but lies above the shadow's first row, 90, so hiding the object
    // leaves it empty.
    EXPECT_EQ(at(alone, 100, 85).alpha(), 0);

    DropShadowFilter inner = shadow;
    inner.inner = true;
    const QImage& inside = filtered(0xFF0000, inner);
    // An inner shadow shows where the moved copy no longer covers the box, here rows 80 to 89. At
    // half strength over red, blue comes to about 128. Row 115 is still covered by the copy and
    // stays plain red.
    EXPECT_GT(at(inside, 100, 84).blue(), 100) << "shadow under the top edge";
    EXPECT_TRUE(near(at(inside, 100, 115), 0xFFFF0000));
    EXPECT_EQ(at(inside, 100, 125).alpha(), 0);
}

// Under an object it shows, an outer glow or shadow gives each pixel the object's plus what the same
// filter knocked out gives: the effect times the room the object leaves, rounded as the raster engine
// does. A half-transparent disc with soft edges meets every alpha.
TEST_F(FilterRenderTest, AnEffectUnderItsObjectIsTheObjectPlusTheEffectKnockedOut)
{
    // Draws the same disc with the given filters, or bare for an empty list, and returns a copy,
    // because three of these pictures are compared with each other below.
    const auto drawn = [&](const std::vector<BitmapFilter>& filters) {
        stage->removeChildren();
        auto disc = stage->addChild(make<Shape>());
        disc->graphics().beginFill(0xC04020, 0.7);
        disc->graphics().drawCircle(100, 100, 23.5);
        disc->graphics().endFill();
        disc->setFilters(filters);
        return render().copy();
    };
    GlowFilter glow;
    glow.color = 0x999999;
    glow.alpha = 0.3;
    glow.blurX = glow.blurY = 5;
    glow.strength = 2;
    glow.quality = 3;
    DropShadowFilter shadow;
    shadow.distance = 6;
    shadow.angle = 30;
    shadow.color = 0x2040FF;
    shadow.alpha = 0.8;
    shadow.blurX = shadow.blurY = 7;
    GlowFilter knockedGlow = glow;
    knockedGlow.knockout = true;
    DropShadowFilter knockedShadow = shadow;
    knockedShadow.knockout = true;
    const QImage object = drawn({});
    for (const auto& [name, under, knocked] :
         std::vector<std::tuple<const char*, BitmapFilter, BitmapFilter>>{
             {"glow", glow, knockedGlow}, {"shadow", shadow, knockedShadow}}) {
        SCOPED_TRACE(name);
        const QImage whole = drawn({under});
        const QImage ring = drawn({knocked});
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                // The check is exact, with no tolerance: a channel off by one in any pixel counts
                // as a difference. qRgba keeps the low eight bits of each channel, so a sum over
                // 255 would wrap and not clamp.
                const QRgb o = object.pixel(x, y);
                const QRgb k = ring.pixel(x, y);
                const QRgb sum = qRgba(qRed(o) + qRed(k), qGreen(o) + qGreen(k), qBlue(o) + qBlue(k),
                                       qAlpha(o) + qAlpha(k));
                differing += whole.pixel(x, y) != sum;
            }
        }
        EXPECT_EQ(differing, 0);
        // Keeps the comparison from passing on nothing: if the effect drew no pixels, the whole
        // would equal the object and the sum would still match. The disc ends at y = 123.5, so row
        // 127 can be inked by the effect alone.
        EXPECT_GT(qAlpha(ring.pixel(100, 127)), 0) << "the effect reaches past the object";
    }
}

TEST_F(FilterRenderTest, BevelLightsTheEdgesFacingTheAngle)
{
    // Only blur and distance are set. The light coming from the left, the bright and dark tints
    // and the inner type are the filter's defaults, so the checks below pin those too.
    BevelFilter bevel;
    bevel.blurX = bevel.blurY = 2;
    bevel.distance = 3;
    const QImage& image = filtered(0x808080, bevel);
    EXPECT_GT(at(image, 81, 100).red(), 200) << "highlight on the left edge";
    EXPECT_LT(at(image, 119, 100).red(), 60) << "shadow on the right edge";
    EXPECT_TRUE(near(at(image, 100, 100), 0xFF808080));
    EXPECT_EQ(at(image, 76, 100).alpha(), 0) << "an inner bevel stays inside";

    BevelFilter outer = bevel;
    outer.type = BevelType::Outer;
    const QImage& around = filtered(0x808080, outer);
    EXPECT_GT(at(around, 78, 100).alpha(), 0);
    // An outer bevel leaves the box itself alone: column 82, which is within reach of the inner
    // bevel's highlight, must keep the plain grey.
    EXPECT_TRUE(near(at(around, 82, 100), 0xFF808080));
}

TEST_F(FilterRenderTest, GradientBevelPaintsTheEdgesFromItsGradient)
{
    GradientBevelFilter bevel;
    bevel.blurX = bevel.blurY = 2;
    bevel.distance = 3;
    // Colours, alphas and ratios run in parallel. Ratio 0 colours the fully lit edge, 255 the
    // fully shaded one, and 128 stands for flat areas; its alpha of 0 is what leaves the middle of
    // the box grey.
    bevel.colors = {0xFF0000, 0x000000, 0x0000FF};
    bevel.alphas = {1, 0, 1};
    bevel.ratios = {0, 128, 255};
    const QImage& image = filtered(0x808080, bevel);
    const QColor lit = at(image, 81, 100);
    EXPECT_GT(lit.red(), 200) << "the lit edge takes the start of the gradient";
    EXPECT_LT(lit.blue(), 60);
    const QColor shaded = at(image, 119, 100);
    EXPECT_GT(shaded.blue(), 200) << "the shaded edge takes its end";
    EXPECT_LT(shaded.red(), 60);
    EXPECT_TRUE(near(at(image, 100, 100), 0xFF808080)) << "the flat middle stop is bare";
    EXPECT_EQ(at(image, 76, 100).alpha(), 0) << "an inner bevel stays inside";

    GradientBevelFilter noStops = bevel;
    // Only the colours are emptied; the alphas and ratios keep their three entries, so the filter
    // must cope with lists of unequal length and draw the box unchanged.
    noStops.colors.clear();
    EXPECT_TRUE(near(at(filtered(0x808080, noStops), 81, 100), 0xFF808080)) << "no gradient, no bevel";
}

TEST_F(FilterRenderTest, ColorMatrixWorksOnUnpremultipliedChannels)
{
    ColorMatrixFilter swap;
    // Each row makes one output channel, in the order red, green, blue, alpha, from those four
    // inputs and an offset in the fifth column. The first row has its 1 under blue and the third
    // under red, so 0xFF8000 becomes 0x0080FF.
    swap.matrix = {0, 0, 1, 0, 0, //
                   0, 1, 0, 0, 0, //
                   1, 0, 0, 0, 0, //
                   0, 0, 0, 1, 0};
    auto shape = stage->addChild(box(0, 0, 50, 50, 0xFF8000, 0.5));
    shape->setFilters({swap});
    EXPECT_TRUE(near(at(render(), 25, 25), 0x800080FF));

    ColorMatrixFilter offsets;
    // The entries left unset keep their default, which acts as the identity. Index 4 is the offset
    // of row 0 and index 18 is row 3, column 3. Green shows which channels the matrix sees: it
    // must stay 0x80 when alpha doubles, whereas premultiplied it would be about 0x40 under full
    // alpha. Red is already 255, so its offset is clamped.
    offsets.matrix[4] = 255; // red offset
    offsets.matrix[18] = 2;  // alpha doubled
    shape->setFilters({offsets});
    EXPECT_TRUE(near(at(render(), 25, 25), 0xFFFF8000));
}

TEST_F(FilterRenderTest, ConvolutionTakesTheMatrixDivisorAndBias)
{
    struct Case
    {
        const char* name;
        ConvolutionFilter filter;
        QPoint sample;
        quint32 expected;
    };
    ConvolutionFilter right; // each pixel takes its right neighbour: the picture moves one pixel left
    right.matrixX = right.matrixY = 3;
    // The single 1 is at index 5, row 1 and column 2, the neighbour to the right. Alpha has to
    // move with the colour, so it is not preserved, and with clamping off the last column finds
    // nothing beyond the box and turns clear.
    right.matrix = {0, 0, 0, 0, 0, 1, 0, 0, 0};
    right.preserveAlpha = false;
    right.clamp = false;
    ConvolutionFilter brighter;
    brighter.matrixX = brighter.matrixY = 3;
    brighter.matrix = {0, 0, 0, 0, 2, 0, 0, 0, 0};
    // Red comes to 255 * 2 / 4 + 40 = 167.5, or 0xA8, and the empty channels to the bias alone, 40
    // or 0x28. Alpha is untouched, as preserving it is the default here.
    brighter.divisor = 4;
    brighter.bias = 40;
    const std::vector<Case> cases = {
        {"moved left: new left edge", right, {79, 100}, 0xFFFF0000},
        {"moved left: old right edge", right, {119, 100}, 0x00000000},
        {"divisor and bias", brighter, {100, 100}, 0xFFA82828},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(near(at(filtered(0xFF0000, c.filter), c.sample.x(), c.sample.y()), c.expected));
    }
}

// Small filtered objects (a month's titles) are drawn one after another on one scratch picture: a ring
// drawn after a larger disc shows what it shows on a stage of its own.
TEST_F(FilterRenderTest, ASmallFilteredObjectShowsNothingOfTheOneBeforeIt)
{
    GlowFilter glow;
    glow.color = 0x00FF00;
    const auto ring = [] {
        auto shape = make<Shape>();
        shape->graphics().lineStyle(3, 0x0000FF);
        shape->graphics().drawCircle(150, 150, 12);
        return shape;
    };
    auto disc = stage->addChild(make<Shape>());
    disc->graphics().beginFill(0xFF0000);
    disc->graphics().drawCircle(50, 50, 45);
    disc->setFilters({glow});
    stage->addChild(ring())->setFilters({glow});
    const QImage both = render().copy();

    stage->removeChildren();
    stage->addChild(ring())->setFilters({glow});
    Renderer alone;
    alone.render(*stage);
    // The ring's stroke ends 13.5 from its centre at 150, so this square holds the ring with its
    // glow. The disc ends at 95, well clear of it, so a difference here would be something left
    // over from drawing the disc.
    const QRect area(120, 120, 60, 60);
    EXPECT_TRUE(both.copy(area) == alone.image().copy(area));
    EXPECT_EQ(at(both, 150, 150).alpha(), 0) << "the ring's middle is clear";
}

TEST_F(FilterRenderTest, FiltersRunInOrderOnTheWholeSubtree)
{
    auto holder = stage->addChild(make<Container>());
    holder->addChild(box(80, 80, 20, 40, 0xFF0000));
    holder->addChild(box(100, 80, 20, 40, 0x0000FF));
    GlowFilter glow;
    glow.color = 0x00FF00;
    ColorMatrixFilter redToGreen;
    // Green takes the incoming red, red is emptied, and blue and alpha pass through. Run after the
    // glow, this turns the glow's pure green to black while its alpha stays. In the opposite order
    // column 78 would still be green.
    redToGreen.matrix = {0, 0, 0, 0, 0, //
                         1, 0, 0, 0, 0, //
                         0, 0, 1, 0, 0, //
                         0, 0, 0, 1, 0};
    holder->setFilters({glow, redToGreen});
    const QImage& image = render();
    EXPECT_TRUE(near(at(image, 90, 100), 0xFF00FF00)) << "red became green";
    EXPECT_TRUE(near(at(image, 110, 100), 0xFF0000FF));
    EXPECT_GT(at(image, 78, 100).alpha(), 0);
    EXPECT_EQ(at(image, 78, 100).green(), 0) << "the green glow had no red to give";
    EXPECT_GT(at(image, 122, 100).alpha(), 0) << "one glow around both children";
}

// A glowing title's result is taken again for a field drawn from the same layout at the same place and
// size: anything else that shows in its pixels must have it filtered anew.
TEST_F(FilterRenderTest, AGlowingTitleChangedNeverShowsTheResultOfTheOldOne)
{
    const auto glowOf = [](quint32 color) {
        GlowFilter glow;
        glow.color = color;
        glow.blurX = glow.blurY = 4;
        glow.strength = 2;
        return glow;
    };
    // The format is set before the text, so that the text goes in under it. The cases below also
    // use this to restyle a field whose text stays "12".
    const auto titled = [](TextField& field, const QString& text, quint32 color, double size) {
        TextFormat format = TextFormat::defaults();
        format.size = size;
        format.color = color;
        format.align = TextFormat::Align::Center;
        field.setDefaultTextFormat(format);
        field.setText(text);
    };
    // One way of changing the second title after its result has been taken from the first. The
    // functions hold references to the two helpers above, so they may only run inside this test.
    struct Case
    {
        const char* name;
        std::function<void(TextField&)> change;
    };
    const std::vector<Case> cases{
        {"text", [&](TextField& f) { titled(f, QStringLiteral("13"), 0x333333, 14); }},
        {"colour", [&](TextField& f) { titled(f, QStringLiteral("12"), 0xCC2222, 14); }},
        {"size", [&](TextField& f) { titled(f, QStringLiteral("12"), 0x333333, 18); }},
        {"width", [](TextField& f) { f.setWidth(60); }},
        {"height", [](TextField& f) { f.setHeight(12); }},
        {"filter", [&](TextField& f) { f.setFilters({glowOf(0x22AA44)}); }},
        {"fraction of a pixel", [](TextField& f) { f.setX(f.x() + 0.5); }},
        {"background",
         [](TextField& f) {
             f.setBackground(true);
             f.setBackgroundColor(0xFFEE88);
         }},
        {"border", [](TextField& f) { f.setBorder(true); }},
        {"back as it was",
         [&](TextField& f) {
             titled(f, QStringLiteral("13"), 0x333333, 14);
             titled(f, QStringLiteral("12"), 0x333333, 14);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        // Two equal titles, so that the second takes the first one's result.
        std::vector<std::shared_ptr<TextField>> fields;
        // Both positions are whole pixels and the fields, 40 wide, do not overlap, so the two
        // titles differ only in where they stand.
        for (const double x : {20.0, 100.0}) {
            auto field = stage->addChild(make<TextField>());
            titled(*field, QStringLiteral("12"), 0x333333, 14);
            field->setX(x);
            field->setY(40);
            field->setWidth(40);
            field->setHeight(24);
            field->setFilters({glowOf(0x3366CC)});
            fields.push_back(field);
        }
        render();
        EXPECT_EQ(differenceFromFresh(), std::string());
        c.change(*fields[1]);
        // Drawn while the unchanged first title is still on the stage, since its result is the one
        // that could be taken by mistake.
        render();
        // Alone, a fresh renderer has nothing kept to take for it.
        stage->removeChild(*fields[0]);
        render();
        EXPECT_EQ(differenceFromFresh(), std::string());
    }
    stage->removeChildren();
}

} // namespace
