#pragma once

#include "ui/core/VlComponent.h"

#include <QRectF>
#include <functional>
#include <optional>

namespace ui {

// The pane of a container: its content, shown whole or, while clipping, through a clip window of the
// pane's size whose top-left is drawn at the pane's origin and which scrolls over the content. While
// clipping, the size is the window's. Only the pane sets its scroll rectangle.
class VlContentPane : public VlComponent
{
public:
    VlContentPane();
    ~VlContentPane() override;

    bool clipping() const { return _clipping; }
    // Switching on opens the window at (0, 0) with the pane's size; switching off drops it.
    void setClipping(bool value);

    void setSize(double w, double h);
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    // The window's offset; 0 and unmoved while not clipping.
    double scrollX() const;
    void setScrollX(double value);
    double scrollY() const;
    void setScrollY(double value);

    // The children's bounds in the pane's space, always holding the origin.
    QRectF childrenBound() const;

    void setScrollRect(const std::optional<QRectF>& rect) override;

protected:
    void initialize() override;

private:
    // Changes the window while clipping.
    void moveWindow(const std::function<void(QRectF&)>& change);

    bool _clipping = false;
};

} // namespace ui
