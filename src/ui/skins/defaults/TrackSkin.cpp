/*
 * Up, over and down share one display object, and disabled joins them when its own symbol is
 * missing, so resizing one resizes all.
 */
#include "ui/skins/defaults/TrackSkin.h"

#include "platform/display/Container.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

TrackSkin::TrackSkin(const QString& kind)
{
    _upBg = DefaultSymbols::create(kind + QStringLiteral("Track_skin"));
    _overBg = _upBg;
    _downBg = _upBg;
    _disabledBg = DefaultSymbols::create(kind + QStringLiteral("Track_disabledSkin"));
    if (!_disabledBg)
        _disabledBg = _upBg;
}

} // namespace ui
