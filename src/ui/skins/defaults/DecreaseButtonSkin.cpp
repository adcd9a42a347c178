/*
 * Fills the four phase backgrounds of the back arrow from the built-in symbols.
 */
#include "ui/skins/defaults/DecreaseButtonSkin.h"

#include "platform/display/Container.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

DecreaseButtonSkin::DecreaseButtonSkin(const QString& direction)
{
    // The order must match phases: up, over, down, disabled. "HScroll" gives the stem
    // "HScrollArrowUp", hence "HScrollArrowUp_upSkin" first.
    std::tie(_upBg, _overBg, _downBg, _disabledBg) =
        DefaultSymbols::phases(direction + QStringLiteral("ArrowUp"));
}

} // namespace ui
