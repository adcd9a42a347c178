#pragma once

#include "platform/display/BitmapData.h"

#include <QRectF>
#include <array>
#include <memory>

namespace imagetest {

// The grid of the test picture and the colour of each of its nine regions, column by column.
inline const QRectF pictureGrid(10, 5, 20, 10);
inline constexpr std::array<quint32, 9> regionColors = {0xFF0000, 0x00FF00, 0x0000FF, //
                                                        0xFFFF00, 0x00FFFF, 0xFF00FF, //
                                                        0x800000, 0x008000, 0x000080};

// The colour of region (column, row) of the test picture.
inline quint32 regionColor(int column, int row)
{
    return regionColors[std::size_t(column * 3 + row)];
}

// A 40 x 20 opaque picture whose nine grid regions each have their own colour.
inline std::shared_ptr<platform::BitmapData> ninePicture()
{
    auto picture = std::make_shared<platform::BitmapData>(40, 20, platform::Transparency::Opaque);
    const int columns[] = {0, 10, 30, 40};
    const int rows[] = {0, 5, 15, 20};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            picture->fillRect(QRect(QPoint(columns[i], rows[j]), QPoint(columns[i + 1] - 1, rows[j + 1] - 1)),
                              0xFF000000 | regionColor(i, j));
    return picture;
}

} // namespace imagetest
