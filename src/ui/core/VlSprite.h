#pragma once

#include "platform/display/Container.h"

#include <memory>

namespace ui {

// The toolkit's container: child helpers and a hit test of the pointer against what is drawn.
class VlSprite : public platform::Container
{
public:
    VlSprite();
    ~VlSprite() override;

    // Whether the stage's pointer is over the drawing of this sprite; exactly: over a pixel that is
    // not fully transparent. False off the stage.
    bool mouseHitTest(bool exactly = false);

    // Puts the child right above, or right below, the target child; a child that is here already
    // moves there.
    void addChildAbove(const std::shared_ptr<platform::DisplayObject>& child,
                       const platform::DisplayObject& targetChild);
    void addChildBelow(const std::shared_ptr<platform::DisplayObject>& child,
                       const platform::DisplayObject& targetChild);
    // The new child takes the old one's place.
    void replaceChild(const std::shared_ptr<platform::DisplayObject>& newChild,
                      const platform::DisplayObject& oldChild);
    void removeAllChild();
    // Removes the child when it is one of this sprite's; anything else is given back untouched.
    std::shared_ptr<platform::DisplayObject>
    removeChildSafely(const std::shared_ptr<platform::DisplayObject>& child);
    bool hasChild(const platform::DisplayObject* child) const;

private:
    // Puts the child at the place that the target has after the child left its own.
    void placeBeside(const std::shared_ptr<platform::DisplayObject>& child,
                     const platform::DisplayObject& targetChild, int above);
};

} // namespace ui
