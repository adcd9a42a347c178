/*
 * Adds nothing to a panel skin but a type of its own.
 */
#pragma once

#include "ui/skins/IVlPanelSkin.h"

namespace ui {

class IVlListSkin : public virtual IVlPanelSkin
{
};

} // namespace ui
