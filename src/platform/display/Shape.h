#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

#include <memory>

namespace platform {

// A leaf that shows its Graphics. Not interactive: a hit on it goes to its parent.
class Shape : public DisplayObject
{
public:
    Shape();
    ~Shape() override;

    DisplayKind kind() const override { return DisplayKind::Shape; }
    void accept(DisplayVisitor& visitor) override;

    Graphics& graphics() { return *m_graphics; }
    const Graphics& graphics() const { return *m_graphics; }

    QRectF contentBounds() const override { return m_graphics->bounds(); }
    QRectF contentRect() const override { return m_graphics->rect(); }

protected:
    bool hitTestContent(const QPointF& local) const override { return m_graphics->hitTest(local); }

private:
    std::unique_ptr<Graphics> m_graphics;
};

} // namespace platform
