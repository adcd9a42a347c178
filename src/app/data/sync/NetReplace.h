#pragma once

#include "app/IAskUser.h"
#include "platform/core/Callback.h"
#include "platform/core/Trackable.h"

#include <QString>
#include <memory>

namespace app {

class AppContext;
class QxfFileData;

// The sync's decision when the server copy's version differs from the local one: upload, download,
// or ask the user to keep the local copy, keep the cloud copy or merge note by note.
class NetReplace : public platform::Trackable
{
public:
    // The server holds no data: upload instead.
    static inline const QString DATA_ERR = QStringLiteral("dataErr");
    // Give up: the sync ends with "error".
    static inline const QString LOAD_ERR = QStringLiteral("loadErr");
    // One answer per decision: no file and no error to upload the local copy; a file and the server
    // version to put that file in place; errorType DATA_ERR or LOAD_ERR.
    using Answer = platform::Callback<void(std::shared_ptr<QxfFileData> file, const QString& version,
                                           const QString& errorType)>;
    using Notes = IAskUser::Notes;

    static NetReplace& getInstance();

    // Set by the sync helper before each decision; the decision keeps the one set when it began.
    Answer callComplete;

    // Decides for localFile, whose version localDate differs from the server's netDate; synTime is the
    // version last synchronised, path the address of the server copy. A file never synchronised
    // whose server copy exists is not uploaded over that copy: the user chooses.
    void replaceData(std::weak_ptr<QxfFileData> localFile, const QString& path, const QString& netDate,
                     const QString& localDate, const QString& synTime);
    // Applies a hand merge to the open file: deletes localAry, adds netAry as new notes. A server
    // note whose id a kept local note still has takes a fresh id, so that neither is lost.
    void replaceSave(const Notes& netAry, const Notes& localAry);

private:
    struct Decision;

    friend class AppContext;
    NetReplace() = default;

    void download(const std::shared_ptr<Decision>& decision);
    void onDownloaded(const std::shared_ptr<Decision>& decision, const QByteArray& bytes);
    void startMerge(const std::shared_ptr<Decision>& decision, const platform::Value& netMap);
    // The end of a hand merge: "enter" applies what the user kept, "back" ends the sync with "error".
    void onMerge(const std::shared_ptr<Decision>& decision, const pub::Answer& answer,
                 const IAskUser::Merge& merge);

    // The merge whose screen is open.
    std::shared_ptr<Decision> _merging;
};

} // namespace app
