#pragma once

#include "phone/screen/ScreenCanvas.h"

#include <QString>
#include <memory>

namespace platform {
class StateButton;
}

namespace app {

// A full-screen page with the skin's "BackBtn" centred 50 px above the bottom edge; a click goes
// back one screen. Made with make<T>().
class WinBase : public phone::ScreenCanvas
{
public:
    explicit WinBase(const QString& skinID = {});
    ~WinBase() override;

protected:
    void init() override;

    std::shared_ptr<platform::StateButton> backBtn;
    // The screen's size when the page was made.
    double scrWid;
    double scrHei;

private:
    void onBack(platform::Event& e);
};

} // namespace app
