#pragma once

#include "pc/ComponentsBase.h"
#include "phone/interfaces/IEffect.h"

#include <QString>
#include <functional>
#include <memory>

namespace phone {

class PhoneInfo;

// A skinned component that plays a transition when it is shown, hidden or removed, and reports each
// step as an EffectEvent on itself. Without an effect of its own it slides x over kSlideTime: forward
// it enters from the right and leaves to the left, back it leaves to the right and returns from the
// left. A new slide takes x over from one still running, whose end then never comes.
//
// The effect is the history's effect maker's when it has one, else the one given unless that is itself
// a frame, else the slide. It shows itself when it reaches the stage.
class EffectFrame : public pc::ComponentsBase, public IEffect
{
public:
    static constexpr double kSlideTime = 0.5;

    explicit EffectFrame(const QString& skinID = {}, std::shared_ptr<IEffect> currentEffect = {});
    ~EffectFrame() override;

    void startShow(bool isBack = false) override;
    void startHide(bool isBack = false) override;
    void removeMe(bool isBack = false) override;
    // A frame moves itself.
    void setEffectFrame(const std::shared_ptr<EffectFrame>&) override {}
    std::shared_ptr<EffectFrame> effectFrame() const override;

    // Records the state and sends it; every step passes through here.
    virtual void effectState(const QString& state);
    const QString& currentState() const { return _currentState; }
    // Detaches the screen; one that something else detached already is only traced.
    virtual void removeComplete();

protected:
    void init() override;
    void initStage(platform::Event& e) override;

    PhoneInfo& global;

private:
    void slide(double toX, std::function<void(EffectFrame&)> done);
    // Out by the larger of its own width and the screen's.
    double slideOut(bool isBack) const;

    QString _currentState;
    std::shared_ptr<IEffect> currentEffect;
};

} // namespace phone
