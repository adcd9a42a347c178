#include "app/view/component/win/OpenDialog.h"

#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynReplaceWin.h"

namespace app {

OpenDialog& OpenDialog::getInstance()
{
    static OpenDialog instance;
    return instance;
}

void OpenDialog::resetForTests()
{
    getInstance() = OpenDialog();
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
    static const auto synWin = std::make_shared<SynReplaceWin>();
    synWin->show();
    return synWin;
}

} // namespace app
