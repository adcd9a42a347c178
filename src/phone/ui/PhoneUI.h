#pragma once

#include <QString>
#include <memory>

namespace phone {

class PhTipBar;

// The shared parts of the phone screens.
class PhoneUI
{
public:
    // None until the home screen has made it.
    static std::shared_ptr<PhTipBar> tipBar() { return _tipBar; }
    static void setTipBar(std::shared_ptr<PhTipBar> tipBar) { _tipBar = std::move(tipBar); }
    // A tip on the tip bar when there is one; traced in any case.
    static void tip(const QString& text, int sustainedTime = 5);

    static void resetForTests() { _tipBar.reset(); }

private:
    static inline std::shared_ptr<PhTipBar> _tipBar;
};

} // namespace phone
