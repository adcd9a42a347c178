/*
 * Doubles the looks of a label button: the inherited getters serve the unselected state, and these
 * serve the same four phases while the button is selected.
 */
#pragma once

#include "ui/skins/IVlLabelButtonSkin.h"

namespace ui {

// A label-button skin with a second look, per phase, for the selected state.
class IVlCheckButtonSkin : public virtual IVlLabelButtonSkin
{
public:
    // The getters return references, so an implementing skin has to hold these values itself and
    // cannot build them on the fly.
    virtual const std::shared_ptr<platform::DisplayObject>& selectedUpBg() const = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& selectedOverBg() const = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& selectedDownBg() const = 0;
    virtual const std::shared_ptr<platform::DisplayObject>& selectedDisabledBg() const = 0;
    // An empty optional means the skin has no style for that selected phase.
    virtual const std::optional<TextStyle>& selectedUpTxtStyle() const = 0;
    virtual const std::optional<TextStyle>& selectedOverTxtStyle() const = 0;
    virtual const std::optional<TextStyle>& selectedDownTxtStyle() const = 0;
    virtual const std::optional<TextStyle>& selectedDisabledTxtStyle() const = 0;
};

} // namespace ui
