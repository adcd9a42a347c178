#pragma once

#include <memory>

namespace app {

class AppContext;
class NewFile;
class PassWordSet;
class SynReplaceWin;

// Opens the app's dialogs, each made at its first use and shown again afterwards.
class OpenDialog
{
public:
    static OpenDialog& getInstance();

    // A new new-file screen at every call, shown; the local file list sets its callRemove.
    std::shared_ptr<NewFile> openNewFile();

    std::shared_ptr<PassWordSet> openSetPw();
    // The sync-conflict screen, made at the first call and kept afterwards; shown.
    std::shared_ptr<SynReplaceWin> openSynReplace();

    // The password window and the sync-conflict screen once made, shown or not.
    const std::shared_ptr<PassWordSet>& pwWin() const { return _pwWin; }
    const std::shared_ptr<SynReplaceWin>& synWin() const { return _synWin; }

private:
    friend class AppContext;
    OpenDialog() = default;

    std::shared_ptr<PassWordSet> _pwWin;
    std::shared_ptr<SynReplaceWin> _synWin;
};

} // namespace app
