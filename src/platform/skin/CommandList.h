#pragma once

#include "platform/display/GraphicsCommand.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <vector>

namespace platform {

class Graphics;

// Graphics commands as the skin keeps them: recorded once from the file, drawn onto the Graphics of
// every instance, and re-laid through a point map where shapes are transformed or stretched.
class CommandList
{
public:
    using PointMap = std::function<QPointF(const QPointF&)>;

    // Rectangles, rounded rectangles, circles and ellipses as moves, lines and quadratic curves (eight
    // per full turn), so that any point map can bend them; styles and paths stay as they are.
    static std::vector<GraphicsCommand> outlined(const std::vector<GraphicsCommand>& commands);
    // Maps every point of the outlined commands; gradient matrices go on through fillMatrix.
    static std::vector<GraphicsCommand> mapped(const std::vector<GraphicsCommand>& commands,
                                               const PointMap& map, const QTransform& fillMatrix);
    // The exact extent of what the commands draw, strokes left out.
    static QRectF extent(const std::vector<GraphicsCommand>& commands);
    static void replay(const std::vector<GraphicsCommand>& commands, Graphics& graphics);
};

} // namespace platform
