#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace pub {

// One cell of a nine-part grid: where it lies in the picture and where it goes in the target.
struct NineCell
{
    QRectF source;
    QRectF target;
};

// The cells of a picture split by a grid and spread over a target size, column by column from the
// left, top to bottom within a column. Corners keep their source size; the middle column and row take
// what is left, none when the target is smaller than the corners together. Cells without area, in the
// picture or in the target, are left out.
std::vector<NineCell> nineCells(const QSizeF& picture, const QRectF& grid, const QSizeF& target);

} // namespace pub
