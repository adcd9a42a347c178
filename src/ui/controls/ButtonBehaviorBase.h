#pragma once

#include "platform/core/Trackable.h"

#include <QString>
#include <functional>

namespace ui {

class VlButtonBase;

// How a button follows the pointer. Owned by its button, it listens on the button and moves the
// button's phase through the callback the button gave it. Listeners of the events it sends may
// replace or dispose it, or drop the button: a step goes on only while it is still in service.
class ButtonBehaviorBase : public platform::Trackable
{
public:
    using PhaseChange = std::function<void(const QString&)>;

    ButtonBehaviorBase(VlButtonBase& button, PhaseChange phaseChange);
    ~ButtonBehaviorBase() override;

    virtual void initEventListener() = 0;
    virtual void disposeEventListener() = 0;
    // Detaches, then lets go of the button.
    void dispose();
    // A VlButtonBehavior name.
    virtual const QString& type() const = 0;

protected:
    // Each is false when the step must end: the behaviour was disposed or is gone.
    bool changePhase(const QString& phase);
    bool send(const QString& type);

    VlButtonBase* m_button;

private:
    PhaseChange m_phaseChange;
};

} // namespace ui
