#pragma once

#include "ui/core/VlContainer.h"

namespace ui {

class IVlPanelSkin;

// A container on a skinned background: the skin's background at the bottom, then the content pane,
// then what the owner adds. The panel's size is pushed into the skin, which sizes the background.
class VlPanel : public VlContainer
{
public:
    VlPanel();
    ~VlPanel() override;

    void setSkinID(const QString& skinID) override;
    // The old skin's background leaves; the new one comes in at the next view update.
    void setSkin(std::shared_ptr<IVlSkinBase> value) override;

protected:
    void updateView() override;

private:
    IVlPanelSkin* panelSkin() const;
};

} // namespace ui
