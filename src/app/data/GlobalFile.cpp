#include "app/data/GlobalFile.h"

#include "_public/_device/PhoneCrl.h"
#include "_public/_device/WriteFile.h"
#include "_public/_net/LoadData.h"
#include "_public/_ui/ButtonId.h"
#include "app/AppContext.h"
#include "app/IAskUser.h"
#include "app/data/DataEncrypt.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/data/UpCheck.h"
#include "app/data/cacheBag/NetData.h"
#include "app/data/cacheBag/SyncBag.h"
#include "app/model/data/DefaultData.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "app/view/events/CheckUpdateEvent.h"
#include "app/view/events/LocalFileEvent.h"
#include "app/view/events/UserEvent.h"
#include "calendar/config/Debug.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/EditEvent.h"
#include "calendar/events/EventDispatch.h"
#include "platform/core/Callback.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Error.h"
#include "platform/io/AppServices.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"

#include <QDir>
#include <algorithm>
#include <utility>

namespace app {

using calendar::EventDispatch;

namespace {

void send(const QString& type)
{
    EventDispatch::getInstance().dispatchEvent(LocalFileEvent(type));
}

} // namespace

GlobalFile& GlobalFile::getInstance()
{
    return AppContext::instance().get<GlobalFile>();
}

GlobalFile::GlobalFile()
    : _dataEncrypt(std::make_unique<DataEncrypt>()), _cacheFile(std::make_unique<CacheActive>()),
      _upCheck(std::make_unique<UpCheck>())
{
    const QString base = NetPath::startFileURL();
    _shareSenPath = base + QStringLiteral("asp/del.asp");
    _shareSenPathByte = base + QStringLiteral("asp/addByteFile.asp");
    _shareLoadPath = base + QStringLiteral("xml/file");
    EventDispatch::getInstance().addEventListener(calendar::EditEvent::CHANGE_DATA, this,
                                                  &GlobalFile::onChangeData);
}

GlobalFile::~GlobalFile()
{
    // A load still running is closed first, since its callbacks work on this object.
    cancelOpen();
}

void GlobalFile::onChangeData(calendar::EditEvent&)
{
    saveSteal();
}

// Tries the remembered file, then the first note file in the default folder, then a new one. The
// tip about a missing file appears only when a name was remembered, so a first start stays quiet.
void GlobalFile::openRemembered()
{
    const QString name = _cacheFile->currentFile();
    if (name.isEmpty()) {
        newFile();
        return;
    }
    const auto path = getPath(name);
    if (path && platform::Files::exists(*path)) {
        openFile(name);
        return;
    }
    IAskUser::current().tip(MISSING_TIP);
    if (const auto first = firstNoteFile())
        openFile(*first);
    else
        newFile();
}

void GlobalFile::openFile(const QString& name)
{
    const auto path = getPath(name);
    // A name that isNoteFileName() refuses has no path; an unsaved new file takes its place.
    if (!path) {
        cancelOpen();
        newFile(QxfFileData::NEW_NAME, IsSave::No);
        return;
    }
    openUrl(platform::Paths::toFileUrl(*path));
}

void GlobalFile::openUrl(const QString& address)
{
    // The earlier load is dropped even when this address turns out to be missing; the file already
    // open then stays as it is.
    cancelOpen();
    // Both forms occur: openFile() passes a file URL, openDefault() a plain path. A URL that
    // cannot be converted becomes empty and counts as missing.
    const QString native = address.startsWith(QStringLiteral("file:"))
                               ? platform::Paths::fromFileUrl(address).value_or(QString())
                               : address;
    if (native.isEmpty() || !platform::Files::exists(native)) {
        IAskUser::current().tip(MISSING_TIP);
        return;
    }
    calendar::Debug::traced({address});
    _opening = pub::LoadData::getInstance();
    // Run from the callbacks only: the open that a later one replaced takes no reply.
    const auto current = [this, request = _opening.get()] {
        // If B is opened while A still loads, _opening points to B's request, so a late reply for
        // A does not match and is dropped.
        if (_opening.get() != request)
            return false;
        // Cleared before the reply is handled, so that the cancelOpen() inside newFile() does not
        // close the load whose callback is running.
        _opening.reset();
        return true;
    };
    _opening->loadByteArray(
        platform::Paths::toFileUrl(native),
        platform::Callback<void(platform::ByteBuffer)>(this,
                                                       [this, current, address](platform::ByteBuffer bytes) {
                                                           if (current())
                                                               openBytes(bytes.data(), address);
                                                       }),
        platform::Callback<void()>(this,
                                   [this, current] {
                                       if (!current())
                                           return;
                                       IAskUser::current().tip(NOT_FOUND_TIP);
                                       newFile(QxfFileData::NEW_NAME, IsSave::No);
                                   }),
        platform::ByteBuffer::Endian::Little);
}

// True only when the archive was opened. False covers a damaged file and also a locked one that
// waits for its password, which is why asksPassword() is checked before a new file is made.
bool GlobalFile::openBytes(const QByteArray& bytes, const QString& address)
{
    const auto file = QxfFileData::create(address);
    std::optional<platform::ZipArchive> zip;
    try {
        // No value means the bytes already are a bare archive, so they are read unchanged. A
        // platform::Error thrown while unwrapping or reading leaves zip empty, which leads to
        // showDamaged().
        const auto cleared = _dataEncrypt->fileClear(bytes);
        if (!cleared)
            calendar::Debug::traced({QStringLiteral("未加密文件")});
        zip = platform::ZipArchive::fromBytes(cleared.value_or(bytes));
    } catch (const platform::Error& error) {
        calendar::Debug::traced({error.message()});
    }
    bool opened = false;
    if (zip)
        opened = openZip(std::move(*zip), file, QxfFileData::IsLoad::Yes);
    else
        file->showDamaged();
    // Changes need a file to go to: with none open, a new one under a free name.
    if (!opened && !file->asksPassword() && !_currentFile)
        newFile(QxfFileData::NEW_NAME, IsSave::No);
    return opened;
}

bool GlobalFile::openZip(platform::ZipArchive zip, const std::shared_ptr<QxfFileData>& file,
                         QxfFileData::IsLoad isLoad)
{
    if (_currentFile)
        _currentFile->dispose();
    return file->openZip(std::move(zip), isLoad);
}

void GlobalFile::opening(const std::shared_ptr<QxfFileData>& file)
{
    // Set before the events go out, so that listeners asking for the current file get the new one.
    _currentFile = file;
    send(LocalFileEvent::OPEN_FILE);
    _cacheFile->setCurrentFile(file->fileName() + file->fileSort());
    refreshShow();
}

void GlobalFile::newFile(const QString& fileName, IsSave isSave, Existing existing)
{
    const QString wanted = fileName + QxfFileData::FILE_PRIVATE;
    // The check comes before anything is changed: a refused name shows its tip and leaves the open
    // file and a running load alone.
    if (!checkedPath(wanted))
        return;
    cancelOpen();
    const auto path = getPath(existing == Existing::Replace ? wanted : freeName(fileName));
    // The file given up is not disposed, but once it has gone nothing would end a sync of it.
    if (const auto previous = std::exchange(_currentFile, QxfFileData::create(*path)))
        previous->abandonSync();
    // The model must hold the empty data before the refresh shows it and before saveFile() packs
    // it.
    setData(calendar::XmlObj::createXML(), DefaultData::sortMode());
    refreshShow();
    if (isSave == IsSave::Yes)
        saveFile();
    // Remembered with IsSave::No too. Unless a later save writes the file, openRemembered() finds
    // nothing under this name and falls back.
    _cacheFile->setCurrentFile(_currentFile->fileName() + _currentFile->fileSort());
    send(LocalFileEvent::CHANGE_FILE);
}

void GlobalFile::openDefault(const QString& shutPath)
{
    const auto path = getPath(QxfFileData::NEW_NAME + QxfFileData::FILE_PRIVATE);
    // The file being shut must not be reopened. cleanPath() makes different spellings equal, such
    // as "notes/./a" and "notes/a".
    if (path && platform::Files::exists(*path) && QDir::cleanPath(*path) != QDir::cleanPath(shutPath))
        openUrl(*path);
    else
        newFile();
}

QString GlobalFile::freeName(const QString& fileName) const
{
    QString name = fileName + QxfFileData::FILE_PRIVATE;
    // The plain name is tried first, then 1, 2 and so on before the extension: with "note" and
    // "note1" taken, the result is "note2".
    for (int n = 1; platform::Files::exists(getPath(name).value_or(QString())); ++n)
        name = fileName + QString::number(n) + QxfFileData::FILE_PRIVATE;
    return name;
}

// With no file open there is nothing to write, and that counts as success.
bool GlobalFile::saveFile()
{
    if (!_currentFile)
        return true;
    calendar::DataManage::getInstance().packData();
    const auto bytes = _currentFile->toZipBytes();
    // The path is made from the name alone, so a file opened from another folder is saved into the
    // default folder.
    const auto path = getPath(_currentFile->name());
    // Missing bytes or a missing path skip the write and end in the same tip as a failed write.
    const bool saved =
        bytes && path && pub::WriteFile::getInstance().writeByte(*path, _dataEncrypt->fileInsert(*bytes));
    if (!saved)
        IAskUser::current().tip(SAVE_FAILED_TIP);
    return saved;
}

void GlobalFile::saveSteal(ToNet toNet)
{
    // Refreshed before sending and saving, so that both happen after the version has changed.
    refreshVersion();
    if (toNet == ToNet::Yes && _currentFile)
        _currentFile->cacheBag()->sendData();
    saveFile();
}

void GlobalFile::refreshVersion()
{
    if (_currentFile)
        _currentFile->refreshVer();
}

void GlobalFile::delFile(const QString& fileName)
{
    const auto path = checkedPath(fileName);
    if (!path)
        return;
    pub::WriteFile::getInstance().delFile(*path);
    send(LocalFileEvent::CHANGE_FILE);
}

// The request is answered later: the shared list is told to renew once a reply arrives, while a
// failed request shows a tip and leaves the list alone.
void GlobalFile::delNetFile(const QString& id, const QString& sort)
{
    const platform::FormFields form = {{QStringLiteral("act"), QStringLiteral("del")},
                                       {QStringLiteral("id"), id},
                                       {QStringLiteral("fileSort"), sort}};
    pub::LoadData::getInstance()->loadXML(
        _shareSenPath, pub::LoadData::TextHandler([](const QString&) {
            IAskUser::current().tip(QStringLiteral("删除成功！"));
            send(LocalFileEvent::RENEW_NET_LIST);
        }),
        pub::LoadData::CodePage::Keep, [] { IAskUser::current().tip(QStringLiteral("删除失败！")); }, form);
}

void GlobalFile::downShareFile(const QString& fileID, const QString& fileName)
{
    const auto path = checkedPath(fileName);
    if (!path)
        return;
    if (!platform::Files::exists(*path)) {
        startDownload(fileID, *path);
        return;
    }
    // The user answers after this method has returned, so the handler owns copies of the id and
    // the checked path and finds this object again through getInstance().
    IAskUser::current().alert(
        QStringLiteral("是否覆盖？"), QStringLiteral("SD卡中已存在该文件"),
        {{QStringLiteral("覆盖"), pub::ButtonId::ENTER}, {QStringLiteral("取消"), pub::ButtonId::CANCEL}},
        [fileID, path = *path](const pub::Answer& answer) {
            // An alert that was closed or replaced by another question did not choose this button,
            // so the existing file stays.
            if (answer.chose(pub::ButtonId::ENTER))
                GlobalFile::getInstance().startDownload(fileID, path);
        });
}

void GlobalFile::startDownload(const QString& fileID, const QString& path)
{
    const auto standIn = QxfFileData::create(path);
    auto share = std::make_shared<NetData>();
    share->id = fileID;
    share->fileName = standIn->name();
    share->saveName = standIn->name();
    standIn->setShareData(share);
    // Listed before the load starts, so that shareFileTaken() can find it; the list keeps it alive
    // until then.
    _downloads.push_back(standIn);
    // For the id 12 the address is the base address, then "xml/file12/" and FN_DATA.
    standIn->cacheBag()->loadNetData(_shareLoadPath + NetPath::encode(fileID) + QLatin1Char('/') +
                                     QxfFileData::FN_DATA);
}

void GlobalFile::shareFileTaken(const std::shared_ptr<QxfFileData>& standIn, Taken taken)
{
    const auto it = std::find(_downloads.begin(), _downloads.end(), standIn);
    if (it == _downloads.end())
        return;
    // The stand-in's helper may be the caller: it goes once this turn is over.
    platform::callSoon([keep = *it] {});
    _downloads.erase(it);
    if (taken == Taken::Yes)
        send(LocalFileEvent::CHANGE_FILE);
    else
        IAskUser::current().tip(DOWNLOAD_FAILED_TIP);
}

void GlobalFile::setData(const platform::Value& mainData, std::shared_ptr<pugi::xml_document> sortXml)
{
    calendar::DataManage& model = calendar::DataManage::getInstance();
    model.setMainData(mainData);
    model.setSortXML(std::move(sortXml));
}

// A head without a password and one with an empty password both read as empty text.
QString GlobalFile::passWord() const
{
    return calendar::DataManage::getInstance().headData.pw.value_or(QString());
}

void GlobalFile::setPassWord(const QString& value)
{
    calendar::HeadVo& head = calendar::DataManage::getInstance().headData;
    head.pw = value;
    // Set together with the password, whatever its value.
    head.openLock = true;
}

void GlobalFile::refreshShow(int delay)
{
    const auto refresh = [] {
        EventDispatch::getInstance().dispatchEvent(
            calendar::CalendarDataEvent(calendar::CalendarDataEvent::REFRESH, std::any()));
    };
    // Without a delay the listeners have run before this returns. The delayed call captures
    // nothing, so it does not depend on this object.
    if (delay == 0)
        refresh();
    else
        platform::callLater(delay, refresh);
}

QString GlobalFile::synchroTime()
{
    return _currentFile ? _currentFile->getSynDate() : QString();
}

// The update check starts at each call, but true is returned only while no update record is
// cached. The empty record stored here makes later calls return false.
bool GlobalFile::firstRun()
{
    _upCheck->startCheck();
    if (_cacheFile->upFile())
        return false;
    pugi::xml_document empty;
    _cacheFile->setUpFile(empty.append_child("xml"));
    return true;
}

void GlobalFile::userInto()
{
    User& user = User::getInstance();
    if (user.isInto()) {
        IAskUser::current().tip(QStringLiteral("请先退出当前用户：") + user.userData()->usernum);
        return;
    }
    // This only opens the window; a successful login arrives later as UserEvent::INTO, and
    // onUserInto() closes the window.
    IAskUser::current().openLogin();
    user.addEventListener(UserEvent::INTO, this, &GlobalFile::onUserInto);
}

void GlobalFile::onUserInto(UserEvent&)
{
    IAskUser& ask = IAskUser::current();
    ask.closeLogin();
    ask.tip(QStringLiteral("登陆成功"));
}

// All three tests must hold. The join with "." serves only to learn whether the name is accepted
// as a bare one; the joined path is thrown away.
bool GlobalFile::isNoteFileName(const QString& name)
{
    return name.size() > 4 &&
           (name.endsWith(QxfFileData::FILE_PRIVATE) || name.endsWith(QxfFileData::FILE_SHARE)) &&
           platform::Paths::joinBareName(QStringLiteral("."), name).has_value();
}

// Saving, deleting and downloading take their paths from here, so the name check and the default
// folder hold for all three.
std::optional<QString> GlobalFile::getPath(const QString& fileName) const
{
    if (!isNoteFileName(fileName))
        return std::nullopt;
    return pub::PhoneCrl::getInstance().getSdFile(GlobalSet::getInstance().defaultPath + fileName);
}

std::optional<QString> GlobalFile::checkedPath(const QString& fileName) const
{
    auto path = getPath(fileName);
    if (!path)
        IAskUser::current().tip(BAD_NAME_TIP);
    return path;
}

std::optional<QString> GlobalFile::firstNoteFile() const
{
    // Asked of PhoneCrl directly, because a folder would fail the file name check in getPath().
    const auto folder = pub::PhoneCrl::getInstance().getSdFile(GlobalSet::getInstance().defaultPath);
    const auto entries = folder ? platform::Files::list(*folder) : std::nullopt;
    if (!entries)
        return std::nullopt;
    for (const platform::FolderEntry& entry : *entries) {
        // A folder may carry a note file's ending, so the entry's kind is checked too. The first
        // match in listing order wins.
        if (!entry.folder && isNoteFileName(entry.name))
            return entry.name;
    }
    return std::nullopt;
}

void GlobalFile::exit()
{
    platform::AppServices::quit();
}

void GlobalFile::netReplaceSave(const std::shared_ptr<QxfFileData>& fileData, const QString& verStr)
{
    if (!_currentFile)
        return;
    const auto bag = _currentFile->cacheBag();
    const auto bagFile = bag->fileData();
    // An empty verStr falls back to the version of the file in the bag, if there is one. With "7"
    // given, both share records get "7"; with none given and "5" in the bag, the current record
    // gets "5" and the data is sent.
    const QString version = verStr.isEmpty() && bagFile ? bagFile->getVersion() : verStr;
    if (const auto share = _currentFile->shareData())
        share->synchroTime = version;
    if (!fileData || verStr.isEmpty()) {
        bag->sendData();
        return;
    }
    if (const auto share = fileData->shareData())
        share->synchroTime = version;
    // The new file is in the bag before the event goes out, so that listeners find it there.
    bag->setFileData(fileData);
    EventDispatch::getInstance().dispatchEvent(CheckUpdateEvent(CheckUpdateEvent::CHECK_COMPLETE, false));
}

void GlobalFile::setShareCheckTime(unsigned ms)
{
    // Values below 100, 0 included, become 5000: 99 gives 5000, while 100 stays 100.
    _shareCheckTime = ms < 100 ? 5000 : ms;
}

void GlobalFile::setShareJoinTime(unsigned ms)
{
    _shareJoinTime = ms < 100 ? 5000 : ms;
}

// "20.5" sets 20 for local and 5 for shared; parts after the second are ignored. Text without a
// dot changes nothing, and a part that is not a number becomes 0.
void GlobalFile::setUseLen(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return;
    _useLen = value;
    _localUseLen = parts[0].toUInt();
    _shareUseLen = parts[1].toUInt();
}

void GlobalFile::cancelOpen()
{
    if (_opening) {
        _opening->close();
        // With _opening empty, a callback that still arrives fails the check in openUrl() and does
        // nothing.
        _opening.reset();
    }
}

} // namespace app
