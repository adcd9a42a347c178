#include "phone/ui/PhTipBar.h"

#include "platform/core/DelayedCall.h"
#include "platform/core/Trace.h"

namespace phone {

std::shared_ptr<PhTipBar> PhTipBar::create()
{
    return std::shared_ptr<PhTipBar>(new PhTipBar());
}

void PhTipBar::setTip(const QString& text, int sustainedTime)
{
    _tip = text;
    platform::trace(QStringLiteral("tip: ") + text);
    if (sustainedTime == STAY)
        return;
    platform::callLater(sustainedTime * 1000.0, [weak = weak_from_this()] {
        if (const auto bar = weak.lock())
            bar->_tip.clear();
    });
}

} // namespace phone
