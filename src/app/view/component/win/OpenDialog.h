#pragma once

#include <memory>

namespace app {

class AboutWin;
class AppContext;
class HelpImg;
class NewFile;
class PassWordSet;
class SynReplaceWin;

// The one place through which the app opens its reusable dialogs. Those made once are shown with
// back-hide and come back with intoActive; the screen layer owns them, the opener only names them.
class OpenDialog
{
public:
    static OpenDialog& getInstance();

    // A new new-file screen at every call, shown; the local file list sets its callRemove.
    std::shared_ptr<NewFile> openNewFile();
    // The about screen, shown.
    void openAboutWin();
    // The password window, shown; the core then calls its inputPw, the main menu its setPw.
    std::shared_ptr<PassWordSet> openSetPw();
    // The sync-conflict screen, shown; the resolver then calls its showList.
    std::shared_ptr<SynReplaceWin> openSynReplace();
    // The help picture screen, shown; the file drawer then loads its picture.
    std::shared_ptr<HelpImg> helpImg();

    // The password window and the sync-conflict screen once made, shown or not.
    std::shared_ptr<PassWordSet> pwWin() const { return _pwWin.lock(); }
    std::shared_ptr<SynReplaceWin> synWin() const { return _synWin.lock(); }

private:
    friend class AppContext;
    OpenDialog() = default;

    std::weak_ptr<AboutWin> _aboutWin;
    std::weak_ptr<PassWordSet> _pwWin;
    std::weak_ptr<SynReplaceWin> _synWin;
    std::weak_ptr<HelpImg> _helpImg;
};

} // namespace app
