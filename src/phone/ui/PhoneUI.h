#pragma once

#include <QString>
#include <memory>

namespace phone {

class PhTipBar;

// The shared parts of the phone screens.
class PhoneUI
{
public:
    // None until the home screen has made it; the stage keeps it, not this.
    static std::shared_ptr<PhTipBar> tipBar();
    static void setTipBar(const std::shared_ptr<PhTipBar>& tipBar);
    // A tip on the tip bar when there is one; traced in any case.
    static void tip(const QString& text, int sustainedTime = 5);
};

} // namespace phone
