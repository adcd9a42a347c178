#pragma once

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/render/ImageLayer.h"

#include <vector>

namespace platform {

// Runs the filters in order over the layer; each grows it by its margins (filterMargins), in pixels of
// the layer.
void applyFilters(ImageLayer& layer, const std::vector<BitmapFilter>& filters);

// c' = c * multiplier + offset on every pixel's unpremultiplied channels.
void applyColorTransform(QImage& image, const ColorTransform& transform);

} // namespace platform
