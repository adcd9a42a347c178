#pragma once

#include "platform/core/Event.h"

#include <QString>

namespace app {

// The open file or the list of files changed; no payload, listeners read the file layer.
class LocalFileEvent : public platform::Event
{
public:
    // A file has become the open file.
    static inline const QString OPEN_FILE = QStringLiteral("openFile");
    // A file was created, downloaded or deleted.
    static inline const QString CHANGE_FILE = QStringLiteral("changeFile");
    // A server file was deleted.
    static inline const QString RENEW_NET_LIST = QStringLiteral("renewNetList");

    explicit LocalFileEvent(QString type, platform::Bubbles bubbles = platform::Bubbles::No,
                            platform::Cancelable cancelable = platform::Cancelable::No);

    std::unique_ptr<platform::Event> clone() const override;
    // "[LocalFileEvent type="openFile" bubbles=false cancelable=false eventPhase=2]"
    QString toString() const;
};

} // namespace app
