#include "phone/ui/PhAlert.h"

#include "_public/_ui/ButtonId.h"
#include "app/AppContext.h"
#include "phone/ui/ButtonGroud.h"
#include "platform/core/Trace.h"

#include <utility>

namespace phone {

using platform::Value;
using pub::Answer;

std::shared_ptr<PhAlert> PhAlert::show(const QString& tip, const QString& title, CallBack callBack,
                                       Value btnData, Ended ended)
{
    std::shared_ptr<PhAlert>& alert = app::AppContext::instance().alert();
    if (!alert)
        alert = std::shared_ptr<PhAlert>(new PhAlert());
    if (!btnData.isArray() || btnData.length() == 0)
        btnData = ButtonGroud::records({{QStringLiteral("确定"), pub::ButtonId::ENTER}});
    // Only a showing still on screen has an end to hear.
    const Ended replaced = std::exchange(alert->_ended, std::move(ended));
    alert->_tip = tip;
    alert->_title = title;
    alert->_buttons = btnData;
    alert->_callBack = std::move(callBack);
    alert->_shown = true;
    ++alert->_showings;
    platform::trace(QStringLiteral("alert: ") + title + QStringLiteral(": ") + tip);
    if (replaced)
        replaced(Answer::replaced());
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
        // The callback or the end may show the alert again: that showing stays.
        const CallBack callBack = _callBack;
        const quint64 showing = _showings;
        if (callBack)
            callBack(btn);
        if (btn.get(QStringLiteral("close")).toString() == QStringLiteral("false") || _showings != showing)
            return true;
        end(Answer::chosen(id));
        if (_showings == showing)
            remove();
        return true;
    }
    return false;
}

void PhAlert::remove()
{
    if (!_shown)
        return;
    const quint64 showing = _showings;
    end(Answer::closed());
    if (callRemove)
        callRemove();
    // A hook may have shown the alert again: that showing stays.
    if (_showings == showing)
        _shown = false;
}

void PhAlert::end(const Answer& answer)
{
    if (const Ended ended = std::exchange(_ended, {}))
        ended(answer);
}

} // namespace phone
