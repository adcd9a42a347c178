#include "_public/_net/Librarys.h"

#include "_public/_net/FaceLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"
#include "ui/skin/VlConfig.h"

namespace pub {

void Librarys::addLib(std::shared_ptr<FaceLibrary> value)
{
    libs_.push_back(std::move(value));
}

void Librarys::clear()
{
    libs_.clear();
}

template <class T>
std::shared_ptr<T> Librarys::search(std::shared_ptr<T> (FaceLibrary::*lookup)(const QString&) const,
                                    const QString& className) const
{
    for (const std::shared_ptr<FaceLibrary>& library : libs_) {
        if (!library)
            continue;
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

std::shared_ptr<platform::DisplayObject> Librarys::getSkin(const QString& cssName,
                                                           const QString& classVar) const
{
    const platform::Style& entry = sheet().getStyle(cssName);
    const auto value = entry.constFind(classVar);
    // Composite image skins ("background:part:…") come with the image skins, which no screen of
    // the app uses.
    if (value == entry.cend() || value->contains(QLatin1Char(':')))
        return nullptr;
    return loadImgSkin(*value);
}

std::shared_ptr<platform::DisplayObject> Librarys::loadImgSkin(const QString& className) const
{
    // An image skin descriptor ("picture|grid…") likewise; a linkage name is a symbol.
    if (className.contains(QLatin1Char('|')))
        return nullptr;
    return getSprite(className);
}

platform::Style Librarys::getClassObj(const QString& cssName, const QString& classVar) const
{
    if (classVar.isEmpty())
        return sheet().getStyle(cssName);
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
