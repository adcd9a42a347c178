#pragma once

#include "platform/display/Container.h"

#include <memory>

namespace ui {

// The pop-up manager's holder of one window on the pop-up layer: the window once it is shown, a
// snapshot while an effect plays, and under them the modal shade, the holder's own drawing. It keeps
// the window; the object to centre on is held weakly.
class PopUpItem : public platform::Container
{
public:
    PopUpItem(std::shared_ptr<platform::DisplayObject> popUp,
              const std::shared_ptr<platform::DisplayObject>& reference, bool center, bool modal);
    ~PopUpItem() override;

    const std::shared_ptr<platform::DisplayObject>& popUp() const { return _popUp; }
    std::shared_ptr<platform::DisplayObject> reference() const { return _reference.lock(); }
    bool center() const { return _center; }
    void setCenter(bool value) { _center = value; }
    bool modal() const { return _modal; }

    // Black at half transparency from the origin, w wide and h high.
    void drawModal(double w, double h);
    void clearModal();

private:
    std::shared_ptr<platform::DisplayObject> _popUp;
    std::weak_ptr<platform::DisplayObject> _reference;
    bool _center;
    bool _modal;
};

} // namespace ui
