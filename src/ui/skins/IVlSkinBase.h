#pragma once

namespace ui {

// A skin: a plain object, never shown itself, that hands one control its display parts, text
// styles and paddings. width and height are its natural size, which a control without a size of
// its own takes when the skin is bound; the control writes its size back on every layout. A skin
// with customLayout settles its own size and text placement.
class IVlSkinBase
{
public:
    virtual ~IVlSkinBase() = default;

    virtual bool customLayout() const = 0;
    virtual double width() const = 0;
    virtual void setWidth(double value) = 0;
    virtual double height() const = 0;
    virtual void setHeight(double value) = 0;
};

} // namespace ui
