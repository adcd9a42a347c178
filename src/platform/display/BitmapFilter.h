#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QtGlobal>
#include <array>
#include <variant>
#include <vector>

namespace platform {

// Filter descriptions, with the runtime's parameters and defaults. Colours are 0xRRGGBB, angles in
// degrees, quality is the number of blur passes (0 = no blur). The renderer applies them.

struct BlurFilter
{
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

struct GlowFilter
{
    quint32 color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter
{
    double distance = 4;
    double angle = 45;
    quint32 color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;

    bool operator==(const DropShadowFilter&) const = default;
};

enum class BevelType { Inner, Outer, Full };

struct BevelFilter
{
    double distance = 4;
    double angle = 45;
    quint32 highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    quint32 shadowColor = 0x000000;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    BevelType type = BevelType::Inner;
    bool knockout = false;

    bool operator==(const BevelFilter&) const = default;
};

// A bevel whose edges take their colours from a gradient: ratio 0 where an edge faces the light, 255
// where it faces away, 128 where the surface is flat (so a middle stop of alpha 0 leaves it bare).
struct GradientBevelFilter
{
    double distance = 4;
    double angle = 45;
    std::vector<quint32> colors{};
    std::vector<double> alphas{};
    std::vector<int> ratios{};
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    BevelType type = BevelType::Inner;
    bool knockout = false;

    bool operator==(const GradientBevelFilter&) const = default;
};

// A 4x5 matrix, row by row (R, G, B, A), each row: r, g, b, a multipliers and an offset in 0..255.
struct ColorMatrixFilter
{
    std::array<double, 20> matrix{1, 0, 0, 0, 0, //
                                  0, 1, 0, 0, 0, //
                                  0, 0, 1, 0, 0, //
                                  0, 0, 0, 1, 0};

    bool operator==(const ColorMatrixFilter&) const = default;
};

struct ConvolutionFilter
{
    int matrixX = 0;
    int matrixY = 0;
    std::vector<double> matrix{}; // matrixX * matrixY values, row by row
    double divisor = 1;
    double bias = 0;
    bool preserveAlpha = true;
    bool clamp = true;
    quint32 color = 0x000000; // used outside the source when clamp is false
    double alpha = 0;

    bool operator==(const ConvolutionFilter&) const = default;
};

using BitmapFilter = std::variant<BlurFilter, GlowFilter, DropShadowFilter, BevelFilter, GradientBevelFilter,
                                  ColorMatrixFilter, ConvolutionFilter>;

// How far a filter's output reaches outside its input, in whole pixels of the filtered object's space.
QMarginsF filterMargins(const BitmapFilter& filter);

// The area a chain of filters draws into, for an input of the given bounds.
QRectF filteredBounds(const QRectF& bounds, const std::vector<BitmapFilter>& filters);

} // namespace platform
