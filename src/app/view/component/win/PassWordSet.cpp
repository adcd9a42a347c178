#include "app/view/component/win/PassWordSet.h"

#include "_public/_ui/ButtonId.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Trace.h"

#include <utility>

namespace app {

using pub::Answer;

void PassWordSet::inputPw(IAskUser::OnAnswer callFun, const QString& getPw)
{
    const IAskUser::OnAnswer replaced = std::exchange(_callFun, std::move(callFun));
    _getPw = getPw;
    _title = INPUT_TITLE;
    platform::trace(QStringLiteral("password window: ") + _title);
    if (replaced)
        replaced(Answer::replaced());
}

void PassWordSet::enter(const QString& typed)
{
    if (typed != _getPw) {
        phone::PhoneUI::tip(WRONG_TIP);
        return;
    }
    end(Answer::chosen(pub::ButtonId::ENTER));
}

void PassWordSet::cancel()
{
    end(Answer::chosen(pub::ButtonId::CANCEL));
}

void PassWordSet::end(const Answer& answer)
{
    // The answer may ask again (another locked file): it keeps its own copy.
    const IAskUser::OnAnswer callFun = std::exchange(_callFun, {});
    _getPw.clear();
    _shown = false;
    if (callFun)
        callFun(answer);
}

} // namespace app
