#pragma once

#include "platform/tween/Tween.h"
#include "ui/effects/JbAbstractEffect.h"

namespace ui {

// Fades its target's transparency from alphaFrom to alphaTo over the run time and stops when it gets
// there. A stop ends the fade where it is, so a run that was stopped never ends a later one. Without a
// target it runs until something stops it.
//
// The fade is a tween of the effect itself, not of the target's alpha: fades of one target by several
// effects (a group's members) then each run their whole time instead of taking the property over from
// one another and never ending. The tween keeps the effect alive while it fades, so effects are made
// as shared objects.
class JbAlphaEffect : public JbAbstractEffect
{
public:
    JbAlphaEffect(double alphaFrom, double alphaTo, double runTime = 0.5,
                  const std::shared_ptr<platform::DisplayObject>& target = nullptr,
                  std::any startEventParams = {}, std::any updateEventParams = {},
                  std::any stopEventParams = {});

    double alphaFrom() const { return m_alphaFrom; }
    double alphaTo() const { return m_alphaTo; }

    void start() override;
    void stop() override;
    // Gives the target back the transparency it had when the last run started.
    void restore() override;
    std::shared_ptr<JbAbstractEffect> clone() const override;

protected:
    void initialize() override;

private:
    // What the tween moves: the target's transparency.
    double fadeAlpha() const;
    void setFadeAlpha(double value);

    double m_alphaFrom;
    double m_alphaTo;
    double m_alphaBefore = 0;
    platform::Tween m_fade;
};

} // namespace ui
