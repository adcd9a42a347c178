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

void blurRows(uchar* bits, int width, int height, qsizetype stride, int channels, int box, int pass)
{
    int before = 0;
    int after = 0;
    boxSides(box, pass, before, after);
    const quint32 scale = scaleOf(box);
    std::vector<uchar> source(std::size_t(width) * channels);
    std::vector<quint32> sums(channels);
    for (int y = 0; y < height; ++y) {
        uchar* row = bits + y * stride;
        std::memcpy(source.data(), row, source.size());
        std::fill(sums.begin(), sums.end(), 0);
        for (int x = 0; x < std::min(after, width); ++x) {
            for (int c = 0; c < channels; ++c)
                sums[c] += source[x * channels + c];
        }
        for (int x = 0; x < width; ++x) {
            const int in = x + after;
            const int out = x - before;
            for (int c = 0; c < channels; ++c) {
                if (in < width)
                    sums[c] += source[in * channels + c];
                row[x * channels + c] = uchar((sums[c] * scale + 32768) >> 16);
                if (out >= 0)
                    sums[c] -= source[out * channels + c];
            }
        }
    }
}

// Row by row with a sum per column, which keeps the reads in order.
void blurColumns(uchar* bits, int width, int height, qsizetype stride, int channels, int box, int pass)
{
    int before = 0;
    int after = 0;
    boxSides(box, pass, before, after);
    const quint32 scale = scaleOf(box);
    const std::size_t rowBytes = std::size_t(width) * channels;
    std::vector<uchar> source(rowBytes * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(source.data() + y * rowBytes, bits + y * stride, rowBytes);
    std::vector<quint32> sums(rowBytes, 0);
    const auto add = [&](int y) {
        const uchar* row = source.data() + y * rowBytes;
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
            row[i] = uchar((sums[i] * scale + 32768) >> 16);
        if (y - before >= 0) {
            const uchar* old = source.data() + (y - before) * rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i)
                sums[i] -= old[i];
        }
    }
}

} // namespace

void boxBlur(uchar* bits, int width, int height, qsizetype stride, int channels, double blurX, double blurY,
             int passes)
{
    const int boxX = boxWidth(blurX);
    const int boxY = boxWidth(blurY);
    for (int pass = 0; pass < passes; ++pass) {
        if (boxX > 1)
            blurRows(bits, width, height, stride, channels, boxX, pass);
        if (boxY > 1)
            blurColumns(bits, width, height, stride, channels, boxY, pass);
    }
}

} // namespace platform
