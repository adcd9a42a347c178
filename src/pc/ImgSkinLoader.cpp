/*
 * Shows an opaque placeholder of the descriptor's size until the pool delivers the picture. init
 * starts the load, which leads to addPicture or, on failure, to showFailure. addPicture settles
 * the final size through setSize, so its listeners hear of it by "resize".
 */
#include "pc/ImgSkinLoader.h"

#include "pc/PoolPicture.h"
#include "platform/core/Callback.h"
#include "platform/display/BitmapData.h"

namespace pc {

using platform::BitmapData;
using platform::Event;

ImgSkinLoader::ImgSkinLoader(const QString& descriptor, QString folder)
    : ImgSkinLoader(CssVo(descriptor), std::move(folder))
{
}

// The base is constructed before m_descriptor, so the size is read from the parameter, which is
// moved from only afterwards.
ImgSkinLoader::ImgSkinLoader(CssVo descriptor, QString folder)
    : ScaleBitmap(std::make_shared<BitmapData>(descriptor.sizeRect().width(), descriptor.sizeRect().height(),
                                               platform::Transparency::Opaque)),
      m_descriptor(std::move(descriptor)), m_folder(std::move(folder))
{
}

ImgSkinLoader::~ImgSkinLoader() = default;

void ImgSkinLoader::init()
{
    ScaleBitmap::init();
    m_picture =
        PoolPicture::start(m_descriptor, m_folder, platform::Callback(this, &ImgSkinLoader::addPicture),
                           platform::Callback(this, &ImgSkinLoader::showFailure));
}

void ImgSkinLoader::setSize(double w, double h)
{
    ScaleBitmap::setSize(w, h);
    dispatchEvent(Event(Event::RESIZE));
}

void ImgSkinLoader::addPicture(const std::shared_ptr<BitmapData>& loaded)
{
    // The size an owner gave outlives the picture's arrival.
    const QSizeF owned(width(), height());
    setBitmapData(m_descriptor.cropped(loaded));
    // A nine-slice skin takes the rectangle field's size, but never over an owner's.
    QSizeF size(width(), height());
    if (m_descriptor.nine()) {
        setScale9Grid(m_descriptor.grid(getOriginalBitmapData()->rect().size()));
        if (const std::optional<QRectF> rect = m_descriptor.rect())
            size = rect->size();
    }
    // Each side is decided by itself. If the rectangle says 120 x 40, the skin was 200 wide before
    // and only cssHei is set, the result is 200 x 40.
    if (!cssWid)
        size.setWidth(owned.width());
    if (!cssHei)
        size.setHeight(owned.height());
    // Sends "resize" even when the size comes out unchanged.
    setSize(size.width(), size.height());
}

void ImgSkinLoader::showFailure()
{
    // A grey square stands in for the picture; it is 100 x 100 whatever size the descriptor gives.
    setBitmapData(std::make_shared<BitmapData>(100, 100, platform::Transparency::Opaque, 0xFF999999));
}

} // namespace pc
