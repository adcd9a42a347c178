/*
 * Shows a tiled skin whose size and pointer area exist before its picture does. init draws the
 * area and asks the pool for the picture, which addPicture then crops and tiles. Both size setters
 * redraw the area, so it follows each later resize.
 */
#include "pc/ImgRepeatLoader.h"

#include "pc/PoolPicture.h"
#include "platform/core/Callback.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"

namespace pc {

using platform::BitmapData;
using platform::Event;

ImgRepeatLoader::ImgRepeatLoader(const QString& descriptor, QString folder)
    : m_descriptor(descriptor), m_folder(std::move(folder)), m_size(m_descriptor.sizeRect())
{
}

ImgRepeatLoader::~ImgRepeatLoader() = default;

void ImgRepeatLoader::init()
{
    RepeatImage::init();
    // Has to exist before the two setters below, whose overrides draw into it.
    m_pointerArea = addChild(platform::make<platform::Shape>());
    setWidth(m_size.width());
    setHeight(m_size.height());
    m_picture = PoolPicture::start(m_descriptor, m_folder,
                                   platform::Callback(this, &ImgRepeatLoader::addPicture), [] {});
}

void ImgRepeatLoader::drawPointerArea()
{
    platform::Graphics& area = m_pointerArea->graphics();
    // Cleared first, or a larger rectangle drawn earlier would go on taking the pointer after the
    // skin shrinks.
    area.clear();
    area.beginFill(0, 0);
    area.drawRect(0, 0, width(), height());
    area.endFill();
}

void ImgRepeatLoader::setWidth(double value)
{
    RepeatImage::setWidth(value);
    drawPointerArea();
}

void ImgRepeatLoader::setHeight(double value)
{
    RepeatImage::setHeight(value);
    drawPointerArea();
}

void ImgRepeatLoader::addPicture(const std::shared_ptr<BitmapData>& loaded)
{
    // The crop comes first because the default grid is measured on the cropped picture.
    setBitmapData(m_descriptor.cropped(loaded));
    if (m_descriptor.repeat())
        setScale9Grid(m_descriptor.grid(bitmapData()->rect().size()));
}

} // namespace pc
