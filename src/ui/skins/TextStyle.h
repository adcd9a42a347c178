#pragma once

#include "platform/text/TextFormat.h"

#include <limits>
#include <utility>

namespace platform {
class TextField;
}

namespace ui {

// The style of one text of a skin: a format and, for a custom layout, where the text field goes.
// A skin owns its styles; controls apply them to their own fields and never change them.
class TextStyle
{
public:
    TextStyle() = default;
    explicit TextStyle(platform::TextFormat format) : textFormat(std::move(format)) {}

    // The format becomes the field's format for later text and is laid over its present text.
    void applyStyle(platform::TextField& txt) const;
    // Only with customLayout: moves the field to x and y where they are set, and sizes it to width
    // and height where they are set and the field does not size itself to its text.
    void applyLayout(platform::TextField& txt) const;

    platform::TextFormat textFormat;
    bool customLayout = false;
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    double width = std::numeric_limits<double>::quiet_NaN();
    double height = std::numeric_limits<double>::quiet_NaN();
};

} // namespace ui
