/*
 * Runs a stage's frame before rendering it, so the image shows what listeners changed.
 */
#include "platform/host/FramePump.h"

#include "platform/display/Stage.h"

namespace platform {

FramePump::FramePump(Stage& stage) : m_stage(stage) {}

QRegion FramePump::step()
{
    m_stage.frame();
    return paint();
}

QRegion FramePump::paint()
{
    return m_renderer.render(m_stage);
}

} // namespace platform
