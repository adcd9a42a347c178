#pragma once

#include "ui/controls/VlButtonBehavior.h"
#include "ui/controls/VlButtonPhase.h"
#include "ui/core/VlComponent.h"

#include <QString>
#include <memory>

namespace ui {

class ButtonBehaviorBase;

// The base of the toolkit's push buttons: the phase the button shows and the behaviour that
// moves it with the pointer ("buttonPhaseChange" on each change). Only subclasses can be made:
// the base refuses in its construction.
class VlButtonBase : public VlComponent
{
public:
    // The behaviour every new button takes.
    static inline QString defaultBehavior = VlButtonBehavior::PC;

    VlButtonBase();
    ~VlButtonBase() override;

    // A VlButtonBehavior name; any other throws and keeps the behaviour.
    const QString& behavior() const;
    void setBehavior(const QString& value);
    // A disabled button shows "disabled" and follows no pointer; a press under way is abandoned.
    bool enabled() const { return _enabled; }
    void setEnabled(bool value);

    // The button is not used afterwards.
    void dispose() override;

protected:
    void init() override;
    // Throws in the base: a button must be of a concrete class.
    virtual void abstractDetection();

    const QString& phase() const { return _phase; }

private:
    void onPhaseChange(const QString& phase);

    QString _phase = VlButtonPhase::UP;
    bool _enabled = true;
    std::unique_ptr<ButtonBehaviorBase> _behavior;
};

} // namespace ui
