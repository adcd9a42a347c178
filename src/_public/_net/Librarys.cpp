/*
 * Answers symbol lookups from a list of skin libraries and builds skins from the attribute texts
 * of the style configuration. A skin text is taken apart in getSkin and loadImgSkin: it names a
 * composite, an image descriptor or a plain symbol, and just the last goes through the library
 * search. The style lookups read through sheet(), so setSheet redirects them together.
 */
#include "_public/_net/Librarys.h"

#include "_public/_net/FaceLibrary.h"
#include "pc/CssVo.h"
#include "pc/ImgRepeatLoader.h"
#include "pc/ImgSkinLoader.h"
#include "pc/SkinCachePool.h"
#include "pc/SkinCanvas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"
#include "platform/media/Sound.h"
#include "ui/skin/VlConfig.h"

namespace pub {

using pc::CssVo;

Librarys::Librarys() = default;

// Defined here, where SkinCachePool is a complete type, as the unique_ptr member needs for
// deleting it.
Librarys::~Librarys() = default;

void Librarys::addLib(std::shared_ptr<FaceLibrary> value)
{
    libs_.push_back(std::move(value));
}

void Librarys::clear()
{
    // Empties the list alone; the skin cache and the image folder stay.
    libs_.clear();
}

template <class T>
std::shared_ptr<T> Librarys::search(std::shared_ptr<T> (FaceLibrary::*lookup)(const QString&) const,
                                    const QString& className) const
{
    // The answer can change as libraries finish: while the first is loading, the second supplies a
    // name that both have, and afterwards the first does.
    for (const std::shared_ptr<FaceLibrary>& library : libs_) {
        if (!library)
            continue;
        // The explicit get() is needed because shared_ptr has no ->* operator.
        if (std::shared_ptr<T> found = (library.get()->*lookup)(className))
            return found;
    }
    return nullptr;
}

std::shared_ptr<platform::Container> Librarys::getSprite(const QString& className) const
{
    return search(&FaceLibrary::getSprite, className);
}

std::shared_ptr<platform::FrameClip> Librarys::getFrameClip(const QString& className) const
{
    return search(&FaceLibrary::getFrameClip, className);
}

std::shared_ptr<platform::StateButton> Librarys::getButton(const QString& className) const
{
    return search(&FaceLibrary::getButton, className);
}

std::shared_ptr<platform::Bitmap> Librarys::getImage(const QString& className) const
{
    return search(&FaceLibrary::getImage, className);
}

std::shared_ptr<platform::Sound> Librarys::getSound(const QString& className) const
{
    return search(&FaceLibrary::getSound, className);
}

pc::SkinCachePool& Librarys::skinCache()
{
    // Built over the entries of the sheet in use at the first call; a later setSheet does not
    // replace the pool.
    if (!_skinCache)
        _skinCache = std::make_unique<pc::SkinCachePool>(sheet().dataObj());
    return *_skinCache;
}

std::shared_ptr<platform::DisplayObject> Librarys::getSkin(const QString& cssName,
                                                           const QString& classVar) const
{
    const platform::Style& entry = sheet().getStyle(cssName);
    const auto value = entry.constFind(classVar);
    if (value == entry.cend())
        return nullptr;
    if (!value->contains(CssVo::DIS_IMG))
        return loadImgSkin(*value);
    // For "a:b" the parts are "a" and "b": the skin of "a" is made here, and the canvas receives
    // it with the full list. That first skin may be null when no library has the symbol.
    const QStringList parts = value->split(CssVo::DIS_IMG);
    return platform::make<pc::SkinCanvas>(parts, loadImgSkin(parts.front()));
}

std::shared_ptr<platform::DisplayObject> Librarys::loadImgSkin(const QString& className) const
{
    if (!className.contains(CssVo::DIS_ITEM))
        return getSprite(className);
    // Tested before the general case, since a tiled descriptor also contains the plain separator
    // and would otherwise become an ordinary image skin.
    if (className.contains(CssVo::DIS_ITEM + CssVo::REPEAT))
        return platform::make<pc::ImgRepeatLoader>(className, imgDefaultPath_);
    return platform::make<pc::ImgSkinLoader>(className, imgDefaultPath_);
}

platform::Style Librarys::getClassObj(const QString& cssName, const QString& classVar) const
{
    if (classVar.isEmpty())
        return sheet().getStyle(cssName);
    // Two lookups: the attribute's text serves as the id of the second entry. A missing attribute
    // reads as "undefined", which is then looked up like an id.
    return sheet().getStyle(sheet().getStyleValue(cssName, classVar));
}

platform::TextFormat Librarys::getTextFormat(const QString& cssName, const QString& classVar) const
{
    return ui::VlConfig::transform(getClassObj(cssName, classVar));
}

QString Librarys::getClassValue(const QString& cssName, const QString& classVar) const
{
    return sheet().getStyleValue(cssName, classVar);
}

ui::VlConfig& Librarys::sheet() const
{
    return m_sheet ? *m_sheet : ui::VlConfig::getInstance();
}

} // namespace pub
