#include "platform/render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The runtime's blur amounts are box widths, up to 255.
int boxWidth(double blur)
{
    return std::isfinite(blur) ? std::clamp(int(std::lround(blur)), 1, 255) : 1;
}

// A box of even width cannot be centred: it leans back on even passes and forward on odd ones, so two
// passes stay centred.
void boxSides(int width, int pass, int& before, int& after)
{
    before = width / 2;
    after = width - 1 - before;
    if (pass % 2 == 1)
        std::swap(before, after);
}

// 16.16 fixed point: sum * scale >> 16 is sum / width, rounded.
quint32 scaleOf(int width)
{
    return (65536u + quint32(width) / 2) / quint32(width);
}

uchar average(quint32 sum, quint32 scale)
{
    return uchar((sum * scale + 32768) >> 16);
}

// The part of the pixels that the blur can change: where any byte is set, grown by how far the passes
// spread it. Outside it every pixel is 0 and stays 0.
struct Area
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

Area inkedArea(const uchar* bits, int width, int height, qsizetype stride, int channels, int reachX,
               int reachY)
{
    const std::size_t rowBytes = std::size_t(width) * channels;
    int top = height;
    int bottom = -1;
    std::size_t first = rowBytes;
    std::size_t last = 0;
    for (int y = 0; y < height; ++y) {
        const uchar* row = bits + y * stride;
        const uchar* begin = std::find_if(row, row + rowBytes, [](uchar v) { return v != 0; });
        if (begin == row + rowBytes)
            continue;
        const uchar* end =
            std::find_if(std::reverse_iterator(row + rowBytes), std::reverse_iterator(begin), [](uchar v) {
                return v != 0;
            }).base();
        top = std::min(top, y);
        bottom = y;
        first = std::min(first, std::size_t(begin - row));
        last = std::max(last, std::size_t(end - row) - 1);
    }
    if (bottom < 0)
        return {};
    const int left = std::max(0, int(first / channels) - reachX);
    const int right = std::min(width - 1, int(last / channels) + reachX);
    const int from = std::max(0, top - reachY);
    const int to = std::min(height - 1, bottom + reachY);
    return {left, from, right - left + 1, to - from + 1};
}

// The box over [from, to): takes in the pixel after reaches (In), sets x, lets out the one before
// leaves (Out).
template <int Channels, bool In, bool Out>
void slideRow(const uchar* source, uchar* row, quint32* sums, int from, int to, int before, int after,
              quint32 scale)
{
    for (int x = from; x < to; ++x) {
        for (int c = 0; c < Channels; ++c) {
            if constexpr (In)
                sums[c] += source[(x + after) * Channels + c];
            row[x * Channels + c] = average(sums[c], scale);
            if constexpr (Out)
                sums[c] -= source[(x - before) * Channels + c];
        }
    }
}

template <int Channels> void blurRows(uchar* bits, int width, int height, qsizetype stride, int box, int pass)
{
    int before = 0;
    int after = 0;
    boxSides(box, pass, before, after);
    const quint32 scale = scaleOf(box);
    // The box takes pixels in up to x = takenTill and lets them out from x = leftFrom: stretches whose
    // loops test nothing.
    const int takenTill = std::max(0, width - after);
    const int leftFrom = std::min(before, width);
    const int first = std::min(takenTill, leftFrom);
    const int last = std::max(takenTill, leftFrom);
    std::vector<uchar> source(std::size_t(width) * Channels);
    for (int y = 0; y < height; ++y) {
        uchar* row = bits + y * stride;
        std::memcpy(source.data(), row, source.size());
        quint32 sums[Channels] = {};
        for (int x = 0; x < std::min(after, width); ++x) {
            for (int c = 0; c < Channels; ++c)
                sums[c] += source[x * Channels + c];
        }
        const uchar* from = source.data();
        slideRow<Channels, true, false>(from, row, sums, 0, first, before, after, scale);
        if (takenTill < leftFrom)
            slideRow<Channels, false, false>(from, row, sums, first, last, before, after, scale);
        else
            slideRow<Channels, true, true>(from, row, sums, first, last, before, after, scale);
        slideRow<Channels, false, true>(from, row, sums, last, width, before, after, scale);
    }
}

// Row by row with a sum per column, which keeps the reads in order. The rows still to be taken out
// wait in a ring of box rows.
void blurColumns(uchar* bits, int height, qsizetype stride, std::size_t rowBytes, int box, int pass)
{
    int before = 0;
    int after = 0;
    boxSides(box, pass, before, after);
    const quint32 scale = scaleOf(box);
    const auto ringRows = std::size_t(box);
    std::vector<uchar> ring(rowBytes * ringRows);
    const auto kept = [&](int y) { return ring.data() + std::size_t(y) % ringRows * rowBytes; };
    std::vector<quint32> sums(rowBytes, 0);
    const auto add = [&](int y) {
        const uchar* row = bits + y * stride;
        std::memcpy(kept(y), row, rowBytes);
        for (std::size_t i = 0; i < rowBytes; ++i)
            sums[i] += row[i];
    };
    for (int y = 0; y < std::min(after, height); ++y)
        add(y);
    for (int y = 0; y < height; ++y) {
        if (y + after < height)
            add(y + after);
        uchar* row = bits + y * stride;
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i] = average(sums[i], scale);
        if (y - before >= 0) {
            const uchar* old = kept(y - before);
            for (std::size_t i = 0; i < rowBytes; ++i)
                sums[i] -= old[i];
        }
    }
}

void blurRows(uchar* bits, int width, int height, qsizetype stride, int channels, int box, int pass)
{
    if (channels == 4)
        blurRows<4>(bits, width, height, stride, box, pass);
    else
        blurRows<1>(bits, width, height, stride, box, pass);
}

// How many pixels far the passes spread a pixel to either side.
int reachOf(int box, int passes)
{
    return box > 1 ? passes * (box / 2) : 0;
}

} // namespace

void boxBlur(uchar* bits, int width, int height, qsizetype stride, int channels, double blurX, double blurY,
             int passes)
{
    const int boxX = boxWidth(blurX);
    const int boxY = boxWidth(blurY);
    if (passes <= 0 || (boxX == 1 && boxY == 1))
        return;
    const Area area =
        inkedArea(bits, width, height, stride, channels, reachOf(boxX, passes), reachOf(boxY, passes));
    if (area.width == 0)
        return;
    uchar* first = bits + area.top * stride + std::size_t(area.left) * channels;
    for (int pass = 0; pass < passes; ++pass) {
        if (boxX > 1)
            blurRows(first, area.width, area.height, stride, channels, boxX, pass);
        if (boxY > 1)
            blurColumns(first, area.height, stride, std::size_t(area.width) * channels, boxY, pass);
    }
}

} // namespace platform
