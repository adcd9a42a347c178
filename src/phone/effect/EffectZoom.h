#pragma once

#include "phone/interfaces/IEffect.h"

#include <memory>

namespace phone {

// The instant effect of windows: shows, hides and removes its frame before the call returns.
class EffectZoom : public IEffect
{
public:
    void setEffectFrame(const std::shared_ptr<EffectFrame>& value) override { _effectFrame = value; }
    std::shared_ptr<EffectFrame> effectFrame() const override { return _effectFrame.lock(); }
    void startShow(bool isBack = false) override;
    void startHide(bool isBack = false) override;
    void removeMe(bool isBack = false) override;

private:
    // The frame owns its effect.
    std::weak_ptr<EffectFrame> _effectFrame;
};

} // namespace phone
