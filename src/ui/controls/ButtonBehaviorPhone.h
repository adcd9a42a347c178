#pragma once

#include "ui/controls/ButtonBehaviorBase.h"

namespace platform {
class MouseEvent;
}

namespace ui {

// Touch-like: down while the finger is on the button; a press sends "buttonPress" and nothing
// else, no release, click or over phase.
class ButtonBehaviorPhone : public ButtonBehaviorBase
{
public:
    using ButtonBehaviorBase::ButtonBehaviorBase;

    void initEventListener() override;
    void disposeEventListener() override;
    const QString& type() const override;

private:
    void onRollOver(platform::MouseEvent& event);
    void onRollOut(platform::MouseEvent& event);
    void onPress(platform::MouseEvent& event);
};

} // namespace ui
