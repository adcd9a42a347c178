#pragma once

#include "ui/controls/VlButtonBase.h"

#include <memory>

namespace platform {
class DisplayObject;
}

namespace ui {

// A push button that shows its skin's background of the current phase.
class VlButton : public VlButtonBase
{
public:
    VlButton();
    ~VlButton() override;

    void setSkinID(const QString& skinID) override;
    // Shows at once, without waiting for the render pass.
    void setSkin(std::shared_ptr<IVlSkinBase> value) override;

    // The bound button skin's background of a VlButtonPhase; none for any other text.
    std::shared_ptr<platform::DisplayObject> getBgByPhase(const QString& phase) const;

protected:
    void abstractDetection() override {}
    // Swaps the background for the phase's, in the same place among the children.
    void updateView() override;

private:
    std::shared_ptr<platform::DisplayObject> _currentBg;
};

} // namespace ui
