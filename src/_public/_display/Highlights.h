#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

namespace platform {
class BitmapData;
class Container;
} // namespace platform

namespace pub {

// Gloss shapes: white gradients, brighter at the top, in a container of their own that takes no
// pointer input. The shared settings below apply to every gloss made after a change.
class Highlights
{
public:
    Highlights() = delete;

    static inline std::vector<int> ratios{0, 255};
    static inline std::vector<quint32> colors{0xFFFFFF, 0xFFFFFF};
    static inline std::vector<double> alphas{0.1, 0.4};
    // Taken off the gradient's length in drawRoundRect only.
    static inline int gradient = 0;

    // Covers x 1..width + 1 and y -1..height - 1.
    static std::shared_ptr<platform::Container>
    drawRoundRect(unsigned width, unsigned height, unsigned ellipseWidth = 5, unsigned ellipseHeight = 5);
    // Centred on the origin; the lower half stays at the faintest alpha.
    static std::shared_ptr<platform::Container> drawCircle(double radius);
    // Spans x 0..width and y -height..0.
    static std::shared_ptr<platform::Container> drawEllipse(double width, double height);

    // The colour (0xRRGGBB) that two of three pixels near the right edge agree on, by their decimal
    // text's length and first digit; the first sample when none agree.
    static quint32 threePointCol(const platform::BitmapData& bd);
};

} // namespace pub
