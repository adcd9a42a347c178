/*
 * Reaches the one tip bar through a weak reference in the AppContext, so tip() shows its text
 * while a bar lives and only traces it otherwise.
 */
#include "phone/ui/PhoneUI.h"

#include "app/AppContext.h"
#include "phone/ui/PhTipBar.h"
#include "platform/core/Trace.h"

namespace phone {

std::shared_ptr<PhTipBar> PhoneUI::tipBar()
{
    return app::AppContext::instance().tipBar().lock();
}

void PhoneUI::setTipBar(const std::shared_ptr<PhTipBar>& tipBar)
{
    app::AppContext::instance().tipBar() = tipBar;
}

void PhoneUI::tip(const QString& text, int sustainedTime)
{
    if (const auto bar = tipBar())
        bar->setTip(text, sustainedTime);
    else
        platform::trace(QStringLiteral("tip: ") + text);
}

} // namespace phone
