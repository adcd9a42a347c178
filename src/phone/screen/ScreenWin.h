#pragma once

#include "phone/screen/ScreenCanvas.h"

namespace phone {

// The base of windows: an instant effect unless one is given, and a home push, so that a window is
// taken even into an empty history.
class ScreenWin : public ScreenCanvas
{
public:
    static inline bool useForceOut = false;

    explicit ScreenWin(const QString& skinID = {}, std::shared_ptr<IEffect> currentEffect = {});
    ~ScreenWin() override;
};

} // namespace phone
