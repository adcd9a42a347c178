#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Trackable.h"
#include "platform/io/UrlLoader.h"

#include <QByteArray>
#include <QString>

namespace app {

class NetData;

// Sends a note file to the file server, with its share record as the query. One request, reused for
// every upload of its sync helper; each upload ends with one call of callComplete or callError.
class UpByte : public platform::Trackable
{
public:
    explicit UpByte(QString sendPath);

    // The address of an upload: the send path, then the record's keys in the order the server reads
    // them, each value percent-encoded from UTF-8.
    static QString uploadAddress(const QString& sendPath, const NetData& netData, const QString& fileSort);

    // POSTs the plain archive. A reply with a success status calls callComplete with the record's
    // version; no reply or an error status calls callError.
    void senByte(const NetData& netData, const QString& fileSort, const QByteArray& archive);
    // Drops the upload under way: neither callback runs for it.
    void close();

    platform::Callback<void(const QString& version)> callComplete;
    platform::Callback<void()> callError;

private:
    QString _sendPath;
    platform::UrlLoader _request;
};

} // namespace app
