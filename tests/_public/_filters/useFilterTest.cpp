#include "_public/_filters/useFilter.h"

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/render/RenderFixture.h"
#include "platform/text/TextField.h"
#include "support/ValueBuilders.h"

#include <gtest/gtest.h>

using namespace platform;
using pub::useFilter;
using rendertest::near;
using rendertest::RenderFixture;

namespace {

const Value none;

GlowFilter glow(quint32 color, double alpha)
{
    GlowFilter f;
    f.color = color;
    f.alpha = alpha;
    f.blurX = f.blurY = 5;
    f.strength = 1;
    f.quality = 3;
    return f;
}

ConvolutionFilter kernel(std::vector<double> matrix)
{
    ConvolutionFilter f;
    f.matrixX = f.matrixY = 3;
    f.matrix = std::move(matrix);
    return f;
}

TEST(useFilter, PresetsReplaceTheEffectsOfTheTarget)
{
    DropShadowFilter shadow;
    shadow.alpha = 0.5;
    shadow.blurX = shadow.blurY = 5;
    shadow.quality = 3;
    GradientBevelFilter plainBevel;
    GradientBevelFilter bevel;
    bevel.angle = 225;
    bevel.colors = {0xFFFFCC, 0xFEFE78, 0x8F8E01};
    bevel.alphas = {1, 0, 1};
    bevel.ratios = {0, 128, 255};
    bevel.blurX = bevel.blurY = 8;
    bevel.quality = 3;
    const double g[] = {0.3086, 0.6094, 0.082};
    const ColorMatrixFilter gray{{g[0], g[1], g[2], 0, 0, g[0], g[1], g[2], 0, 0, g[0], g[1], g[2], 0, 0, //
                                  0,    0,    0,    1, 0}};
    const ColorMatrixFilter negative{{-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0}};

    struct Case
    {
        const char* what;
        QString type;
        Value settings;
        std::vector<BitmapFilter> expected;
    };
    const std::vector<Case> cases = {
        {"the day-cell title's glow",
         useFilter::GLOW,
         objectOf({{"color", 0x999999}, {"alpha", 0.3}}),
         {glow(0x999999, 0.3)}},
        {"a colour as hexadecimal text",
         useFilter::GLOW,
         objectOf({{"color", "0x999999"}}),
         {glow(0x999999, 1)}},
        {"a colour that is no number",
         useFilter::GLOW,
         objectOf({{"color", "灰色"}, {"alpha", 0.3}}),
         {glow(0, 0.3)}},
        {"names without a value keep the preset",
         useFilter::GLOW,
         objectOf({{"color", Value::null()}, {"alpha", Value()}}),
         {glow(0, 1)}},
        {"no settings: no glow", useFilter::GLOW, none, {}},
        {"a text is no settings object", useFilter::GLOW, Value(QStringLiteral("color")), {}},
        {"shadow", useFilter::SHADOW, Value::object(), {shadow}},
        {"no settings: no shadow", useFilter::SHADOW, Value(QString()), {}},
        {"blur", useFilter::BLUR, objectOf({{"blurX", 2}}), {BlurFilter{2, 5, 3}}},
        {"no settings: no blur", useFilter::BLUR, none, {}},
        {"bevel without settings", useFilter::BEVEL, none, {plainBevel}},
        {"bevel", useFilter::BEVEL, Value::object(), {bevel}},
        {"gray", useFilter::GRAY, none, {gray}},
        {"gray cleared", useFilter::GRAY, objectOf({{"clear", true}}), {}},
        {"negative", useFilter::NEGATIVE, objectOf({{"clear", false}}), {negative}},
        {"sharpen", useFilter::SHARPEN, none, {kernel({0, -1, 0, -1, 5, -1, 0, -1, 0})}},
        {"edges, as sharpen",
         useFilter::EDGES,
         objectOf({{"strength", 2}}),
         {kernel({0, -1, 0, -1, 2, -1, 0, -1, 0})}},
        {"sharpen of strength 0", useFilter::SHARPEN, objectOf({{"strength", 0}}), {}},
        {"sharpen of a strength that is no number", useFilter::SHARPEN, objectOf({{"strength", "x"}}), {}},
        {"emboss", useFilter::EMBOSS, none, {kernel({-3, -1, 0, -1, 1, 1, 0, 1, 3})}},
        {"emboss of strength 4, the default",
         useFilter::EMBOSS,
         objectOf({{"strength", 4}}),
         {kernel({-3, -1, 0, -1, 1, 1, 0, 1, 3})}},
        {"emboss of strength 1",
         useFilter::EMBOSS,
         objectOf({{"strength", 1}}),
         {kernel({0, -1, 0, -1, 1, 1, 0, 1, 0})}},
        {"emboss of strength 0", useFilter::EMBOSS, objectOf({{"strength", 0}}), {}},
    };
    for (const Case& c : cases) {
        auto target = make<Shape>();
        target->setFilters({BlurFilter{}, GlowFilter{}});
        useFilter(*target, c.type, c.settings);
        EXPECT_EQ(target->filters(), c.expected) << c.what;
    }
}

TEST(useFilter, GrayTwiceLeavesOneEffect)
{
    auto target = make<Shape>();
    useFilter(*target, useFilter::GRAY);
    useFilter(*target, useFilter::GRAY);
    EXPECT_EQ(target->filters().size(), 1u);
}

TEST(useFilter, ColorReplacesTheColourTransform)
{
    const auto tint = [](quint32 rgb, double alpha = 1) {
        ColorTransform t;
        t.setColor(rgb);
        t.alphaMultiplier = alpha;
        return t;
    };
    ColorTransform ownRed = tint(0x417A6B);
    ownRed.redOffset = 255;
    ColorTransform scaled;
    scaled.redMultiplier = 0.5;
    scaled.greenMultiplier = 2;
    scaled.alphaMultiplier = 0.25;
    struct Case
    {
        const char* what;
        Value settings;
        ColorTransform expected;
    };
    const std::vector<Case> cases = {
        {"a note's colour", objectOf({{"color", 0x417A6B}}), tint(0x417A6B)},
        {"a colour read as a double", objectOf({{"color", 4291179.0}}), tint(0x417A6B)},
        {"a colour as hexadecimal text", objectOf({{"color", "0x417A6B"}}), tint(0x417A6B)},
        {"a colour that is no number", objectOf({{"color", "#417A6B"}}), tint(0)},
        {"an empty colour text", objectOf({{"color", ""}}), tint(0)},
        {"the colour resets an earlier multiplier", objectOf({{"redMul", 0.5}, {"color", 0x417A6B}}),
         tint(0x417A6B)},
        {"an offset replaces a part of the colour", objectOf({{"red", 255}, {"color", 0x417A6B}}), ownRed},
        {"alpha", objectOf({{"color", 0x417A6B}, {"alpha", 0.5}}), tint(0x417A6B, 0.5)},
        {"multipliers", objectOf({{"redMul", 0.5}, {"greenMul", 2}, {"alpha", 0.25}}), scaled},
        {"no settings: the identity", none, ColorTransform()},
    };
    for (const Case& c : cases) {
        auto target = make<Shape>();
        target->setAlpha(0.3);
        target->setColorTransform(tint(0xFF0000, 0.3));
        useFilter(*target, useFilter::COLOR, c.settings);
        EXPECT_EQ(target->colorTransform(), c.expected) << c.what;
        EXPECT_TRUE(target->filters().empty()) << c.what;
    }
}

TEST(useFilter, AnUnknownNameChangesNothing)
{
    for (const QString& type : {QString(), QStringLiteral("Glow"), QStringLiteral("shine")}) {
        auto target = make<Shape>();
        target->setFilters({BlurFilter{}});
        target->setAlpha(0.5);
        TraceCapture traces;
        useFilter(*target, type, objectOf({{"color", 0xFF0000}}));
        EXPECT_EQ(traces.lines(), QStringList{"error filter!"}) << type.toStdString();
        EXPECT_EQ(target->filters(), std::vector<BitmapFilter>{BlurFilter{}});
        EXPECT_EQ(target->alpha(), 0.5);
    }
}

class useFilterRenderTest : public RenderFixture
{
};

// The month grid's day titles: grey light around the characters, the characters themselves unchanged.
TEST_F(useFilterRenderTest, GlowLiesUnderTheDayTitle)
{
    auto title = stage->addChild(make<TextField>());
    TextFormat format;
    format.size = 24;
    format.color = 0x333333;
    title->setDefaultTextFormat(format);
    title->setAutoSize(AutoSize::Left);
    title->setText(QStringLiteral("初一"));
    title->setX(40);
    title->setY(40);
    const QImage plain = render().copy();
    // The first inked pixel of a row through the characters.
    int row = -1;
    int left = -1;
    for (int y = 40; y < 80 && left < 0; ++y) {
        for (int x = 40; x < 140; ++x) {
            if (at(plain, x, y).alpha() > 200) {
                row = y;
                left = x;
                break;
            }
        }
    }
    ASSERT_GE(left, 42) << "the title is drawn";
    EXPECT_EQ(at(plain, left - 2, row).alpha(), 0);

    useFilter(*title, useFilter::GLOW, objectOf({{"color", 0x999999}, {"alpha", 0.3}}));
    const QImage& glowing = render();
    const QColor halo = at(glowing, left - 2, row);
    EXPECT_GT(halo.alpha(), 5) << "the glow reaches past the character";
    EXPECT_LE(halo.alpha(), 0.3 * 255 + 3);
    EXPECT_NEAR(halo.red(), 0x99, 12);
    EXPECT_NEAR(halo.blue(), 0x99, 12);
    EXPECT_TRUE(near(at(glowing, left, row), 0xFF333333, 40)) << "the character keeps its ink";
}

// The note editor's swatch: a shape of any colours shows wholly in the note's colour.
TEST_F(useFilterRenderTest, ColorTintsTheSwatchKeepingItsTransparency)
{
    auto swatch = stage->addChild(make<Shape>());
    swatch->graphics().beginFill(0xFFFFFF);
    swatch->graphics().drawRect(10, 10, 40, 40);
    swatch->graphics().beginFill(0x000000, 0.5);
    swatch->graphics().drawRect(60, 10, 40, 40);
    swatch->graphics().endFill();
    swatch->setAlpha(0.2);
    useFilter(*swatch, useFilter::COLOR, objectOf({{"color", 0x417A6B}}));
    const QImage& image = render();
    EXPECT_TRUE(near(at(image, 30, 30), 0xFF417A6B));
    EXPECT_TRUE(near(at(image, 80, 30), 0x80417A6B));
    EXPECT_EQ(at(image, 55, 30).alpha(), 0);

    useFilter(*swatch, useFilter::COLOR);
    EXPECT_TRUE(near(at(render(), 30, 30), 0xFFFFFFFF)) << "no settings take the tint away";
}

TEST_F(useFilterRenderTest, RefAddsAFadingMirrorBelowTheTarget)
{
    auto holder = stage->addChild(make<Container>());
    auto target = holder->addChild(make<Shape>());
    target->graphics().beginFill(0xFF0000);
    target->graphics().drawRect(0, 0, 40, 20);
    target->graphics().beginFill(0x0000FF);
    target->graphics().drawRect(0, 20, 40, 20);
    target->graphics().endFill();
    useFilter(*target, useFilter::REF, objectOf({{"alpha", 1}, {"long", 255}, {"hei", 0}}));
    ASSERT_EQ(holder->numChildren(), 2);
    const auto reflection = std::dynamic_pointer_cast<Bitmap>(holder->getChildAt(1));
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->y(), 40);
    EXPECT_EQ(reflection->bitmapData()->rect(), QRect(0, 0, 40, 40));

    const QImage& image = render();
    const QColor nearTop = at(image, 20, 42);
    const QColor nearBottom = at(image, 20, 77);
    EXPECT_GT(nearTop.blue(), 200) << "upside down: the blue half comes first";
    EXPECT_GT(nearBottom.red(), 200);
    EXPECT_GT(nearTop.alpha(), nearBottom.alpha()) << "it fades downwards";

    // A target without a parent has nowhere to put one.
    auto alone = make<Shape>();
    useFilter(*alone, useFilter::REF);
}

} // namespace
