#pragma once

#include "platform/display/PointerCapture.h"
#include "ui/controls/ButtonBehaviorBase.h"

#include <QtGlobal>

namespace platform {
class Event;
class MouseEvent;
} // namespace platform

namespace ui {

// Mouse-like: over while the pointer is on the button, down while pressed on it; a release over
// it is a click, and a press soon after the one before a double click. The release is followed
// wherever it happens, while the button stays on the stage.
class ButtonBehaviorPc : public ButtonBehaviorBase
{
public:
    // Presses closer than this are a double click.
    static constexpr qint64 kDoubleClickMs = 500;

    using ButtonBehaviorBase::ButtonBehaviorBase;

    void initEventListener() override;
    void disposeEventListener() override;
    const QString& type() const override;

private:
    // Without an event when the pointer was on the button already.
    void entering(const platform::MouseEvent* event);
    void onRollOver(platform::MouseEvent& event);
    void onRollOut(platform::MouseEvent& event);
    void onPress(platform::MouseEvent& event);
    void onRelease();
    // The button left the stage with the press: it ends unreleased.
    void onRemovedFromStage(platform::Event& event);
    void endPress();

    // The press under way.
    platform::PointerCapture m_release;
    bool _pressed = false;
    // Of the last press that counted; 0 for none.
    qint64 _lastPressTime = 0;
};

} // namespace ui
