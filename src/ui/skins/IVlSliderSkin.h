/*
 * Adds nothing to the track and thumb but a type of its own.
 */
#pragma once

#include "ui/skins/IVlTrackBaseSkin.h"

namespace ui {

class IVlSliderSkin : public virtual IVlTrackBaseSkin
{
};

} // namespace ui
