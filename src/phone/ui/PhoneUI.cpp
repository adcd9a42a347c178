#include "phone/ui/PhoneUI.h"

#include "phone/ui/PhTipBar.h"
#include "platform/core/Trace.h"

namespace phone {

void PhoneUI::tip(const QString& text, int sustainedTime)
{
    if (_tipBar)
        _tipBar->setTip(text, sustainedTime);
    else
        platform::trace(QStringLiteral("tip: ") + text);
}

} // namespace phone
