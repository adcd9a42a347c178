#pragma once

#include "_public/_images/ScaleBitmap.h"
#include "pc/CssVo.h"

#include <QString>
#include <memory>

namespace pc {

class PoolPicture;

// The image skin of a descriptor: a white placeholder of the descriptor's size until the picture
// arrives from the pool, then the picture, plainly or nine-slice scaled ("|9"). A nine-slice skin
// takes the rectangle field's size then, and any skin keeps a size its owner gave it. A picture that
// cannot be loaded shows as grey 100 x 100. Every change of its size sends "resize".
class ImgSkinLoader : public pub::ScaleBitmap
{
public:
    // folder: where image names that are no web address are found.
    ImgSkinLoader(const QString& descriptor, QString folder);
    ~ImgSkinLoader() override;

    QString imgName() const { return m_descriptor.imgName(); }

    void setSize(double w, double h) override;

protected:
    void init() override;

private:
    ImgSkinLoader(CssVo descriptor, QString folder);

    void addPicture(const std::shared_ptr<platform::BitmapData>& loaded);
    void showFailure();

    const CssVo m_descriptor;
    const QString m_folder;
    std::unique_ptr<PoolPicture> m_picture;
};

} // namespace pc
