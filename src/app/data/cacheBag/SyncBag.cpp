#include "app/data/cacheBag/SyncBag.h"

#include "_public/_net/LoadData.h"
#include "_public/_ui/ButtonId.h"
#include "app/IAskUser.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/data/QxfFileData.h"
#include "app/data/cacheBag/NetData.h"
#include "app/data/sync/NetReplace.h"
#include "app/data/sync/UpByte.h"
#include "app/view/events/CheckUpdateEvent.h"
#include "calendar/events/EventDispatch.h"

#include <utility>

namespace app {

namespace {

// "N--date" with N a decimal counter: anything else did not come from a note file's "v.txt".
bool isVersionText(const QString& text)
{
    const qsizetype dis = text.indexOf(QxfFileData::VERSION_DIS);
    if (dis <= 0)
        return false;
    for (qsizetype i = 0; i < dis; ++i) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > 0x7f)
            return false;
    }
    return true;
}

} // namespace

SyncBag::SyncBag(std::weak_ptr<QxfFileData> file, QString loadPath, QString sendPath)
    : _fileData(std::move(file))
    , _loadPath(std::move(loadPath))
    , _sendPath(std::move(sendPath))
{
}

SyncBag::~SyncBag() = default;

void SyncBag::begin()
{
    _running = true;
    ++_generation;
}

void SyncBag::end(End how)
{
    _running = false;
    calendar::EventDispatch::getInstance().dispatchEvent(
        CheckUpdateEvent(how == End::Complete ? CheckUpdateEvent::CHECK_COMPLETE : CheckUpdateEvent::ERROR));
}

std::shared_ptr<QxfFileData> SyncBag::openFile() const
{
    const auto file = _fileData.lock();
    return file && file == GlobalFile::getInstance().currentFile() ? file : nullptr;
}

QString SyncBag::copyPath(const NetData& share) const
{
    return _loadPath + NetPath::encode(share.id) + QLatin1Char('/');
}

void SyncBag::controlSynchro()
{
    if (_running)
        return;
    begin();
    const auto file = openFile();
    if (!file) {
        end(End::Error);
        return;
    }
    const auto share = file->shareData();
    if (!share) {
        IAskUser::current().tip(QStringLiteral("暂无数据可同步"));
        end(End::Error);
        return;
    }
    _versionRequest.setReplyLimit(pub::LoadData::textLimit());
    _versionRequest.get(copyPath(*share) + QxfFileData::FN_VER,
                        platform::UrlLoader::asText(guarded(&SyncBag::onVersion)),
                        guarded(&SyncBag::onVersionFailed));
}

void SyncBag::onVersion(const QString& netVersion)
{
    const auto file = openFile();
    const auto share = file ? file->shareData() : nullptr;
    if (!share) {
        end(End::Error);
        return;
    }
    // A reply that is no version string says nothing about the copy: the user decides.
    if (!isVersionText(netVersion)) {
        askReupload();
        return;
    }
    const QString localVersion = file->getVersion();
    if (netVersion == localVersion) {
        end(End::Complete);
        return;
    }
    NetReplace& resolver = NetReplace::getInstance();
    resolver.callComplete = guarded(&SyncBag::onAnswer);
    resolver.replaceData(file, copyPath(*share) + QxfFileData::FN_DATA, netVersion, localVersion,
                         share->synchroTime);
}

void SyncBag::onVersionFailed()
{
    const auto file = openFile();
    const auto share = file ? file->shareData() : nullptr;
    if (!share) {
        end(End::Error);
        return;
    }
    // Never synchronised: upload only when the server said it has no copy. A server that failed or
    // never answered may hold one, which an upload would overwrite.
    if (share->synchroTime.isEmpty()) {
        if (_versionRequest.status() == 404)
            sendData();
        else
            end(End::Error);
        return;
    }
    _netTest = pub::LoadData::getInstance();
    _netTest->loadXML(NetPath::fileURL() + QStringLiteral("/xml/netTest.txt"),
                      pub::LoadData::TextHandler([reachable = guarded(&SyncBag::askReupload)](const QString&) {
                          reachable();
                      }),
                      pub::LoadData::CodePage::Keep, guarded(&SyncBag::fail));
}

void SyncBag::askReupload()
{
    IAskUser::current().alert(
        QStringLiteral("云端数据异常，是否重新上传数据？"), QString(),
        {{QStringLiteral("是"), pub::ButtonId::ENTER}, {QStringLiteral("否"), pub::ButtonId::CANCEL}},
        guarded(&SyncBag::onReupload));
}

void SyncBag::onReupload(const pub::Answer& answer)
{
    if (answer.chose(pub::ButtonId::ENTER))
        sendData();
    else
        end(End::Error);
}

void SyncBag::onAnswer(std::shared_ptr<QxfFileData> file, const QString& version, const QString& errorType)
{
    if (errorType == NetReplace::LOAD_ERR)
        end(End::Error);
    else if (file && errorType.isEmpty())
        saveNewData(std::move(file), version);
    else
        sendData();
}

void SyncBag::sendData()
{
    if (!_running)
        begin();
    const auto file = openFile();
    const auto share = file ? file->shareData() : nullptr;
    // The archive as last saved; one opened and not saved since holds just that.
    std::optional<QByteArray> body = file ? file->savedZipBytes() : std::nullopt;
    if (!body && file && file->zipFile())
        body = file->zipFile()->toBytes();
    if (!share || !body) {
        end(End::Error);
        return;
    }
    // A file without "v.txt" has no version yet: the copy must get one, or the next version check
    // would find none.
    if (file->getVersion().isEmpty())
        file->refreshVer();
    // The record itself changes only once the server took the upload.
    NetData sent = *share;
    sent.act = NetData::EDIT;
    sent.saveName = QxfFileData::FN_DATA;
    sent.version = file->getVersion();
    if (!_upByte)
        _upByte = std::make_unique<UpByte>(GlobalFile::getInstance().shareSenPathByte());
    _upByte->callComplete = guarded(&SyncBag::onUploaded);
    _upByte->callError = guarded(&SyncBag::fail);
    _upByte->senByte(sent, file->fileSort(), *body);
}

void SyncBag::onUploaded(const QString& version)
{
    const auto file = openFile();
    const auto share = file ? file->shareData() : nullptr;
    if (!share) {
        end(End::Error);
        return;
    }
    share->synchroTime = version;
    share->len = QStringLiteral("0");
    // The save raises the counter, but writes the version sent: the file is then at that version.
    file->shareVersion = version;
    GlobalFile::getInstance().saveSteal();
    end(End::Complete);
}

void SyncBag::saveNewData(std::shared_ptr<QxfFileData> file, const QString& verStr)
{
    end(place(file, verStr) ? End::Complete : End::Error);
}

bool SyncBag::place(const std::shared_ptr<QxfFileData>& file, const QString& verStr)
{
    if (!file || !file->zipFile())
        return false;
    // Opening disposes the open file, which may be the one owning this helper.
    const auto keep = shared_from_this();
    GlobalFile& global = GlobalFile::getInstance();
    _placing = true;
    const bool opened = global.openZip(*file->zipFile(), file, QxfFileData::IsLoad::No);
    _placing = false;
    if (!opened)
        return false;
    if (!verStr.isEmpty()) {
        if (const auto share = file->shareData())
            share->synchroTime = verStr;
        file->shareVersion = verStr;
    }
    const bool saved = global.saveFile();
    global.refreshShow();
    return saved;
}

void SyncBag::loadNetData(const QString& filePath)
{
    begin();
    const auto file = _fileData.lock();
    const auto share = file ? file->shareData() : nullptr;
    if (!file || (filePath.isEmpty() && !share)) {
        endDownload(false);
        return;
    }
    _netLoad = pub::LoadData::getInstance();
    _netLoad->loadByteArray(filePath.isEmpty() ? copyPath(*share) + QxfFileData::FN_DATA : filePath,
                            guarded(&SyncBag::onNetData), guarded(&SyncBag::onNetDataFailed),
                            platform::ByteBuffer::Endian::Little);
}

void SyncBag::onNetData(platform::ByteBuffer bytes)
{
    const auto standIn = _fileData.lock();
    // A server file without data ("<xml") has nothing to take, and an empty file is not put in place
    // of anything.
    if (!standIn || bytes.data().startsWith("<xml")) {
        endDownload(false);
        return;
    }
    const auto copy = GlobalSet::byteToFileData(bytes.data(), standIn->path());
    // No archive at all is a damaged copy too, as one whose notes cannot be read is when it opens.
    if (!copy)
        standIn->showDamaged();
    endDownload(copy && place(copy, copy->getVersion()));
}

void SyncBag::onNetDataFailed()
{
    endDownload(false);
}

void SyncBag::endDownload(bool taken)
{
    // Dropping the stand-in drops its helper, which is this one.
    const auto keep = weak_from_this().lock();
    if (const auto standIn = _fileData.lock())
        GlobalFile::getInstance().shareFileTaken(standIn, taken ? GlobalFile::Taken::Yes : GlobalFile::Taken::No);
    end(taken ? End::Complete : End::Error);
}

void SyncBag::stopSync() {}

void SyncBag::dispose()
{
    // A downloaded file being put in place disposes the file it replaces: its helper goes on.
    if (_placing)
        return;
    _versionRequest.abort();
    for (const auto& request : {_netTest, _netLoad}) {
        if (request)
            request->close();
    }
    if (_upByte)
        _upByte->close();
    _fileData.reset();
    abandon();
}

void SyncBag::abandon()
{
    if (_running)
        end(End::Error);
}

} // namespace app
