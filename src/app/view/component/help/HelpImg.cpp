/*
 * Loads a picture by path and shows it in one of two ways, chosen in onPicture() by its width. A
 * narrower one than the screen is painted into the bottom shape bg, any other is added as a child
 * just above it.
 */
#include "app/view/component/help/HelpImg.h"
#include "app/view/component/help/StartImg.h"

#include "_public/_net/LoadData.h"
#include "_public/_utils/MathUtil.h"
#include "platform/core/Callback.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"

namespace app {

HelpImg::HelpImg(const QString& skin) : WinBase(skin) {}

HelpImg::~HelpImg() = default;

void HelpImg::init()
{
    // The base class comes first, so index 0 then puts bg beneath whatever it has added.
    WinBase::init();
    bg = platform::make<platform::Shape>();
    addChildAt(bg, 0);
}

void HelpImg::load(const QString& path)
{
    if (path == m_path)
        return;
    // Stored before the load ends, so the same path asked for meanwhile starts no second load.
    m_path = path;
    pub::LoadData::getInstance()->loadFile(path, platform::Callback(this, &HelpImg::onPicture));
}

void HelpImg::onPicture(const std::shared_ptr<platform::Bitmap>& picture)
{
    const auto& data = picture->bitmapData();
    if (!data)
        return;
    const double width = data->width();
    const double height = data->height();
    if (width < scrWid) {
        StartImg::fillCentred(bg->graphics(), data, scrWid, scrHei);
        return;
    }
    const QPointF size = pub::MathUtil::limitSize(width, height, scrWid, scrHei, false, true);
    picture->setWidth(size.x());
    picture->setHeight(size.y());
    picture->setX((scrWid - size.x()) / 2);
    picture->setY((scrHei - size.y()) / 2);
    // Above the background and any earlier picture, below the skin and the back button.
    const platform::DisplayObject& below =
        m_picture && m_picture->parent() == this ? static_cast<platform::DisplayObject&>(*m_picture) : *bg;
    // The index after bg serves the first picture, or one whose predecessor has left this page.
    addChildAt(picture, getChildIndex(below) + 1);
    m_picture = picture;
}

} // namespace app
