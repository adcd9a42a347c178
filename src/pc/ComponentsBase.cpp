/*
 * Wraps a skin symbol as a child and gives subclasses typed access to its named parts and to the
 * component styles. init installs the skin first and then subscribes to the stage, so the parts
 * can be looked up by the time initStage runs. The part getters all go through skinChild and
 * differ in the cast they apply. The two stage handlers each unsubscribe themselves when they run.
 */
#include "pc/ComponentsBase.h"

#include "_public/_net/GetCSS.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/display/FrameClip.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

namespace pc {

using platform::Event;

// The library and the sheet are references to shared objects, which must outlive the widget.
ComponentsBase::ComponentsBase(const QString& skinID)
    : library(pub::Skin::librarys()), sheet(pub::GetCSS::getInstance().styleSheet()), linkageName(skinID)
{
}

ComponentsBase::~ComponentsBase() = default;

void ComponentsBase::init()
{
    StyleBag::init();
    // An empty ID installs nothing, and the part getters throw until a skin is set.
    if (!linkageName.isEmpty())
        installSkin(linkageName);
    armInitStage();
    // The platform has no keyboard tab order, so there is none to switch off.
}

void ComponentsBase::installSkin(const QString& skinID)
{
    // With a face present the ID goes to setSkinID instead; no symbol is created and `skin` stays
    // as it was.
    if (faceExist) {
        setSkinID(skinID);
        return;
    }
    skin = requireSprite(skinID);
    addChild(skin);
}

std::shared_ptr<platform::Container> ComponentsBase::requireSprite(const QString& symbol) const
{
    auto made = library.getSprite(symbol);
    if (!made)
        throw platform::Error(QStringLiteral("未找到皮肤文件:") + symbol);
    return made;
}

std::shared_ptr<platform::DisplayObject> ComponentsBase::skinChild(const QString& clipName) const
{
    // Having no skin at all is an error, whereas a name the skin lacks comes back as null.
    if (!skin)
        throw platform::Error(QStringLiteral(
            "超类传值中，未传入元件链接名或所用链接名无效，请在文档类中使用super(skinID)传入链接名"));
    return skin->getChildByName(clipName);
}

void ComponentsBase::missingPart(const QString& clipName) const
{
    // Names the skin by the ID given at construction, even when installSkin was called with
    // another.
    throw platform::Error(QStringLiteral("皮肤%1缺少部件:%2").arg(linkageName, clipName));
}

std::shared_ptr<platform::TextField> ComponentsBase::getTxt(const QString& clipName) const
{
    // A part of another kind fails the cast and gives null, just as a missing one does.
    return std::dynamic_pointer_cast<platform::TextField>(skinChild(clipName));
}

std::shared_ptr<platform::Container> ComponentsBase::getSprite(const QString& clipName) const
{
    return std::dynamic_pointer_cast<platform::Container>(skinChild(clipName));
}

std::shared_ptr<platform::FrameClip> ComponentsBase::getMc(const QString& clipName) const
{
    return std::dynamic_pointer_cast<platform::FrameClip>(skinChild(clipName));
}

std::shared_ptr<platform::StateButton> ComponentsBase::getBtn(const QString& clipName) const
{
    return std::dynamic_pointer_cast<platform::StateButton>(skinChild(clipName));
}

platform::Style ComponentsBase::getStyle(const QString& cssName) const
{
    // Callers read the properties without a test: an empty class, and a line that names it.
    if (!sheet.styleNames().contains(cssName))
        platform::trace(QStringLiteral("component style sheet: no class \"%1\"").arg(cssName));
    return sheet.getStyle(cssName);
}

platform::TextFormat ComponentsBase::getTextFormat(const QString& cssName) const
{
    return platform::StyleSheet::transform(getStyle(cssName));
}

void ComponentsBase::armInitStage()
{
    // The pointer names the base method, but the call is virtual and reaches a subclass's
    // override.
    addEventListener(Event::ADDED_TO_STAGE, this, &ComponentsBase::initStage);
}

void ComponentsBase::initStage(Event&)
{
    // Without this a widget taken off the stage and put back would run its set-up, overrides
    // included, a second time.
    removeEventListener(Event::ADDED_TO_STAGE, this, &ComponentsBase::initStage);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &ComponentsBase::removeStage);
}

void ComponentsBase::removeStage(Event&)
{
    removeEventListener(Event::REMOVED_FROM_STAGE, this, &ComponentsBase::removeStage);
}

} // namespace pc
