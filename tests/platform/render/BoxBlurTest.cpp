/*
 * Checks two optimised parts of the renderer against simple versions that compute the same result
 * the slow way. boxBlur is compared byte for byte with a direct sum over each box. FilteredLayers,
 * which keeps results and shares a scratch picture, is compared with filtering or drawing on a
 * separate image. Its tests use one instance for many layers in a fixed order, because stale
 * results and leftover pixels only show after earlier work.
 */
#include "platform/render/BoxBlur.h"

#include "platform/display/BitmapFilter.h"
#include "platform/render/FilteredLayers.h"
#include "platform/render/ImageFilters.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace platform;

namespace {

// The plain blur, pixel by pixel over the whole image: a box of w pixels, leaning back on even passes
// when w is even, 0 outside, each sum divided in the same 16.16 fixed point.
std::vector<uchar> referenceBlur(std::vector<uchar> pixels, int width, int height, int channels, int boxX,
                                 int boxY, int passes)
{
    // Reads outside the image count as 0 and are still part of the divisor, so the blur fades
    // towards the edges.
    const auto at = [&](const std::vector<uchar>& p, int x, int y, int c) -> quint32 {
        return x < 0 || y < 0 || x >= width || y >= height ? 0
                                                           : p[(std::size_t(y) * width + x) * channels + c];
    };
    const auto pass = [&](int box, int number, bool across) {
        // A box of one pixel is the pixel itself, so the pass changes nothing.
        if (box <= 1)
            return;
        // A box of 4 reaches 2 back and 1 ahead, and the next pass swaps the two, so the
        // half-pixel shifts cancel in pairs. A box of 5 reaches 2 both ways and the swap has no
        // effect.
        int before = box / 2;
        int after = box - 1 - before;
        if (number % 2 == 1)
            std::swap(before, after);
        // The rounded reciprocal in 16.16. For a box of 3 it is 21845, and three pixels of 255 sum
        // to 765, which comes back as 255 after the rounding below. With a box of at most 255 the
        // product fits in 32 bits.
        const quint32 scale = (65536u + quint32(box) / 2) / quint32(box);
        // Sums read from a copy, as pixels is overwritten while the pass runs.
        const std::vector<uchar> source = pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c) {
                    quint32 sum = 0;
                    for (int d = -before; d <= after; ++d)
                        sum += across ? at(source, x + d, y, c) : at(source, x, y + d, c);
                    pixels[(std::size_t(y) * width + x) * channels + c] = uchar((sum * scale + 32768) >> 16);
                }
    };
    // Both directions run within each pass and share its number, so even boxes lean the same way
    // across and down.
    for (int number = 0; number < passes; ++number) {
        pass(boxX, number, true);
        pass(boxY, number, false);
    }
    return pixels;
}

// What the test image holds: two neighbouring pixels in the middle, two opposite corners, random
// bytes everywhere, or nothing set.
enum class Ink { Dot, Corner, Noise, Nothing };

std::vector<uchar> inked(Ink ink, int width, int height, int channels)
{
    std::vector<uchar> pixels(std::size_t(width) * height * channels, 0);
    // Channels get different values, 255, 215, 175 and 135, so a blur that mixed them up would be
    // noticed.
    const auto set = [&](int x, int y) {
        for (int c = 0; c < channels; ++c)
            pixels[(std::size_t(y) * width + x) * channels + c] = uchar(255 - 40 * c);
    };
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    switch (ink) {
    // The second pixel is at width / 2 + 1, so the image has to be at least 3 wide.
    case Ink::Dot:
        set(width / 2, height / 2);
        set(width / 2 + 1, height / 2);
        break;
    case Ink::Corner:
        set(0, 0);
        set(width - 1, height - 1);
        break;
    case Ink::Noise:
        for (uchar& v : pixels)
            v = uchar(random() % 256);
        break;
    case Ink::Nothing:
        break;
    }
    return pixels;
}

// The fast blur works on the area around the set pixels only, with a ring of rows: it must give the
// plain blur's every pixel, at the image's edges too and with rows longer than the pixels.
TEST(BoxBlurTest, MatchesThePlainBlurPixelForPixel)
{
    struct Case
    {
        int width;
        int height;
        int channels;
        double blurX;
        double blurY;
        int passes;
        Ink ink;
    };
    // The cases mix odd and even boxes, boxes larger than the image such as 30 on 23 x 19, blurs
    // that amount to no blur in one direction, fractional sizes, and an image with nothing set.
    const std::vector<Case> cases{
        {40, 30, 1, 5, 5, 3, Ink::Dot},      {40, 30, 1, 4, 6, 2, Ink::Dot},
        {40, 30, 4, 5, 5, 3, Ink::Dot},      {17, 13, 4, 8, 3, 1, Ink::Corner},
        {17, 13, 1, 2, 2, 3, Ink::Corner},   {23, 19, 4, 7, 9, 2, Ink::Noise},
        {23, 19, 1, 30, 30, 3, Ink::Noise},  {9, 7, 1, 0, 12, 3, Ink::Dot},
        {9, 7, 4, 12, 0.4, 15, Ink::Corner}, {12, 12, 4, 5, 5, 3, Ink::Nothing},
        {60, 3, 1, 255, 255, 1, Ink::Noise}, {3, 40, 4, 3.6, 4.4, 4, Ink::Dot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " channels " << c.channels << " blur " << c.blurX << ","
                     << c.blurY << " passes " << c.passes << " ink " << int(c.ink));
        const std::vector<uchar> source = inked(c.ink, c.width, c.height, c.channels);
        // The size is rounded, then kept within 1..255: 0 and 0.4 give 1, 3.6 and 4.4 both give 4.
        const auto box = [](double blur) { return std::clamp(int(std::lround(blur)), 1, 255); };
        const std::vector<uchar> expected =
            referenceBlur(source, c.width, c.height, c.channels, box(c.blurX), box(c.blurY), c.passes);
        // Rows with room past the pixels, which must stay as they were.
        const std::size_t rowBytes = std::size_t(c.width) * c.channels;
        // Five extra bytes also make the row length no multiple of the four-channel pixel size.
        const std::size_t stride = rowBytes + 5;
        std::vector<uchar> bits(stride * c.height, 0xAB);
        for (int y = 0; y < c.height; ++y)
            std::copy_n(source.begin() + std::ptrdiff_t(y * rowBytes), rowBytes,
                        bits.begin() + std::ptrdiff_t(y * stride));
        boxBlur(bits.data(), c.width, c.height, qsizetype(stride), c.channels, c.blurX, c.blurY, c.passes);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (std::size_t i = 0; i < stride; ++i) {
                const uchar got = bits[y * stride + i];
                // Within the row the reference decides; past it the filler byte has to survive.
                const uchar want = i < rowBytes ? expected[y * rowBytes + i] : uchar(0xAB);
                // Every wrong byte is counted, but only the first three of a case are reported, so
                // a broken blur doesn't flood the output.
                if (got != want && wrong++ < 3)
                    ADD_FAILURE() << "row " << y << " byte " << i << ": " << int(got) << " != " << int(want);
            }
        }
    }
}

// The seed moves the ellipse and changes its alpha a little, so different seeds give different
// pixels, while equal seeds give equal pixels in separately built images.
QImage sample(int seed)
{
    QImage image(24, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 40, 90, 180 + seed));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(4 + seed, 5, 12, 9));
    return image;
}

// The expected result, made without any kept ones. The fixed offset is the one the compared layers
// start with, as filtering may move it.
ImageLayer filteredDirectly(const QImage& image, const std::vector<BitmapFilter>& filters)
{
    ImageLayer layer{image, QPoint(10, 20)};
    applyFilters(layer, filters);
    return layer;
}

// All settings but the three arguments are fixed, so lists built from it differ only where a test
// says so.
GlowFilter glow(double strength, bool inner, bool knockout)
{
    GlowFilter f;
    f.color = 0x336699;
    f.alpha = 0.6;
    f.blurX = 5;
    f.blurY = 4;
    f.strength = strength;
    f.quality = 3;
    f.inner = inner;
    f.knockout = knockout;
    return f;
}

// Kept results serve only the same pixels through the same filters: a picture that changed, or other
// filters, are filtered anew, and a result served again is the one filtering gives.
TEST(FilteredLayersTest, ServesAResultOnlyForEqualPixelsAndFilters)
{
    // One instance serves all the rounds: the first can fill it, and the second asks for the same
    // results again.
    FilteredLayers kept;
    // The lists are close to each other on purpose. The last one ends in the same glow as the
    // first but has a blur before it, so comparing only part of a list would return the wrong
    // picture.
    const std::vector<std::vector<BitmapFilter>> filterLists{
        {glow(1, false, false)},
        {glow(2.5, false, false)},
        {glow(1, true, false)},
        {glow(0.5, false, true)},
        {BlurFilter{3, 3, 2}, glow(1, false, false)},
    };
    for (int round = 0; round < 2; ++round) {
        for (int seed = 0; seed < 3; ++seed) {
            for (std::size_t f = 0; f < filterLists.size(); ++f) {
                SCOPED_TRACE(testing::Message()
                             << "round " << round << " picture " << seed << " filters " << f);
                const ImageLayer expected = filteredDirectly(sample(seed), filterLists[f]);
                // Built anew instead of copied from the expected input, so a kept result has to be
                // found by its pixels and not by image identity.
                ImageLayer layer{sample(seed), QPoint(10, 20)};
                kept.apply(layer, filterLists[f]);
                EXPECT_EQ(layer.offset, expected.offset);
                EXPECT_TRUE(layer.image == expected.image);
            }
        }
    }
}

TEST(FilteredLayersTest, AResultTakenIsNotChangedByItsTaker)
{
    FilteredLayers kept;
    const std::vector<BitmapFilter> filters{glow(1, false, false)};
    const ImageLayer expected = filteredDirectly(sample(0), filters);
    ImageLayer first{sample(0), QPoint()};
    kept.apply(first, filters);
    // QImage shares its pixels until one side writes. This write has to give the taker its own
    // copy and leave the kept one alone.
    first.image.fill(Qt::red);
    ImageLayer second{sample(0), QPoint(10, 20)};
    kept.apply(second, filters);
    EXPECT_TRUE(second.image == expected.image);
}

// What draw() must give: the drawing on a picture of its own, then the pixel transform and the filters.
ImageLayer drawnDirectly(const QRect& area, const ColorTransform& pixels, const std::vector<BitmapFilter>& filters,
                         const FilteredLayers::Drawing& drawing)
{
    // The drawing works in coordinates starting at 0,0 of this image. The area's position is used
    // only for the layer's offset.
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the transform and filters work on the image.
        QPainter painter(&image);
        drawing(painter);
    }
    applyColorTransform(image, pixels);
    ImageLayer layer{image, area.topLeft()};
    applyFilters(layer, filters);
    return layer;
}

FilteredLayers::Drawing ellipse(const QRectF& rect, const QColor& color)
{
    // Captures by value, so the drawing stays valid after the rectangle and colour passed in are
    // gone.
    return [=](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(color);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(rect);
    };
}

// Small layers share one scratch picture: each one drawn after another, larger or not, filtered or
// served again, holds its own pixels only, as a picture of its own would.
TEST(FilteredLayersTest, EachLayerDrawnGetsJustItsOwnPixels)
{
    const std::vector<BitmapFilter> glowing{glow(1, false, false)};
    ColorTransform halfRed;
    halfRed.redMultiplier = 0.5;
    // No brush is set, so the inside stays transparent and would reveal pixels left by an earlier
    // layer.
    const FilteredLayers::Drawing ring = [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::blue, 2));
        painter.drawEllipse(QRectF(4, 4, 20, 14));
    };
    struct Case
    {
        const char* name;
        QRect area;
        ColorTransform pixels;
        std::vector<BitmapFilter> filters;
        FilteredLayers::Drawing drawing;
    };
    // The order matters. The ring follows a large disc that could leave red inside it, and the
    // wider layer follows a green fill of 128 x 128 that went far past its 20 x 10 area. The ring
    // returns at another position, so its pixels may be reused but its offset may not.
    const std::vector<Case> cases{
        {"a large disc", QRect(5, 5, 120, 100), {}, glowing, ellipse(QRectF(0, 0, 120, 100), Qt::red)},
        {"a small ring within it", QRect(40, 30, 30, 24), {}, glowing, ring},
        {"nothing drawn", QRect(0, 0, 50, 40), {}, glowing, [](QPainter&) {}},
        {"a drawing that paints past its corner", QRect(0, 0, 20, 10), {}, glowing,
         [](QPainter& painter) { painter.fillRect(QRect(0, 0, 128, 128), Qt::green); }},
        {"after it, a wider one", QRect(0, 0, 60, 30), {}, glowing, ellipse(QRectF(2, 2, 30, 20), Qt::blue)},
        {"the small ring again, elsewhere", QRect(90, 90, 30, 24), {}, glowing, ring},
        {"wider than the scratch", QRect(0, 0, 200, 20), {}, glowing, ellipse(QRectF(0, 0, 200, 20), Qt::red)},
        {"through a colour transform", QRect(0, 0, 30, 30), halfRed, glowing,
         ellipse(QRectF(0, 0, 30, 30), Qt::white)},
        {"no filters", QRect(3, 4, 30, 30), {}, {}, ellipse(QRectF(0, 0, 30, 30), Qt::white)},
    };
    FilteredLayers kept;
    // The second round repeats every case, when results may be served from the first.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ": " << c.name);
            const ImageLayer expected = drawnDirectly(c.area, c.pixels, c.filters, c.drawing);
            const ImageLayer layer = kept.draw(c.area, c.pixels, c.filters, c.drawing);
            EXPECT_EQ(layer.offset, expected.offset);
            EXPECT_TRUE(layer.image == expected.image);
        }
    }
}

// A layer drawn while another is on the scratch picture (a filtered child of a filtered object) must
// not take the picture from under it.
TEST(FilteredLayersTest, ALayerDrawnInsideAnotherLeavesItsDrawingBe)
{
    const std::vector<BitmapFilter> glowing{glow(1, false, false)};
    const FilteredLayers::Drawing inner = ellipse(QRectF(0, 0, 16, 12), Qt::blue);
    FilteredLayers kept;
    // Builds the same nested drawing for a given FilteredLayers, so the expected picture and the
    // tested one use separate instances.
    const auto outer = [&](FilteredLayers& layers) {
        return [&](QPainter& painter) {
            painter.fillRect(QRect(0, 0, 20, 40), Qt::red);
            // Runs while the outer painter is still active. The red box is already painted, so it
            // would be lost if this call cleared or reused the outer picture.
            const ImageLayer child = layers.draw(QRect(30, 10, 16, 12), {}, glowing, inner);
            painter.drawImage(child.offset, child.image);
        };
    };
    FilteredLayers direct;
    // Here the outer drawing has an image of its own, so the nested layer can't disturb it.
    const ImageLayer expected = drawnDirectly(QRect(10, 10, 60, 40), {}, glowing, outer(direct));
    const ImageLayer layer = kept.draw(QRect(10, 10, 60, 40), {}, glowing, outer(kept));
    EXPECT_TRUE(layer.image == expected.image);
    // With the area at 10,10 this point is 10,20 in the drawing, inside the 20 x 40 red box and
    // clear of the child. Subtracting the layer's offset allows for a picture enlarged by the
    // glow.
    const QPoint inBox = QPoint(20, 30) - layer.offset;
    EXPECT_EQ(QColor::fromRgba(qUnpremultiply(layer.image.pixel(inBox))).red(), 255) << "the red box is kept";
}

} // namespace
