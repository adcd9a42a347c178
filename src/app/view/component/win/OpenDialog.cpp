/*
 * Opens dialogs in two ways: openNewFile makes a fresh screen at each call, while the others go
 * through reopen, which keeps a weak pointer per dialog and shows the same screen again while it
 * lives.
 */
#include "app/view/component/win/OpenDialog.h"

#include "app/AppContext.h"
#include "app/view/component/help/HelpImg.h"
#include "app/view/component/win/AboutWin.h"
#include "app/view/component/win/NewFile.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "platform/core/Make.h"

namespace app {

namespace {

// Made at the first call with back-hide and shown; shown again afterwards.
template <class Screen> std::shared_ptr<Screen> reopen(std::weak_ptr<Screen>& kept)
{
    // The lock fails before the first call and also after the screen has been destroyed; both
    // cases go on to make a new one.
    if (const auto screen = kept.lock()) {
        screen->intoActive();
        return screen;
    }
    const auto screen = platform::make<Screen>();
    screen->setUseBackHide(true);
    screen->addToStage();
    // Being weak, this link does not keep the screen alive; the local pointer holds it until the
    // return.
    kept = screen;
    return screen;
}

} // namespace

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

void OpenDialog::openAboutWin()
{
    reopen(_aboutWin);
}

std::shared_ptr<PassWordSet> OpenDialog::openSetPw()
{
    return reopen(_pwWin);
}

std::shared_ptr<SynReplaceWin> OpenDialog::openSynReplace()
{
    return reopen(_synWin);
}

std::shared_ptr<HelpImg> OpenDialog::helpImg()
{
    return reopen(_helpImg);
}

} // namespace app
