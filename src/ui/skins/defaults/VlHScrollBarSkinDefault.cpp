/*
 * Assembles a horizontal scroll bar from four part skins that share the "HScroll" stem, then takes
 * its height from the track.
 */
#include "ui/skins/defaults/VlHScrollBarSkinDefault.h"

#include "platform/display/DisplayObject.h"
#include "ui/skins/defaults/DecreaseButtonSkin.h"
#include "ui/skins/defaults/IncreaseButtonSkin.h"
#include "ui/skins/defaults/ThumbSkin.h"
#include "ui/skins/defaults/TrackSkin.h"

namespace ui {

VlHScrollBarSkinDefault::VlHScrollBarSkinDefault()
{
    const QString kind = QStringLiteral("HScroll");
    _increaseButtonSkin = std::make_shared<IncreaseButtonSkin>(kind);
    _decreaseButtonSkin = std::make_shared<DecreaseButtonSkin>(kind);
    _trackSkin = std::make_shared<TrackSkin>(kind);
    _thumbSkin = std::make_shared<ThumbSkin>(kind);
    // Needs the track skin made above. The height is copied once, so a later setHeight leaves the
    // track alone.
    _height = _trackSkin->upBg()->height();
}

} // namespace ui
