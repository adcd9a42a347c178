#pragma once

namespace platform {
class Container;
class DisplayObject;
} // namespace platform

namespace pub {

// Display-list housekeeping for the rows and lists that rebuild their content.
class ChildCtrl
{
public:
    static ChildCtrl& getInstance();

    // Removes the children one by one, the first first, each with its removal events. Nothing for no
    // container or an empty one.
    void removeAll(platform::Container* removeObj) const;
    // Moves a child of parentObj to the top, without removal or addition events.
    void layerTop(platform::Container& parentObj, const platform::DisplayObject& moveObj) const;
    // Scales img to cover wid x hei with its aspect kept: one side fits the box, the other reaches
    // past it. An object of no size stays as it is.
    void resizeImg(platform::DisplayObject& img, double wid, double hei) const;

private:
    ChildCtrl() = default;
};

} // namespace pub
