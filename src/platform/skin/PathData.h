#pragma once

#include "platform/display/GraphicsCommand.h"

#include <QStringView>
#include <vector>

namespace platform {

// SVG path data ("M10 10 h20 q5 0 5 5 z") as Graphics commands: moves, lines and quadratic curves.
// Takes M L H V Q C Z in absolute and relative forms; cubic curves become four quadratic segments,
// since Graphics draws quadratic curves only. Throws platform::Error for anything else.
class PathData
{
public:
    static std::vector<GraphicsCommand> parse(QStringView data);
};

} // namespace platform
