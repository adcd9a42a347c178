#include "app/view/component/win/OpenDialog.h"

#include "app/AppContext.h"
#include "app/view/component/win/NewFile.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "platform/core/Make.h"

namespace app {

OpenDialog& OpenDialog::getInstance()
{
    return AppContext::instance().get<OpenDialog>();
}

std::shared_ptr<NewFile> OpenDialog::openNewFile()
{
    const auto screen = platform::make<NewFile>();
    screen->addToStage();
    return screen;
}

std::shared_ptr<PassWordSet> OpenDialog::openSetPw()
{
    if (!_pwWin)
        _pwWin = std::make_shared<PassWordSet>();
    _pwWin->setShown(true);
    return _pwWin;
}

std::shared_ptr<SynReplaceWin> OpenDialog::openSynReplace()
{
    if (!_synWin)
        _synWin = std::make_shared<SynReplaceWin>();
    _synWin->show();
    return _synWin;
}

} // namespace app
