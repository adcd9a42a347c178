#pragma once

#include "platform/css/StyleSheet.h"
#include "platform/text/TextFormat.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform {
class Bitmap;
class Container;
class DisplayObject;
class FrameClip;
class Sound;
class StateButton;
} // namespace platform

namespace pc {
class SkinCachePool;
}

namespace ui {
class VlConfig;
}

namespace pub {

class FaceLibrary;

// The symbol search over every skin library added, in the order of adding: the first library that
// has the name as the asked kind answers, with a new instance each time. Libraries still loading,
// and empty slots, answer none. Also the entry point to the skins and text styles of the style
// configuration.
class Librarys
{
public:
    Librarys();
    ~Librarys();
    Librarys(const Librarys&) = delete;
    Librarys& operator=(const Librarys&) = delete;

    // Also one that is still loading.
    void addLib(std::shared_ptr<FaceLibrary> value);
    void clear();
    const std::vector<std::shared_ptr<FaceLibrary>>& libs() const { return libs_; }

    std::shared_ptr<platform::Container> getSprite(const QString& className) const;
    std::shared_ptr<platform::FrameClip> getFrameClip(const QString& className) const;
    std::shared_ptr<platform::StateButton> getButton(const QString& className) const;
    std::shared_ptr<platform::Bitmap> getImage(const QString& className) const;
    std::shared_ptr<platform::Sound> getSound(const QString& className) const;

    // The folder in which image skins find their pictures.
    const QString& imgDefaultPath() const { return imgDefaultPath_; }
    void setImgDefaultPath(const QString& path) { imgDefaultPath_ = path; }

    // The preloader of image skin pictures, made on first use.
    pc::SkinCachePool& skinCache();

    // The display part that attribute classVar of style entry cssName names; none when either is
    // missing. A value of several parts joined by ":" gives a composite skin of them.
    std::shared_ptr<platform::DisplayObject> getSkin(const QString& cssName, const QString& classVar) const;
    // One part: an image skin of a descriptor (tiled with "|r"), or else a new instance of the symbol;
    // none for a name no library has.
    std::shared_ptr<platform::DisplayObject> loadImgSkin(const QString& className) const;
    // The entry cssName, or with classVar the entry that its attribute classVar names, as a text
    // format; an empty format when there is none.
    platform::TextFormat getTextFormat(const QString& cssName, const QString& classVar = {}) const;
    platform::Style getClassObj(const QString& cssName, const QString& classVar = {}) const;
    QString getClassValue(const QString& cssName, const QString& classVar = {}) const;

    // The style configuration: the app's store unless another one was set (tests give their own).
    ui::VlConfig& sheet() const;
    // None puts the app's store back.
    void setSheet(ui::VlConfig* sheet) { m_sheet = sheet; }

private:
    template <class T>
    std::shared_ptr<T> search(std::shared_ptr<T> (FaceLibrary::*lookup)(const QString&) const,
                              const QString& className) const;

    std::unique_ptr<pc::SkinCachePool> _skinCache;

    std::vector<std::shared_ptr<FaceLibrary>> libs_;
    QString imgDefaultPath_ = QStringLiteral("skin/default/img/");
    ui::VlConfig* m_sheet = nullptr;
};

} // namespace pub
