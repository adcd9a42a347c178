/*
 * Pairs a thumb and a track from the "VSlider" symbols; the thumb ignores new heights but still
 * takes new widths.
 */
#include "ui/skins/defaults/VlVSliderSkinDefault.h"

#include "ui/skins/defaults/ThumbSkin.h"
#include "ui/skins/defaults/TrackSkin.h"

namespace ui {

VlVSliderSkinDefault::VlVSliderSkinDefault()
{
    _thumbSkin = std::make_shared<ThumbSkin>(QStringLiteral("VSlider"), ThumbSkin::FixedSide::Height);
    _trackSkin = std::make_shared<TrackSkin>(QStringLiteral("VSlider"));
}

} // namespace ui
