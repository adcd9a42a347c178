#pragma once

#include <QtGlobal>

namespace platform {

// Blurs 8-bit pixels of `channels` (1 or 4) interleaved channels in place with a box of blurX by blurY
// pixels, `passes` times (three passes come close to a gaussian). Each pass is separable and runs on
// sums, so its cost does not grow with the box; only the area around set pixels is worked on. Outside
// the pixels counts as 0.
void boxBlur(uchar* bits, int width, int height, qsizetype stride, int channels, double blurX, double blurY,
             int passes);

} // namespace platform
