/*
 * Sets up a window as a home-type screen, which also hides the bar when pushed. useForceOut is
 * read at construction, so changing it affects only later windows.
 */
#include "phone/screen/ScreenWin.h"

#include "phone/effect/EffectZoom.h"

namespace phone {

ScreenWin::ScreenWin(const QString& skinID, std::shared_ptr<IEffect> currentEffect)
    : ScreenCanvas(skinID, currentEffect ? std::move(currentEffect) : std::make_shared<EffectZoom>(), true)
{
    setForceOut(useForceOut);
}

ScreenWin::~ScreenWin() = default;

} // namespace phone
