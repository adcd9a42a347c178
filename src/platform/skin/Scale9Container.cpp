#include "platform/skin/Scale9Container.h"

#include "platform/display/Shape.h"
#include "platform/skin/CommandList.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One axis of the nine-slice map: from [low, high] with the grid lines first and second to a span
// of `length` from low. Below and above the grid the coordinates move without stretching; between
// them they stretch. When the length is less than the two fixed parts, those shrink alike and the
// middle vanishes.
double sliceAxis(double value, double low, double high, double first, double second, double length)
{
    first = std::clamp(first, low, high);
    second = std::clamp(second, first, high);
    const double before = first - low;
    const double after = high - second;
    const double middle = second - first;
    const double fixed = before + after;
    if (length < fixed) {
        const double k = fixed > 0 ? length / fixed : 0;
        if (value <= first)
            return low + (value - low) * k;
        if (value >= second)
            return low + before * k + (value - second) * k;
        return low + before * k;
    }
    if (value <= first)
        return value;
    if (value >= second)
        return value + (length - (high - low));
    return first + (middle > 0 ? (value - first) * (length - fixed) / middle : 0);
}

} // namespace

Scale9Container::Scale9Container(const QRectF& grid) : m_grid(grid.normalized()) {}

Scale9Container::~Scale9Container() = default;

void Scale9Container::setWidth(double width)
{
    captureLayout();
    if (scaleX() == 0 || std::isnan(width))
        return;
    m_size.setWidth(std::max(0.0, width / std::abs(scaleX())));
    relayout();
}

void Scale9Container::setHeight(double height)
{
    captureLayout();
    if (scaleY() == 0 || std::isnan(height))
        return;
    m_size.setHeight(std::max(0.0, height / std::abs(scaleY())));
    relayout();
}

void Scale9Container::captureLayout()
{
    if (m_natural)
        return;
    QRectF natural;
    for (const auto& child : children()) {
        if (auto shape = std::dynamic_pointer_cast<Shape>(child)) {
            natural = natural.isNull() ? shape->getBounds(this) : natural.united(shape->getBounds(this));
            m_slices.push_back(Slice{shape, shape->graphics().commands()});
        }
    }
    m_natural = natural;
    m_size = natural.size();
}

void Scale9Container::relayout()
{
    const QRectF natural = *m_natural;
    const auto nineSlice = [&](const QPointF& p) {
        return QPointF(
            sliceAxis(p.x(), natural.left(), natural.right(), m_grid.left(), m_grid.right(), m_size.width()),
            sliceAxis(p.y(), natural.top(), natural.bottom(), m_grid.top(), m_grid.bottom(),
                      m_size.height()));
    };
    // Gradients stretch with the whole.
    QTransform whole;
    whole.translate(natural.left(), natural.top());
    whole.scale(natural.width() > 0 ? m_size.width() / natural.width() : 1,
                natural.height() > 0 ? m_size.height() / natural.height() : 1);
    whole.translate(-natural.left(), -natural.top());

    for (const Slice& slice : m_slices) {
        const std::shared_ptr<Shape> shape = slice.shape.lock();
        if (!shape || shape->parent() != this)
            continue;
        // The grid is in this container's space, the commands in the shape's.
        const QTransform toHere = shape->matrixToParent();
        const QTransform back = toHere.inverted();
        const auto map = [&](const QPointF& p) { return back.map(nineSlice(toHere.map(p))); };
        Graphics& graphics = shape->graphics();
        graphics.clear();
        CommandList::replay(CommandList::mapped(slice.commands, map, toHere * whole * back), graphics);
    }
}

} // namespace platform
