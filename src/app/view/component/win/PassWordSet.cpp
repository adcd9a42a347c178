#include "app/view/component/win/PassWordSet.h"

#include "app/data/GlobalFile.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Trace.h"

namespace app {

void PassWordSet::inputPw(std::function<void()> callFun, const QString& getPw)
{
    _callFun = std::move(callFun);
    _getPw = getPw;
    _title = INPUT_TITLE;
    platform::trace(QStringLiteral("password window: ") + _title);
}

void PassWordSet::enter(const QString& typed)
{
    if (typed != _getPw) {
        phone::PhoneUI::tip(WRONG_TIP);
        return;
    }
    // The continuation may ask again (another locked file): it keeps its own copy.
    const auto callFun = std::move(_callFun);
    _callFun = {};
    _getPw.clear();
    _shown = false;
    if (callFun)
        callFun();
}

void PassWordSet::cancel()
{
    _callFun = {};
    _getPw.clear();
    _shown = false;
    GlobalFile& file = GlobalFile::getInstance();
    if (!file.currentFile())
        file.newFile();
}

} // namespace app
