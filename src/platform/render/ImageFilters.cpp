/*
 * Applies bitmap filters and colour transforms to premultiplied 32-bit images on the CPU.
 * applyFilters() takes a layer through its filters in order: it grows the picture by the filter's
 * margins, moves the offset to match, then lets Apply choose the routine for the filter's type.
 * Glows, shadows and bevels share one path: the object's alpha is blurred in a one-byte Plane,
 * turned into colour through 256-entry tables, and joined with the object by place() or, for the
 * plain outer case, overOuterEffect(). Colour matrices, convolutions and colour transforms work on
 * unpremultiplied values instead and premultiply again when they store a pixel. The filter
 * routines return a picture of the size they were given, so the growing has to come first.
 */
#include "platform/render/ImageFilters.h"

#include "platform/render/BoxBlur.h"

#include <QColor>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The cast holds only for formats with 32 bits a pixel. On a shared image scanLine() first makes a
// private copy, so writing here leaves other holders of the same pixels alone.
QRgb* line(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

const QRgb* line(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// One 8-bit channel, the working stuff of glows, shadows and bevels.
struct Plane
{
    Plane(int w, int h, uchar fill) : width(w), height(h), data(std::size_t(w) * h, fill) {}

    uchar at(int x, int y) const
    {
        // Reads beyond the plane give the background value, so callers may shift coordinates
        // freely without checking them.
        return x >= 0 && y >= 0 && x < width && y < height ? data[std::size_t(y) * width + x] : outside;
    }
    void blur(double blurX, double blurY, int quality)
    {
        // The rows are packed without padding, so the stride is the width, with one channel a
        // pixel.
        boxBlur(data.data(), width, height, width, 1, blurX, blurY, quality);
    }

    int width;
    int height;
    std::vector<uchar> data;
    // Has to equal what the plane was filled with around the object, or a shifted read past the
    // edge would show a seam.
    uchar outside = 0;
};

// How many pixels a blur can carry a value to one side: half its width for each pass, rounded up.
// A blur of 5 at quality 3 gives 7.5, so 8. Widths count up to 255; a width of 1 or less, or no
// passes, reaches nowhere.
int blurReach(double blur, int quality)
{
    return quality > 0 && blur > 1 ? int(std::ceil(std::min(blur, 255.0) / 2 * quality)) : 0;
}

// Polar to whole pixels, the angle in degrees. Rows count downwards, so 90 degrees points down;
// distance 4 at 45 degrees is 2.83 each way and rounds to (3, 3).
QPoint offsetOf(double distance, double angle)
{
    return QPoint(int(std::lround(distance * std::cos(qDegreesToRadians(angle)))),
                  int(std::lround(distance * std::sin(qDegreesToRadians(angle)))));
}

// Which side of the object's outline the blurred coverage stands for; Inside makes blurredAlpha()
// invert the alpha.
enum class Side { Outside, Inside };

// The object's alpha blurred, with room around it so that nothing is lost at the image's edges. An
// inner effect works on the inverted alpha (the outside), so that it shows along the inner edges.
Plane blurredAlpha(const QImage& object, double blurX, double blurY, int quality, int pad, Side side)
{
    // For an inner effect the room around the object counts as fully outside, 255, just as a
    // transparent pixel does; an object alpha of 200 becomes 55.
    const uchar background = side == Side::Inside ? 255 : 0;
    Plane plane(object.width() + 2 * pad, object.height() + 2 * pad, background);
    const int width = object.width();
    for (int y = 0; y < object.height(); ++y) {
        const QRgb* pixels = line(object, y);
        uchar* out = plane.data.data() + std::size_t(y + pad) * plane.width + pad;
        for (int x = 0; x < width; ++x)
            out[x] = side == Side::Inside ? uchar(255 - qAlpha(pixels[x])) : uchar(qAlpha(pixels[x]));
    }
    plane.blur(blurX, blurY, quality);
    plane.outside = background;
    return plane;
}

// The colour at each coverage 0..255, premultiplied.
std::array<QRgb, 256> tintTable(quint32 rgb, double alpha)
{
    std::array<QRgb, 256> colors;
    const int r = qRed(rgb);
    const int g = qGreen(rgb);
    const int b = qBlue(rgb);
    // The scale runs to 256, not 255, so that the shift by 8 keeps full coverage whole: 255 * 256
    // >> 8 is 255, while a scale of 255 would give 254. At alpha 0.5 the scale is 128 and full
    // coverage gives 127.
    const int scale = int(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
    for (int v = 0; v < 256; ++v) {
        const int a = (v * scale) >> 8;
        // Adding 127 before the division rounds to nearest. Coverage 0 gives a wholly transparent
        // entry, which the bevel's two tints rely on.
        colors[std::size_t(v)] = qRgba((r * a + 127) / 255, (g * a + 127) / 255, (b * a + 127) / 255, a);
    }
    return colors;
}

// A colour at the given per-pixel coverage, premultiplied.
template <class Coverage> QImage tint(const QSize& size, quint32 rgb, double alpha, const Coverage& coverage)
{
    const std::array<QRgb, 256> colors = tintTable(rgb, alpha);
    // The new image's memory is not cleared, so the loops have to write every pixel. The coverage
    // is clamped before it indexes the table, so the callback may return any int.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* out = line(image, y);
        for (int x = 0; x < size.width(); ++x)
            out[x] = colors[std::size_t(std::clamp(int(coverage(x, y)), 0, 255))];
    }
    return image;
}

// Each channel times a / 255, rounded as the raster engine's compositing does.
QRgb byteMul(QRgb pixel, uint a)
{
    // Two channels are worked on at once, each with 16 bits of room, so that their products cannot
    // run into each other. Adding the product's own high byte and 0x80 makes the shift by 8 a
    // rounded division by 255: 200 times 128 is 25600, plus 100 plus 128 is 25828, which gives
    // 100.
    uint t = (pixel & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint x = ((pixel >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// Each coverage 0..255 times the strength, up to 255.
std::array<uchar, 256> strengthened(double strength)
{
    // With strength 2, coverage 100 becomes 200 and 150 stops at 255. A table spares the rounding
    // and clamping for each pixel.
    std::array<uchar, 256> table;
    for (int v = 0; v < 256; ++v)
        table[std::size_t(v)] = uchar(std::clamp(int(std::lround(v * strength)), 0, 255));
    return table;
}

// Where the effect may show relative to the object's alpha; Full is both sides and is never cut.
enum class Placement { Outer, Inner, Full };
// What becomes of the object itself. KnockedOut and Hidden differ only for an outer effect:
// knocked out, the object's shape is cut from the effect; hidden, the effect stays whole under
// where the object was.
enum class Shown { Object, KnockedOut, Hidden };

void composite(QImage& onto, const QImage& source, QPainter::CompositionMode mode)
{
    // The painter ends with this function, so the image can be read or handed on as soon as it
    // returns.
    QPainter painter(&onto);
    painter.setCompositionMode(mode);
    painter.drawImage(0, 0, source);
}

// Puts an effect (of the object's size) with the object: under it (outer), over its inside (inner), or
// both; or alone, cut to the outside or the inside, when the object is knocked out or hidden.
QImage place(const QImage& object, QImage effect, Placement placement, Shown shown)
{
    if (shown == Shown::Object) {
        // Source-atop keeps the object's alpha, so an inner effect cannot spill outside, and
        // destination-over fills only what the object leaves see-through. A Full placement gets
        // both.
        QImage result = object;
        if (placement != Placement::Outer)
            composite(result, effect, QPainter::CompositionMode_SourceAtop);
        if (placement != Placement::Inner)
            composite(result, effect, QPainter::CompositionMode_DestinationOver);
        return result;
    }
    if (placement == Placement::Full || (placement == Placement::Outer && shown == Shown::Hidden))
        return effect;
    // The object serves only as a stencil here: its alpha keeps the effect inside (destination-in)
    // or removes it there (destination-out), and soft edges cut in proportion.
    composite(effect, object,
              placement == Placement::Inner ? QPainter::CompositionMode_DestinationIn
                                            : QPainter::CompositionMode_DestinationOut);
    return effect;
}

// The object laid over its outer effect, the effect's colour at the strengthened coverage of the plane
// moved by shift: what place() gives, in one pass and with the raster engine's destination-over
// arithmetic, for the glow under every title.
QImage overOuterEffect(const QImage& object, const Plane& plane, QPoint shift,
                       const std::array<uchar, 256>& strong, const std::array<QRgb, 256>& colors)
{
    // Strength and colour are folded into one table, so each pixel costs a single lookup. The
    // plane must have been made without padding, since its coordinates are taken to be the
    // object's own, moved by shift.
    std::array<QRgb, 256> effect;
    for (std::size_t v = 0; v < effect.size(); ++v)
        effect[v] = colors[strong[v]];
    const QRgb outside = effect[plane.outside];
    QImage result(object.size(), QImage::Format_ARGB32_Premultiplied);
    const int width = object.width();
    // The columns that read the plane; the rest read what lies outside it.
    const int from = std::clamp(shift.x(), 0, width);
    // Shifted right by 5, a plane as wide as a 100 pixel object is read in columns 5 to 99;
    // shifted left by 5, in columns 0 to 94. The lower bound of from keeps the range empty, not
    // reversed, when the shift takes the plane wholly out of view.
    const int to = std::clamp(plane.width + shift.x(), from, width);
    for (int y = 0; y < object.height(); ++y) {
        const QRgb* in = line(object, y);
        QRgb* out = line(result, y);
        // The plain addition cannot carry from one channel into the next: a premultiplied channel
        // is at most its alpha, and the scaled colour is at most 255 less that alpha.
        const auto under = [&](int begin, int end, QRgb color) {
            for (int x = begin; x < end; ++x)
                out[x] = in[x] + byteMul(color, 255 - qAlpha(in[x]));
        };
        const int planeY = y - shift.y();
        // This row of the shadow would come from above or below the plane, so all of it takes the
        // outside colour.
        if (planeY < 0 || planeY >= plane.height) {
            under(0, width, outside);
            continue;
        }
        under(0, from, outside);
        const uchar* coverage = plane.data.data() + std::size_t(planeY) * plane.width;
        for (int x = from; x < to; ++x)
            out[x] = in[x] + byteMul(effect[coverage[x - shift.x()]], 255 - qAlpha(in[x]));
        under(to, width, outside);
    }
    return result;
}

// A glow or a shadow: the blurred alpha, moved, tinted and placed with the object.
QImage shadowed(const QImage& object, quint32 color, double alpha, double blurX, double blurY,
                double strength, int quality, QPoint shift, Side side, Shown shown)
{
    // An inner effect needs real 255 values around the object for the blur to draw in at the
    // image's edges, and enough of them that the shift still reads blurred data. Blurs of 4 by 4
    // at quality 1 with a shift of (3, 3) give 2 + 2 + 3 + 3 + 1 = 11. An outer effect needs none,
    // since applyFilters() has already grown the picture.
    const int pad = side == Side::Inside ? blurReach(blurX, quality) + blurReach(blurY, quality) +
                                               std::abs(shift.x()) + std::abs(shift.y()) + 1
                                         : 0;
    const Plane plane = blurredAlpha(object, blurX, blurY, quality, pad, side);
    const std::array<uchar, 256> strong = strengthened(strength);
    // Open only to the outer case, whose pad is 0 as overOuterEffect() needs.
    if (side == Side::Outside && shown == Shown::Object)
        return overOuterEffect(object, plane, shift, strong, tintTable(color, alpha));
    // A pixel takes the coverage from shift behind it, which moves the effect forward by shift;
    // pad turns object coordinates into plane coordinates.
    const QImage effect = tint(object.size(), color, alpha, [&](int x, int y) {
        return strong[plane.at(x + pad - shift.x(), y + pad - shift.y())];
    });
    return place(object, effect, side == Side::Inside ? Placement::Inner : Placement::Outer, shown);
}

// Takes the image by value: bits() detaches it from the caller's, so the blur in place changes
// only this copy. All four premultiplied channels are blurred alike, so transparent pixels add no
// colour of their own.
QImage blurred(QImage image, const BlurFilter& f)
{
    boxBlur(image.bits(), image.width(), image.height(), image.bytesPerLine(), 4, f.blurX, f.blurY,
            f.quality);
    return image;
}

// A glow is a shadow that does not move.
QImage glowing(const QImage& object, const GlowFilter& f)
{
    return shadowed(object, f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, QPoint(),
                    f.inner ? Side::Inside : Side::Outside, f.knockout ? Shown::KnockedOut : Shown::Object);
}

QImage dropShadowed(const QImage& object, const DropShadowFilter& f)
{
    // Hiding the object wins over knocking it out when both are set.
    const Shown shown = f.hideObject ? Shown::Hidden : f.knockout ? Shown::KnockedOut : Shown::Object;
    return shadowed(object, f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality,
                    offsetOf(f.distance, f.angle), f.inner ? Side::Inside : Side::Outside, shown);
}

// Takes unpremultiplied channels on the 0 to 255 scale and clamps them after rounding, so filter
// arithmetic may overshoot: 300 becomes 255 and -20 becomes 0.
QRgb premultipliedFrom(double r, double g, double b, double a)
{
    const auto byte = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
    return qPremultiply(qRgba(byte(r), byte(g), byte(b), byte(a)));
}

// Light comes from the angle: edges facing it light up, edges facing away darken. The light of a pixel
// is the blurred alpha one distance ahead less the one behind, strengthened: -255 (away) to 255 (facing).
template <class Paint>
QImage beveled(const QImage& object, double distance, double angle, double blurX, double blurY, int quality,
               double strength, BevelType type, bool knockout, const Paint& paint)
{
    const QPoint shift = offsetOf(distance, angle);
    // Room for the blur and for reads a full shift away in both directions, as light() looks ahead
    // and behind.
    const int pad =
        blurReach(blurX, quality) + blurReach(blurY, quality) + std::abs(shift.x()) + std::abs(shift.y()) + 1;
    const Plane plane = blurredAlpha(object, blurX, blurY, quality, pad, Side::Outside);
    const auto light = [&](int x, int y) {
        // With 200 ahead and 50 behind, strength 1 gives 150, and strength 2 stops at 255. Deep
        // inside the object and far outside it the two reads are equal and the light is 0.
        const int difference = int(plane.at(x + pad + shift.x(), y + pad + shift.y())) -
                               int(plane.at(x + pad - shift.x(), y + pad - shift.y()));
        return std::clamp(int(std::lround(difference * strength)), -255, 255);
    };
    const Placement placement = type == BevelType::Inner   ? Placement::Inner
                                : type == BevelType::Outer ? Placement::Outer
                                                           : Placement::Full;
    // The paint callback turns the light into an image of the object's size; place() then cuts or
    // layers it by type.
    return place(object, paint(light), placement, knockout ? Shown::KnockedOut : Shown::Object);
}

QImage beveled(const QImage& object, const BevelFilter& f)
{
    return beveled(object, f.distance, f.angle, f.blurX, f.blurY, f.quality, f.strength, f.type, f.knockout,
                   [&](const auto& light) {
                       QImage effect = tint(object.size(), f.highlightColor, f.highlightAlpha,
                                            [&](int x, int y) { return std::max(0, light(x, y)); });
                       const QImage shade = tint(object.size(), f.shadowColor, f.shadowAlpha,
                                                 [&](int x, int y) { return std::max(0, -light(x, y)); });
                       // Light is never positive and negative at once, so at each pixel one of the
                       // two images is transparent and the sum just merges them.
                       composite(effect, shade, QPainter::CompositionMode_Plus);
                       return effect;
                   });
}

// The gradient's premultiplied colour at each ratio 0..255: stops in order, end colours beyond them.
std::array<QRgb, 256> gradientTable(const GradientBevelFilter& f)
{
    // The three lists may differ in length; only stops that have a colour, an alpha and a ratio
    // count. With none the table stays transparent.
    const std::size_t stops = std::min({f.colors.size(), f.alphas.size(), f.ratios.size()});
    std::array<QRgb, 256> table{};
    if (stops == 0)
        return table;
    const auto stop = [&](std::size_t i) {
        const quint32 rgb = f.colors[i];
        return std::array<double, 4>{double(qRed(rgb)), double(qGreen(rgb)), double(qBlue(rgb)),
                                     std::clamp(f.alphas[i], 0.0, 1.0) * 255};
    };
    for (int ratio = 0; ratio < 256; ++ratio) {
        std::size_t next = 0;
        // Finds the first stop at or above this ratio. Past the last one, next equals stops and
        // the last colour holds; at 0 the first colour holds.
        while (next < stops && f.ratios[next] < ratio)
            ++next;
        std::array<double, 4> c = stop(std::min(next, stops - 1));
        if (next > 0 && next < stops && f.ratios[next] > f.ratios[next - 1]) {
            const std::array<double, 4> before = stop(next - 1);
            // Mixes the unpremultiplied channels and premultiplies afterwards. Between stops at 0
            // and 128, ratio 64 gives t = 0.5, halfway. Where two stops share a ratio, that ratio
            // takes the first and the next one up starts from the second, which makes a hard step.
            const double t = double(ratio - f.ratios[next - 1]) / (f.ratios[next] - f.ratios[next - 1]);
            for (std::size_t k = 0; k < c.size(); ++k)
                c[k] = before[k] + (c[k] - before[k]) * t;
        }
        table[std::size_t(ratio)] = premultipliedFrom(c[0], c[1], c[2], c[3]);
    }
    return table;
}

QImage gradientBeveled(const QImage& object, const GradientBevelFilter& f)
{
    const std::array<QRgb, 256> table = gradientTable(f);
    return beveled(object, f.distance, f.angle, f.blurX, f.blurY, f.quality, f.strength, f.type, f.knockout,
                   [&](const auto& light) {
                       QImage effect(object.size(), QImage::Format_ARGB32_Premultiplied);
                       for (int y = 0; y < effect.height(); ++y) {
                           QRgb* out = line(effect, y);
                           // Maps light to a place in the gradient: full light 255 lands on 1,
                           // none on 128 and full shade -255 on 255. Flat areas therefore take the
                           // colour at 128, which shows unless that part of the gradient is
                           // transparent.
                           for (int x = 0; x < effect.width(); ++x)
                               out[x] = table[std::size_t(std::clamp(128 - light(x, y) / 2, 0, 255))];
                       }
                       return effect;
                   });
}

QImage colorMatrixed(QImage image, const ColorMatrixFilter& f)
{
    // Four rows of five, for red, green, blue and alpha: four factors and then a constant on the 0
    // to 255 scale.
    const auto& m = f.matrix;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* pixels = line(image, y);
        for (int x = 0; x < image.width(); ++x) {
            // The matrix is meant for plain colours, so the premultiplication is undone first. A
            // fully transparent pixel reads as zero in all channels, so only the constants can
            // make it visible.
            const QRgb p = qUnpremultiply(pixels[x]);
            const double r = qRed(p);
            const double g = qGreen(p);
            const double b = qBlue(p);
            const double a = qAlpha(p);
            pixels[x] = premultipliedFrom(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4],
                                          m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9],
                                          m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14],
                                          m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
        }
    }
    return image;
}

// On unpremultiplied values; samples outside come from the nearest edge pixel (clamp) or are the
// filter's colour.
QImage convolved(const QImage& image, const ConvolutionFilter& f)
{
    // A matrix with no cells, or fewer values than its size asks for, leaves the image as it is;
    // the loops below index it unchecked.
    if (f.matrixX <= 0 || f.matrixY <= 0 || f.matrix.size() < std::size_t(f.matrixX) * f.matrixY)
        return image;
    const int w = image.width();
    const int h = image.height();
    // Unpremultiplied once up front, since each pixel is read again for up to every cell of the
    // matrix.
    std::vector<QRgb> source(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* pixels = line(image, y);
        for (int x = 0; x < w; ++x)
            source[std::size_t(y) * w + x] = qUnpremultiply(pixels[x]);
    }
    const QRgb outside = qRgba(qRed(f.color), qGreen(f.color), qBlue(f.color),
                               std::clamp(int(std::lround(f.alpha * 255)), 0, 255));
    const auto sample = [&](int x, int y) {
        if (f.clamp)
            return source[std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
        return x >= 0 && y >= 0 && x < w && y < h ? source[std::size_t(y) * w + x] : outside;
    };
    // A divisor of 0 counts as 1, so the sums pass through undivided.
    const double divisor = f.divisor == 0 ? 1 : f.divisor;
    // The cell laid on the pixel itself: 3 columns read from x - 1 to x + 1, while 2 columns read
    // x - 1 and x. The matrix is applied as it lies, not mirrored.
    const int cx = f.matrixX / 2;
    const int cy = f.matrixY / 2;
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* out = line(result, y);
        for (int x = 0; x < w; ++x) {
            std::array<double, 4> sum{};
            for (int j = 0; j < f.matrixY; ++j) {
                for (int i = 0; i < f.matrixX; ++i) {
                    const double k = f.matrix[std::size_t(j) * f.matrixX + i];
                    if (k == 0)
                        continue;
                    const QRgb p = sample(x + i - cx, y + j - cy);
                    sum[0] += k * qRed(p);
                    sum[1] += k * qGreen(p);
                    sum[2] += k * qBlue(p);
                    sum[3] += k * qAlpha(p);
                }
            }
            // With preserveAlpha the pixel keeps its own alpha and only the colours are convolved.
            // The bias is added after the division, so it is on the 0 to 255 scale.
            const double alpha =
                f.preserveAlpha ? qAlpha(source[std::size_t(y) * w + x]) : sum[3] / divisor + f.bias;
            out[x] = premultipliedFrom(sum[0] / divisor + f.bias, sum[1] / divisor + f.bias,
                                       sum[2] / divisor + f.bias, alpha);
        }
    }
    return result;
}

// The visitor for std::visit, with one overload for each filter type; a new alternative in the
// variant will not compile until it can be called here. It only refers to the image, which has to
// outlive the call.
struct Apply
{
    const QImage& image;

    QImage operator()(const BlurFilter& f) const { return blurred(image, f); }
    QImage operator()(const GlowFilter& f) const { return glowing(image, f); }
    QImage operator()(const DropShadowFilter& f) const { return dropShadowed(image, f); }
    QImage operator()(const BevelFilter& f) const { return beveled(image, f); }
    QImage operator()(const GradientBevelFilter& f) const { return gradientBeveled(image, f); }
    QImage operator()(const ColorMatrixFilter& f) const { return colorMatrixed(image, f); }
    QImage operator()(const ConvolutionFilter& f) const { return convolved(image, f); }
};

} // namespace

void applyFilters(ImageLayer& layer, const std::vector<BitmapFilter>& filters)
{
    for (const BitmapFilter& filter : filters) {
        // Checked before each filter, not just once, as a filter may be handed an empty result of
        // the one before.
        if (layer.image.isNull())
            return;
        const QMargins margins = filterMargins(filter).toMargins();
        if (!margins.isNull()) {
            // The old picture is copied into a larger transparent one, and the offset goes back by
            // the left and top margins so that it stays put on the target. With margins of 6 all
            // round, 100 by 50 at (10, 10) becomes 112 by 62 at (4, 4).
            QImage grown = transparentImage(layer.image.size().grownBy(margins));
            const auto rowBytes = std::size_t(layer.image.width()) * 4;
            for (int y = 0; y < layer.image.height(); ++y)
                std::memcpy(line(grown, y + margins.top()) + margins.left(), line(layer.image, y), rowBytes);
            layer.image = std::move(grown);
            layer.offset -= QPoint(margins.left(), margins.top());
        }
        // Assigned only after the visit has returned, so the filter reads the old picture
        // throughout.
        layer.image = std::visit(Apply{layer.image}, filter);
    }
}

void applyColorTransform(QImage& image, const ColorTransform& transform)
{
    // Leaving early also keeps a shared image from being copied for nothing.
    if (transform.isIdentity())
        return;
    // Each channel maps on its own: one table per channel, made with the transform's own arithmetic.
    std::array<QRgb, 256> table;
    for (int v = 0; v < 256; ++v)
        table[v] = transform.apply(qRgba(v, v, v, v));
    for (int y = 0; y < image.height(); ++y) {
        QRgb* pixels = line(image, y);
        for (int x = 0; x < image.width(); ++x) {
            // The tables are for unpremultiplied values, and each channel is looked up by its own
            // byte. Premultiplying comes last, with the new alpha.
            const QRgb p = qUnpremultiply(pixels[x]);
            pixels[x] = qPremultiply(qRgba(qRed(table[qRed(p)]), qGreen(table[qGreen(p)]),
                                           qBlue(table[qBlue(p)]), qAlpha(table[qAlpha(p)])));
        }
    }
}

} // namespace platform
