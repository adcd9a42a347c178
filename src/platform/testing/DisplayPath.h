#pragma once

#include <QString>

#include <memory>

namespace platform {

class DisplayObject;

// Steps from a root down to a display object, joined by "/", as the tree dump prints them and tests and
// scripts look them up. A step is the object's name; an object without one (an empty name, or the
// runtime's own "instance" and a number) is its index among its siblings, so that a path does not
// depend on what the process made before.
class DisplayPath
{
public:
    static QString step(const DisplayObject& object);
    // From the root's step down to the object's: "stage/menu/btn0", "stage/2/titleTxt". An object outside
    // the root's subtree gets its path from its own topmost ancestor.
    static QString of(const DisplayObject& object, const DisplayObject* root = nullptr);
    // The descendant of root at a path relative to it ("menu/btn0"); null when a step is missing. A step
    // takes the first child of that name by index, as getChildByName does, and failing that a whole
    // number takes the child at that index.
    static std::shared_ptr<DisplayObject> find(const DisplayObject& root, const QString& path);
    // A path as of() prints it, from the root's own step ("stage/menu/btn0"); null when it is not one.
    static std::shared_ptr<DisplayObject> resolve(const DisplayObject& root, const QString& path);
};

} // namespace platform
