#pragma once

#include "ui/effects/JbAbstractEffect.h"

#include <vector>

namespace ui {

// Runs its member effects at once on one target and stops when the member of the longest run time
// (the earliest of equals), its anchor, stops. A stop stops the members still running first, so the
// group's "effect_stop" follows theirs, and a group stopped before its anchor ended does not stop
// again when it ends. Clones share the members.
class JbConcurrentEffect : public JbAbstractEffect
{
public:
    using Effects = std::vector<std::shared_ptr<IJbAbstractEffect>>;

    explicit JbConcurrentEffect(Effects arrEffects,
                                const std::shared_ptr<platform::DisplayObject>& target = nullptr,
                                std::any startEventParams = {}, std::any updateEventParams = {},
                                std::any stopEventParams = {});
    ~JbConcurrentEffect() override;

    const Effects& arrEffects() const { return m_arrEffects; }
    const std::shared_ptr<IJbAbstractEffect>& anchorEffect() const { return m_anchorEffect; }
    // Chooses the anchor.
    void findLongestRuntimeEffect();

    // The members take the same target.
    void setTarget(const std::shared_ptr<platform::DisplayObject>& value) override;
    void start() override;
    void stop() override;
    std::shared_ptr<JbAbstractEffect> clone() const override;

protected:
    // Raises an error for a group without members.
    void initialize() override;

private:
    void onAnchorStop(platform::Event& event);

    Effects m_arrEffects;
    std::shared_ptr<IJbAbstractEffect> m_anchorEffect;
};

} // namespace ui
