#pragma once

#include "platform/display/Container.h"
#include "platform/display/GraphicsCommand.h"

#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Shape;

// A container with a nine-slice grid, as the runtime's scale9Grid on a sprite: setting its width or
// height does not scale it but lays its shapes out again, so that what lies in the corners keeps its
// size, the edges stretch along their length and the centre both ways. Only the direct Shape children
// stretch (as the runtime's grid does), and the size asked for is theirs; other children keep their
// place and size. The layout seen at the first resize is the one every later resize starts from.
class Scale9Container : public Container
{
public:
    // The grid in the container's own coordinates.
    explicit Scale9Container(const QRectF& grid);
    ~Scale9Container() override;

    const QRectF& scale9Grid() const { return m_grid; }

    void setWidth(double width) override;
    void setHeight(double height) override;

private:
    struct Slice
    {
        std::weak_ptr<Shape> shape;
        std::vector<GraphicsCommand> commands;
    };

    void captureLayout();
    void relayout();

    QRectF m_grid;
    // The unstretched bounds of the shapes (strokes included) and the size asked for, in local space.
    std::optional<QRectF> m_natural;
    QSizeF m_size;
    std::vector<Slice> m_slices;
};

} // namespace platform
