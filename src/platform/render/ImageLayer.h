#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

namespace platform {

// An offscreen picture (ARGB32_Premultiplied) and where its top-left pixel goes on the target.
struct ImageLayer
{
    QImage image;
    QPoint offset;
};

inline QImage transparentImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace platform
