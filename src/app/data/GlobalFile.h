#pragma once

#include "app/data/QxfFileData.h"
#include "platform/core/Trackable.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace calendar {
class EditEvent;
}
namespace pub {
class LoadData;
}

namespace app {

class AppContext;
class CacheActive;
class DataEncrypt;
class LoadedTip;
class StageComponent;
class StartImg;
class UpCheck;
class UserEvent;

// The app-state singleton that the screens share, and every operation on note files: open, new file,
// save and autosave, delete, the server file's download and delete, the file password.
//
// Names that come from the user or from the server pick a file only as a bare note-file name in the
// note folder: no "/" or "\", not "." or "..", ending in ".qxf" or ".qxs". Anything else is refused
// with the tip BAD_NAME_TIP.
class GlobalFile : public platform::Trackable
{
public:
    // Whether newFile writes the new file at once.
    enum class IsSave { No, Yes };
    // What newFile does when a file of that name exists: take the first free name, or replace it.
    enum class Existing { FreeName, Replace };
    enum class ToNet { No, Yes };
    // Whether a server-list download ended with its copy open and saved.
    enum class Taken { No, Yes };

    static inline const QString SAVE_FAILED_TIP = QStringLiteral("保存失败，请检查存储空间");
    static inline const QString BAD_NAME_TIP = QStringLiteral("文件名无效");
    static inline const QString MISSING_TIP = QStringLiteral("当前打开的文件不存在");
    static inline const QString NOT_FOUND_TIP = QStringLiteral("找不到文件");
    static inline const QString REMEMBERED_MISSING_TIP =
        QStringLiteral("上次打开的文件不存在，已打开其他文件");
    static inline const QString DOWNLOAD_FAILED_TIP = QStringLiteral("下载失败，本地文件未改动");

    static GlobalFile& getInstance();
    // A bare file name (no folder, no "..") ending in ".qxf" or ".qxs", with a name before it.
    static bool isNoteFileName(const QString& name);
    ~GlobalFile() override;

    // The open note file; none until the start opened or made one.
    const std::shared_ptr<QxfFileData>& currentFile() const { return _currentFile; }
    void setCurrentFile(std::shared_ptr<QxfFileData> file) { _currentFile = std::move(file); }

    // What the file drawer does at start, after readCache: opens the remembered file, or makes a new
    // one when none is remembered. A remembered file that is gone gives way to the first note file of
    // the folder by name, else to a new file, with a tip.
    void openRemembered();

    // A note file of the note folder by its bare name with extension; a name that picks no such
    // file (a separator in it included) gives a new unsaved file, as a damaged file does. The bytes
    // arrive later; of two opens in quick succession the one asked last wins.
    void openFile(const QString& name);
    // The same for a file given by its full path or file URL.
    void openUrl(const QString& address);
    // True while the bytes of an open are on their way.
    bool isOpening() const { return _opening != nullptr; }
    // Removes the scramble from a file's bytes and opens them as the file at the address; false for a
    // damaged file (with nothing open, a new unsaved file then takes its place) and while its
    // password is being asked for.
    bool openBytes(const QByteArray& bytes, const QString& address);
    // Disposes the open file, then opens the archive as the given file.
    bool openZip(platform::ZipArchive zip, const std::shared_ptr<QxfFileData>& file,
                 QxfFileData::IsLoad isLoad = QxfFileData::IsLoad::No);
    // Makes the file the open one and remembers it.
    void opening(const std::shared_ptr<QxfFileData>& file);
    // fileName without extension. An existing file of that name is never overwritten unless asked.
    void newFile(const QString& fileName = QxfFileData::NEW_NAME, IsSave isSave = IsSave::Yes,
                 Existing existing = Existing::FreeName);
    // With no file open after the locked file at shutPath was left shut: the default file when it
    // exists and is another, else a new one under a free name. No file is written over.
    void openDefault(const QString& shutPath);
    // Packs, zips, scrambles and writes the open file atomically. False (and a tip) when the write
    // failed: the change stays in memory and the next save tries again. True with no open file.
    bool saveFile();
    // The autosave: raises the version, then saves.
    void saveSteal(ToNet toNet = ToNet::No);
    void refreshVersion();
    // fileName with extension.
    void delFile(const QString& fileName);
    void delNetFile(const QString& id, const QString& sort);

    // Takes the server file's copy for the note folder's fileName. Nothing local is touched until the
    // copy is in hand and opens: an existing file of that name is only replaced (atomically, by the
    // save of the opened copy) after the user agreed and the download succeeded.
    //
    // How it goes: an empty stand-in file for the name, carrying a share record with the server id,
    // is kept here (not opened, not written) and its sync helper's loadNetData(shareLoadPath() + id +
    // "/file.xml") fetches the copy. SyncBag then makes the copy with GlobalSet::byteToFileData(bytes,
    // standIn->path()) and puts it in place with saveNewData (open without password, then saveFile),
    // and in every case ends by calling shareFileTaken(standIn, Taken::Yes or Taken::No) once.
    void downShareFile(const QString& fileID, const QString& fileName);
    // The end of a download that downShareFile started: "changeFile" when taken, else the tip
    // DOWNLOAD_FAILED_TIP; the stand-in is dropped.
    void shareFileTaken(const std::shared_ptr<QxfFileData>& standIn, Taken taken);

    // The note model first (day index, "inputData"), then the category list.
    void setData(const platform::Value& mainData, std::shared_ptr<pugi::xml_document> sortXml);

    // The open file's password, from the note model's head. It is never traced.
    QString passWord() const;
    // Sets the password and the open lock; the caller saves afterwards.
    void setPassWord(const QString& value);

    // "refresh" on the bus now, or once after delay ms.
    void refreshShow(int delay = 0);
    // The date of the open file's version; empty with no open file.
    QString synchroTime();
    // Starts the update check; true, storing an empty update description, on the very first run.
    bool firstRun();
    void userInto();
    // The file in the note folder for a bare note-file name; none for any other name.
    std::optional<QString> getPath(const QString& fileName) const;
    void exit();

    // Records verStr (else the sync helper's file's version) as the open file's synced version.
    // Given a file and a version, the helper takes that file, which counts as synced at it, and the
    // sync ends; otherwise the helper uploads.
    void netReplaceSave(const std::shared_ptr<QxfFileData>& fileData = {}, const QString& verStr = {});

    // File-server addresses, computed once from the server base at construction.
    const QString& shareSenPath() const { return _shareSenPath; }
    const QString& shareSenPathByte() const { return _shareSenPathByte; }
    const QString& shareLoadPath() const { return _shareLoadPath; }

    CacheActive& cacheFile() { return *_cacheFile; }
    UpCheck& upCheck() { return *_upCheck; }

    // The splash picture while it is up; the document class owns it, so this does not keep it.
    std::shared_ptr<StartImg> startImg() const { return _startImg.lock(); }
    void setStartImg(const std::shared_ptr<StartImg>& startImg) { _startImg = startImg; }
    // The home screen and the loading indicator, set by those who make them; not kept here either.
    std::shared_ptr<StageComponent> homePage() const { return _homePage.lock(); }
    void setHomePage(const std::shared_ptr<StageComponent>& homePage) { _homePage = homePage; }
    std::shared_ptr<LoadedTip> loadBar() const { return _loadBar.lock(); }
    void setLoadBar(const std::shared_ptr<LoadedTip>& loadBar) { _loadBar = loadBar; }

    // From the remote configuration; nothing reads them yet. Below 100 counts as 5000.
    unsigned shareCheckTime() const { return _shareCheckTime; }
    void setShareCheckTime(unsigned ms);
    unsigned shareJoinTime() const { return _shareJoinTime; }
    void setShareJoinTime(unsigned ms);
    // Split at points; fewer than two parts are ignored.
    const QString& useLen() const { return _useLen; }
    void setUseLen(const QString& value);
    unsigned localUseLen() const { return _localUseLen; }
    unsigned shareUseLen() const { return _shareUseLen; }

    // "v" and the app's version; set by the home screen.
    QString version;
    // Whether the stage is wider than 580 px; screens pick their larger pictures by it.
    bool isBigPhone = true;

private:
    friend class AppContext;
    GlobalFile();

    void onChangeData(calendar::EditEvent& event);
    void onUserInto(UserEvent& event);
    // The path of a name from the user or the server; none, with the tip, when it is refused.
    std::optional<QString> checkedPath(const QString& fileName) const;
    // The name itself when free, else name1, name2, ... (with ".qxf").
    QString freeName(const QString& fileName) const;
    // The first note file of the note folder by name.
    std::optional<QString> firstNoteFile() const;
    void cancelOpen();
    void startDownload(const QString& fileID, const QString& path);

    std::shared_ptr<QxfFileData> _currentFile;
    std::unique_ptr<DataEncrypt> _dataEncrypt;
    std::unique_ptr<CacheActive> _cacheFile;
    std::unique_ptr<UpCheck> _upCheck;
    std::weak_ptr<StartImg> _startImg;
    std::weak_ptr<StageComponent> _homePage;
    std::weak_ptr<LoadedTip> _loadBar;
    // The open under way; a later open replaces it, so its bytes are never used.
    std::shared_ptr<pub::LoadData> _opening;
    // Stand-ins of the server-list downloads under way.
    std::vector<std::shared_ptr<QxfFileData>> _downloads;

    QString _shareSenPath;
    QString _shareSenPathByte;
    QString _shareLoadPath;
    unsigned _shareCheckTime = 5000;
    unsigned _shareJoinTime = 5000;
    QString _useLen = QStringLiteral("200:250");
    unsigned _localUseLen = 200;
    unsigned _shareUseLen = 250;
};

} // namespace app
