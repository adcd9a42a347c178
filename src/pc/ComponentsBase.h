#pragma once

#include "pc/StyleBag.h"
#include "platform/css/StyleSheet.h"
#include "platform/text/TextFormat.h"

#include <QString>
#include <memory>

namespace platform {
class Event;
class FrameClip;
class StateButton;
class TextField;
} // namespace platform

namespace pub {
class Librarys;
}

namespace pc {

// The base of every symbol-skinned widget and screen. Made with make<T>(skinID): init() installs a
// new instance of the symbol skinID from the skin libraries as the child `skin` (through the most
// derived installSkin, which sees every class's initial field values), then arms initStage for the
// first arrival on the stage. Its parts are found by instance name among the skin's children.
//
// A missing symbol throws Error "未找到皮肤文件:" + skinID, which ends the construction.
class ComponentsBase : public StyleBag
{
public:
    explicit ComponentsBase(const QString& skinID = {});
    ~ComponentsBase() override;

protected:
    void init() override;

    virtual void installSkin(const QString& skinID);
    // A new instance of the symbol; a missing one throws the error of a missing skin.
    std::shared_ptr<platform::Container> requireSprite(const QString& symbol) const;

    // The first direct child of the skin with the name, when it is of the kind (a clip is also a
    // container); none otherwise. Without a skin they throw Error.
    std::shared_ptr<platform::TextField> getTxt(const QString& clipName) const;
    std::shared_ptr<platform::Container> getSprite(const QString& clipName) const;
    std::shared_ptr<platform::FrameClip> getMc(const QString& clipName) const;
    std::shared_ptr<platform::StateButton> getBtn(const QString& clipName) const;
    // The part that must exist: one missing, or of another kind, throws Error naming the skin and
    // the part.
    template <class T> std::shared_ptr<T> requirePart(const QString& clipName) const
    {
        if (auto part = std::dynamic_pointer_cast<T>(skinChild(clipName)))
            return part;
        missingPart(clipName);
    }

    // A copy of the class of the component style sheet. Empty for a class it lacks, which is traced.
    platform::Style getStyle(const QString& cssName) const;
    // An empty format, traced likewise, for a class the sheet lacks.
    platform::TextFormat getTextFormat(const QString& cssName) const;

    // Runs at the first arrival on the stage (again only when re-armed), then arms removeStage for
    // the next removal, which runs once. Overrides call the base first.
    virtual void initStage(platform::Event& e);
    virtual void removeStage(platform::Event& e);
    // Subscribes initStage to the next arrival on the stage again (screens do so at every show).
    void armInitStage();

    std::shared_ptr<platform::Container> skin;
    pub::Librarys& library;
    platform::StyleSheet& sheet;

private:
    std::shared_ptr<platform::DisplayObject> skinChild(const QString& clipName) const;
    [[noreturn]] void missingPart(const QString& clipName) const;

    const QString linkageName;
};

} // namespace pc
