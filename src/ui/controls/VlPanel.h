#pragma once

#include "ui/core/VlContainer.h"

namespace ui {

class IVlPanelSkin;

// A container on a skinned background: the skin's background at the bottom, then the content pane,
// then what the owner adds. The panel's size is pushed into the skin, which sizes the background. It
// can show itself as a pop-up through the pop-up manager.
class VlPanel : public VlContainer
{
public:
    VlPanel();
    ~VlPanel() override;

    void setSkinID(const QString& skinID) override;
    // The old skin's background leaves; the new one comes in at the next view update.
    void setSkin(std::shared_ptr<IVlSkinBase> value) override;

    // Shows the panel, updated now, as a pop-up; a panel that is one already comes to the front.
    void open(const std::shared_ptr<platform::DisplayObject>& reference = nullptr, bool center = true,
              bool modal = false, bool animate = true);
    void close(bool animate = true);

protected:
    void updateView() override;

private:
    IVlPanelSkin* panelSkin() const;
};

} // namespace ui
