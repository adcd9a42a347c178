#pragma once

#include "platform/codec/ByteBuffer.h"
#include "platform/core/Callback.h"
#include "platform/io/UrlLoader.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace pub {
class LoadData;
struct Answer;
}

namespace app {

class NetData;
class QxfFileData;
class UpByte;

// The sync helper of one note file: compares the server copy's version with the local one and the one
// last synchronised, then uploads, downloads or lets the user choose. Every sync it starts ends with
// "checkComplete" or "error" on the bus while the app runs. A sync counts as done only once the server
// accepted the upload or the downloaded copy is open and saved. Results that come back when the
// helper's file is no longer the open one are dropped, and that sync ends with "error". A helper
// destroyed with its file sends nothing: the one who let the file go ends its sync first (abandon()).
class SyncBag : public std::enable_shared_from_this<SyncBag>
{
public:
    SyncBag(std::weak_ptr<QxfFileData> file, QString loadPath, QString sendPath);
    ~SyncBag();
    SyncBag(const SyncBag&) = delete;
    SyncBag& operator=(const SyncBag&) = delete;

    // One sync of the helper's file, which must be the open one; ignored while one runs.
    void controlSynchro();
    // Downloads the server copy for the helper's file, which stands for a server file and need not be
    // open (default address: loadPath + id + "/file.xml"). The copy opens and is saved at the file's
    // path only when it arrived whole and opens; GlobalFile::shareFileTaken hears the outcome.
    void loadNetData(const QString& filePath = {});
    // Uploads the helper's file as it stood at its last save.
    void sendData();
    // Puts a downloaded note file in the place of the helper's file; verStr becomes its synced version.
    void saveNewData(std::shared_ptr<QxfFileData> file, const QString& verStr = {});
    // Does nothing: a sync ends by itself.
    void stopSync();
    // Cancels the requests under way and drops the file; a sync that was waiting ends with "error".
    void dispose();
    // The helper's file stopped being the open one without a dispose: a sync that was waiting ends
    // with "error" now, since its results would be dropped.
    void abandon();

    bool running() const { return _running; }
    // The note file the helper works on.
    std::shared_ptr<QxfFileData> fileData() const { return _fileData.lock(); }
    void setFileData(std::weak_ptr<QxfFileData> file) { _fileData = std::move(file); }

private:
    enum class End { Complete, Error };

    void begin();
    void end(End how);
    void fail() { end(End::Error); }
    // A handler that runs the step only while the sync that made it is still the helper's running one.
    template <class... Args> platform::Callback<void(Args...)> guarded(void (SyncBag::*step)(Args...))
    {
        return {weak_from_this(), [this, generation = _generation, step](Args... args) {
                    if (_running && _generation == generation)
                        (this->*step)(std::forward<Args>(args)...);
                }};
    }
    // The helper's file while it is the open one.
    std::shared_ptr<QxfFileData> openFile() const;
    // The folder of the server copy.
    QString copyPath(const NetData& share) const;

    void onVersion(const QString& netVersion);
    void onVersionFailed();
    void askReupload();
    void onReupload(const pub::Answer& answer);
    void onAnswer(std::shared_ptr<QxfFileData> file, const QString& version, const QString& errorType);
    void onUploaded(const QString& version);
    void onNetData(platform::ByteBuffer bytes);
    void onNetDataFailed();
    // The end of a download for a server file: GlobalFile hears whether the copy was taken.
    void endDownload(bool taken);
    // Opens the downloaded file in the helper's file's place and saves it; false when it did not open
    // or could not be saved.
    bool place(const std::shared_ptr<QxfFileData>& file, const QString& verStr);

    std::weak_ptr<QxfFileData> _fileData;
    // The folder prefix of the server copies.
    QString _loadPath;
    // The delete address, as the note file hands it over; nothing is sent there.
    QString _sendPath;
    bool _running = false;
    // Numbers the syncs, so that a late answer of an ended one is known.
    quint64 _generation = 0;
    // Set while a downloaded file is put in place: the old file's dispose then ends nothing.
    bool _placing = false;
    platform::UrlLoader _versionRequest;
    std::shared_ptr<pub::LoadData> _netTest;
    std::shared_ptr<pub::LoadData> _netLoad;
    std::unique_ptr<UpByte> _upByte;
};

} // namespace app
