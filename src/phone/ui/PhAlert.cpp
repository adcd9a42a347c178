#include "phone/ui/PhAlert.h"

#include "phone/ui/ButtonGroud.h"
#include "platform/core/Trace.h"

namespace phone {

using platform::Value;

std::shared_ptr<PhAlert> PhAlert::show(const QString& tip, const QString& title, CallBack callBack,
                                       Value btnData)
{
    if (!_alert)
        _alert = std::shared_ptr<PhAlert>(new PhAlert());
    if (!btnData.isArray() || btnData.length() == 0)
        btnData = ButtonGroud::records({{QStringLiteral("确定"), ENTER}});
    _alert->_tip = tip;
    _alert->_title = title;
    _alert->_buttons = btnData;
    _alert->_callBack = std::move(callBack);
    _alert->_shown = true;
    ++_alert->_showings;
    platform::trace(QStringLiteral("alert: ") + title + QStringLiteral(": ") + tip);
    return _alert;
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
    callRemove();
    _shown = false;
}

} // namespace phone
