#pragma once

namespace platform {
class DisplayObject;
}

namespace ui {

// What the toolkit's managers hold of an object: a display object of the platform's tree, with
// its whole surface (bounds, conversions, hit tests, transform, filters, visibility, size).
class IVlDisplayObject
{
public:
    virtual ~IVlDisplayObject() = default;

    virtual platform::DisplayObject& displayObject() = 0;
};

} // namespace ui
