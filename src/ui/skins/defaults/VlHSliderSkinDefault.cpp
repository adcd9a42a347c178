/*
 * Pairs a thumb and a track from the "HSlider" symbols; the thumb ignores new widths but still
 * takes new heights.
 */
#include "ui/skins/defaults/VlHSliderSkinDefault.h"

#include "ui/skins/defaults/ThumbSkin.h"
#include "ui/skins/defaults/TrackSkin.h"

namespace ui {

VlHSliderSkinDefault::VlHSliderSkinDefault()
{
    _thumbSkin = std::make_shared<ThumbSkin>(QStringLiteral("HSlider"), ThumbSkin::FixedSide::Width);
    _trackSkin = std::make_shared<TrackSkin>(QStringLiteral("HSlider"));
}

} // namespace ui
