#pragma once

#include <memory>

namespace phone {

class EffectFrame;

// A transition: shows, hides and removes the screen it is given.
class IEffect
{
public:
    virtual ~IEffect() = default;

    virtual void setEffectFrame(const std::shared_ptr<EffectFrame>& value) = 0;
    virtual std::shared_ptr<EffectFrame> effectFrame() const = 0;
    virtual void startShow(bool isBack = false) = 0;
    virtual void startHide(bool isBack = false) = 0;
    virtual void removeMe(bool isBack = false) = 0;
};

} // namespace phone
