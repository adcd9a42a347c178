#pragma once

#include <QtGlobal>

namespace platform {

// Blurs 8-bit pixels of `channels` interleaved channels in place with a box of blurX by blurY pixels,
// `passes` times (three passes come close to a gaussian). Each pass is separable and runs on sums, so its
// cost does not grow with the box. Outside the pixels counts as 0.
void boxBlur(uchar* bits, int width, int height, qsizetype stride, int channels, double blurX, double blurY,
             int passes);

} // namespace platform
