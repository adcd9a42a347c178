#include "phone/ui/PhAlert.h"

#include "app/AppContext.h"
#include "phone/ui/ButtonGroud.h"
#include "platform/core/Trace.h"

namespace phone {

using platform::Value;

std::shared_ptr<PhAlert> PhAlert::show(const QString& tip, const QString& title, CallBack callBack,
                                       Value btnData)
{
    std::shared_ptr<PhAlert>& alert = app::AppContext::instance().alert();
    if (!alert)
        alert = std::shared_ptr<PhAlert>(new PhAlert());
    if (!btnData.isArray() || btnData.length() == 0)
        btnData = ButtonGroud::records({{QStringLiteral("确定"), ENTER}});
    alert->_tip = tip;
    alert->_title = title;
    alert->_buttons = btnData;
    alert->_callBack = std::move(callBack);
    alert->_shown = true;
    ++alert->_showings;
    platform::trace(QStringLiteral("alert: ") + title + QStringLiteral(": ") + tip);
    return alert;
}

std::shared_ptr<PhAlert> PhAlert::current()
{
    return app::AppContext::instance().alert();
}

bool PhAlert::choose(const QString& id)
{
    for (qsizetype i = 0; i < _buttons.length(); ++i) {
        const Value btn = _buttons.at(i);
        if (btn.get(QStringLiteral("id")).toString() != id)
            continue;
        // The callback may show the alert again: that showing stays.
        const CallBack callBack = _callBack;
        const quint64 showing = _showings;
        if (callBack)
            callBack(btn);
        if (btn.get(QStringLiteral("close")).toString() != QStringLiteral("false") && _showings == showing)
            remove();
        return true;
    }
    return false;
}

void PhAlert::remove()
{
    if (!_shown)
        return;
    if (callRemove)
        callRemove();
    _shown = false;
}

} // namespace phone
