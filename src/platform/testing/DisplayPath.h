#pragma once

#include <QString>

#include <memory>

namespace platform {

class DisplayObject;

// Names of display objects joined by "/", as the tree dump prints them and tests look them up.
// A step takes the first child of that name by index, as getChildByName does.
class DisplayPath
{
public:
    // From the root's name down to the object's: "stage/menu/btn0". An object outside the root's
    // subtree gets its path from its own topmost ancestor.
    static QString of(const DisplayObject& object, const DisplayObject* root = nullptr);
    // The descendant of root at a path relative to it ("menu/btn0"); null when a step is missing.
    static std::shared_ptr<DisplayObject> find(const DisplayObject& root, const QString& path);
};

} // namespace platform
