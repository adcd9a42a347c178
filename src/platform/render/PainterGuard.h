#pragma once

#include <QPainter>

namespace platform {

// Saves the painter's state for one scope; every save in the renderer goes through it.
class PainterGuard
{
public:
    explicit PainterGuard(QPainter& painter) : m_painter(painter) { m_painter.save(); }
    ~PainterGuard() { m_painter.restore(); }
    PainterGuard(const PainterGuard&) = delete;
    PainterGuard& operator=(const PainterGuard&) = delete;

private:
    QPainter& m_painter;
};

} // namespace platform
