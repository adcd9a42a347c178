#pragma once

#include "platform/render/Renderer.h"

#include <QImage>
#include <QRegion>

namespace platform {

class Stage;

// What one frame of a stage is, for the host window and the headless stage alike: the stage's frame
// (enter-frame, playing clips, the render delivery), then the stage image brought up to date.
class FramePump
{
public:
    static constexpr double FrameInterval = 1000.0 / 60;

    explicit FramePump(Stage& stage);

    // The area repainted.
    QRegion step();
    // Repaints what changed since the last paint, without a frame; empty when nothing did.
    QRegion paint();
    // The stage's pixels, stageWidth x stageHeight.
    const QImage& image() const { return m_renderer.image(); }

private:
    Stage& m_stage;
    Renderer m_renderer;
};

} // namespace platform
