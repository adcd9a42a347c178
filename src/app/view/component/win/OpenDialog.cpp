#include "app/view/component/win/OpenDialog.h"

#include "app/AppContext.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynReplaceWin.h"

namespace app {

OpenDialog& OpenDialog::getInstance()
{
    return AppContext::instance().get<OpenDialog>();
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
