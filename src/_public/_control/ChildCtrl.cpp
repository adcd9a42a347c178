/*
 * Stateless helpers for display objects, reached through one instance made on first use.
 */
#include "_public/_control/ChildCtrl.h"

#include "platform/display/Container.h"

namespace pub {

ChildCtrl& ChildCtrl::getInstance()
{
    static ChildCtrl instance;
    return instance;
}

void ChildCtrl::removeAll(platform::Container* removeObj) const
{
    if (!removeObj)
        return;
    // Index 0 is taken anew each round, as the remaining children move down after a removal.
    while (removeObj->numChildren() > 0)
        removeObj->removeChildAt(0);
}

void ChildCtrl::layerTop(platform::Container& parentObj, const platform::DisplayObject& moveObj) const
{
    parentObj.setChildIndex(moveObj, parentObj.numChildren() - 1);
}

void ChildCtrl::resizeImg(platform::DisplayObject& img, double wid, double hei) const
{
    const double width = img.width();
    const double height = img.height();
    if (!(width > 0 && height > 0))
        return;
    // A 200 x 100 image in a 100 x 100 box: 0.5 is not above 1, so the height becomes 100 and the
    // width 200.
    if (height / width > hei / wid) {
        img.setWidth(wid);
        img.setHeight(wid * height / width);
    } else {
        img.setHeight(hei);
        img.setWidth(hei * width / height);
    }
}

} // namespace pub
