/*
 * Holds one pop-up's window and settings, and paints the modal shade into its own graphics, which
 * lie beneath its children.
 */
#include "ui/managers/PopUpItem.h"

#include "platform/display/Graphics.h"

namespace ui {

namespace {

constexpr quint32 kShadeColor = 0x000000;
constexpr double kShadeAlpha = 0.5;

} // namespace

PopUpItem::PopUpItem(std::shared_ptr<platform::DisplayObject> popUp,
                     const std::shared_ptr<platform::DisplayObject>& reference, bool center, bool modal)
    : _popUp(std::move(popUp)), _reference(reference), _center(center), _modal(modal)
{
}

PopUpItem::~PopUpItem() = default;

void PopUpItem::drawModal(double w, double h)
{
    // Each redraw replaces the last shade; a second half-transparent layer over the first would
    // darken it to 0.75.
    graphics().clear();
    graphics().beginFill(kShadeColor, kShadeAlpha);
    graphics().drawRect(0, 0, w, h);
    graphics().endFill();
}

void PopUpItem::clearModal()
{
    graphics().clear();
}

} // namespace ui
