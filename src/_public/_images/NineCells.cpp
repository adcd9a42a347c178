/*
 * Cuts a picture into at most nine cells so that it can be stretched without distorting its
 * corners. The cut positions are worked out for one axis at a time, and neighbouring cuts of both
 * axes are then paired into source and target rectangles.
 */
#include "_public/_images/NineCells.h"

#include <algorithm>
#include <array>

namespace pub {

namespace {

// The edges along one axis: picture 0, start, end, size; target 0, start, start + middle, past the end.
struct Edges
{
    std::array<double, 4> source;
    std::array<double, 4> target;
};

Edges edges(double pictureSize, double gridStart, double gridEnd, double targetSize)
{
    const double after = pictureSize - gridEnd;
    // Picture 100, grid 20 to 70, target 200: after is 30, middle 150, cuts 0, 20, 170, 200. For
    // target 40 the middle is 0 and the cuts 0, 20, 20, 50 run past the target.
    const double middle = std::max(0.0, targetSize - gridStart - after);
    return {{0, gridStart, gridEnd, pictureSize},
            {0, gridStart, gridStart + middle, gridStart + middle + after}};
}

} // namespace

std::vector<NineCell> nineCells(const QSizeF& picture, const QRectF& grid, const QSizeF& target)
{
    const Edges columns = edges(picture.width(), grid.left(), grid.right(), target.width());
    const Edges rows = edges(picture.height(), grid.top(), grid.bottom(), target.height());
    std::vector<NineCell> cells;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            const QRectF source(QPointF(columns.source[i], rows.source[j]),
                                QPointF(columns.source[i + 1], rows.source[j + 1]));
            const QRectF into(QPointF(columns.target[i], rows.target[j]),
                              QPointF(columns.target[i + 1], rows.target[j + 1]));
            if (source.width() > 0 && source.height() > 0 && into.width() > 0 && into.height() > 0)
                cells.push_back({source, into});
        }
    }
    return cells;
}

} // namespace pub
