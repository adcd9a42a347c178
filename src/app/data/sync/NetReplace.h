#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Event.h"
#include "platform/core/Trackable.h"
#include "platform/core/Value.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace calendar {
class XmlObj;
}

namespace app {

class QxfFileData;
class SynReplaceWin;

// The sync's decision when the server copy's version differs from the local one: upload, download,
// or ask the user to keep the local copy, keep the cloud copy or merge note by note.
class NetReplace : public platform::Trackable
{
public:
    // The server holds no data: upload instead.
    static inline const QString DATA_ERR = QStringLiteral("dataErr");
    // Give up: the sync ends with "error".
    static inline const QString LOAD_ERR = QStringLiteral("loadErr");
    // The choices of the conflict alert.
    static inline const QString LOCAL = QStringLiteral("local");
    static inline const QString NET = QStringLiteral("net");
    static inline const QString USER = QStringLiteral("user");

    // One answer per decision: no file and no error to upload the local copy; a file and the server
    // version to put that file in place; errorType DATA_ERR or LOAD_ERR.
    using Answer = platform::Callback<void(std::shared_ptr<QxfFileData> file, const QString& version,
                                           const QString& errorType)>;
    using Buttons = QList<std::pair<QString, QString>>;
    using Notes = std::vector<std::shared_ptr<calendar::XmlObj>>;

    static NetReplace& getInstance();
    static void resetForTests();
    ~NetReplace() override;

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

    // A question on the shared alert with buttons (label, id). answered gets the chosen id; closed
    // runs when the alert goes away without a choice.
    static void ask(const QString& tip, const QString& title, const Buttons& buttons,
                    platform::Callback<void(const QString& id)> answered, platform::Callback<void()> closed);

    // The sync-conflict screen while a merge waits on it; none otherwise.
    std::shared_ptr<SynReplaceWin> mergeWin() const { return _merging ? _synWin : nullptr; }

private:
    struct Decision;

    NetReplace() = default;

    void download(const std::shared_ptr<Decision>& decision);
    void onDownloaded(const std::shared_ptr<Decision>& decision, const QByteArray& bytes);
    void startMerge(const std::shared_ptr<Decision>& decision, const platform::Value& netMap);
    void onWinHideEnd(platform::Event& event);

    // The merge whose screen is open.
    std::shared_ptr<Decision> _merging;
    std::shared_ptr<SynReplaceWin> _synWin;
};

} // namespace app
