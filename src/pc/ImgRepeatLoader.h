#pragma once

#include "_public/_images/RepeatImage.h"
#include "pc/CssVo.h"

#include <QSize>
#include <QString>
#include <memory>

namespace platform {
class Shape;
}

namespace pc {

class PoolPicture;

// The tiled image skin of a descriptor ("|r"): a transparent area of the descriptor's size that takes
// the pointer, tiled along the grid with the picture once it arrives from the pool; a picture that
// cannot be loaded leaves the area empty. Every change of its size sends "resize".
class ImgRepeatLoader : public pub::RepeatImage
{
public:
    ImgRepeatLoader(const QString& descriptor, QString folder);
    ~ImgRepeatLoader() override;

    QString imgName() const { return m_descriptor.imgName(); }

    void setWidth(double value) override;
    void setHeight(double value) override;

protected:
    void init() override;

private:
    void drawPointerArea();
    void addPicture(const std::shared_ptr<platform::BitmapData>& loaded);

    const CssVo m_descriptor;
    const QString m_folder;
    // The descriptor's size, kept for life.
    const QSize m_size;
    std::shared_ptr<platform::Shape> m_pointerArea;
    std::unique_ptr<PoolPicture> m_picture;
};

} // namespace pc
