#pragma once

#include <QString>

namespace platform {

class DisplayObject;

enum class DumpClasses { Hidden, Shown };

// A stable text picture of a display tree for tests to compare: one line per object, parents first,
// children in stacking order:
//   <path> <kind>[ <class>] <x>,<y> <width>x<height>[ hidden][ "<text>"]
// The path is DisplayPath's, the class (when shown) the object's C++ class with its namespace, the box
// the global bounds rounded to whole pixels, "hidden" marks an object whose own visible is false, and a
// text field shows its text as drawn (a password field masked), with backslash, quote and line breaks
// escaped.
class TreeDump
{
public:
    static QString dump(const DisplayObject& root, DumpClasses classes = DumpClasses::Hidden);
};

} // namespace platform
