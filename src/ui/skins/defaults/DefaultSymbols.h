#pragma once

#include <QString>
#include <memory>
#include <tuple>

namespace platform {
class Container;
class DisplayObject;
} // namespace platform

namespace ui {

// The symbols that ship with the toolkit for its default skins, drawn in the app's look. Each use
// makes a new instance.
class DefaultSymbols
{
public:
    DefaultSymbols() = delete;

    // None for a name that is not one of them.
    static std::shared_ptr<platform::Container> create(const QString& name);

    using Part = std::shared_ptr<platform::DisplayObject>;
    // The up, over, down and disabled symbols of a stem: stem + "_upSkin" and so on.
    static std::tuple<Part, Part, Part, Part> phases(const QString& stem);
};

} // namespace ui
