/*
 * Fills the four inherited backgrounds from one symbol stem: "HScroll" asks for the phases of
 * "HScrollArrowDown".
 */
#include "ui/skins/defaults/IncreaseButtonSkin.h"

#include "platform/display/Container.h"
#include "ui/skins/defaults/DefaultSymbols.h"

namespace ui {

IncreaseButtonSkin::IncreaseButtonSkin(const QString& direction)
{
    std::tie(_upBg, _overBg, _downBg, _disabledBg) =
        DefaultSymbols::phases(direction + QStringLiteral("ArrowDown"));
}

} // namespace ui
