#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>

namespace platform {

class MouseEvent;

enum class ButtonState { Up, Over, Down };

// The runtime's simple button. Not a container: it shows one of its state objects (up, over, down)
// and is hit where its hitTestState is drawn (nothing without one). The state objects have no parent,
// but their dirty marks and coordinates go through the button. While enabled it follows the pointer:
// over when the pointer is on it, down while pressed on it.
class StateButton : public DisplayObject
{
public:
    StateButton();
    ~StateButton() override;

    DisplayKind kind() const override { return DisplayKind::StateButton; }
    void accept(DisplayVisitor& visitor) override;
    bool isInteractive() const override { return true; }

    const std::shared_ptr<DisplayObject>& upState() const { return m_up; }
    void setUpState(std::shared_ptr<DisplayObject> state);
    const std::shared_ptr<DisplayObject>& overState() const { return m_over; }
    void setOverState(std::shared_ptr<DisplayObject> state);
    const std::shared_ptr<DisplayObject>& downState() const { return m_down; }
    void setDownState(std::shared_ptr<DisplayObject> state);
    const std::shared_ptr<DisplayObject>& hitTestState() const { return m_hit; }
    void setHitTestState(std::shared_ptr<DisplayObject> state);

    bool enabled() const { return m_enabled; }
    // A disabled button shows its up state.
    void setEnabled(bool enabled);
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool enabled) { m_useHandCursor = enabled; }

    ButtonState state() const { return m_enabled ? m_state : ButtonState::Up; }
    // The object shown now, drawn with its own transform in the button's space; the up state stands in for
    // a missing over or down state. Null only without an up state.
    DisplayObject* currentStateObject() const;

    std::vector<std::shared_ptr<DisplayObject>> attachedObjects() const override;

protected:
    void init() override;
    DisplayObject* hitSubtree(const QPointF& local, HitMode mode) override;
    QRectF localBounds(Strokes strokes) const override;

private:
    void replaceState(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> state);
    void setState(ButtonState state);
    void onRollOver(MouseEvent& event);
    void onRollOut(MouseEvent& event);
    void onMouseDown(MouseEvent& event);
    void onMouseUp(MouseEvent& event);

    std::shared_ptr<DisplayObject> m_up;
    std::shared_ptr<DisplayObject> m_over;
    std::shared_ptr<DisplayObject> m_down;
    std::shared_ptr<DisplayObject> m_hit;
    bool m_enabled = true;
    bool m_useHandCursor = true;
    ButtonState m_state = ButtonState::Up;
    bool m_pressed = false;
};

} // namespace platform
