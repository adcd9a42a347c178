#pragma once

#include "ui/controls/VlLabel.h"

namespace platform {
class MouseEvent;
}

namespace ui {

class IVlTextInputSkin;

// A label whose text field the user edits, with a hint shown while it is empty and nothing is being
// composed. "change" follows every edit by the user, once, from the input itself; text set from
// code sends none. A press anywhere on the input gives the keyboard focus to its field.
class VlTextInput : public VlLabel
{
public:
    VlTextInput();
    ~VlTextInput() override;

    QString hint() const;
    void setHint(const QString& value);
    bool editable() const;
    void setEditable(bool value);

    void setText(const QString& value) override;
    void setSkinID(const QString& skinID) override;
    // Also applies the skin's hint style to the hint.
    void setSkin(std::shared_ptr<IVlSkinBase> value) override;

protected:
    void initialize() override;
    void updateLayout() override;
    void updateView() override;

private:
    IVlTextInputSkin* inputSkin() const;
    void onChange(platform::Event& event);
    void onComposition(platform::Event& event);
    void onMouseDown(platform::MouseEvent& event);

    std::shared_ptr<platform::TextField> _hintTxt;
};

} // namespace ui
