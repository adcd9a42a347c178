/*
 * Posts a note archive to the send path, with the share record packed into the query string.
 * senByte gets the address from uploadAddress and hands it to the one request, whose two callbacks
 * are passed on as callComplete or callError; close aborts that same request.
 */
#include "app/data/sync/UpByte.h"

#include "_public/_net/LoadData.h"
#include "app/data/NetPath.h"
#include "app/data/cacheBag/NetData.h"

#include <utility>

namespace app {

UpByte::UpByte(QString sendPath)
    : _sendPath(std::move(sendPath))
{
}

QString UpByte::uploadAddress(const QString& sendPath, const NetData& netData, const QString& fileSort)
{
    // The pairs refer to the record's strings and do not copy them, so the table must not outlive
    // this call.
    const std::pair<QLatin1String, const QString&> keys[] = {
        {QLatin1String("version"), netData.version}, {QLatin1String("fileSort"), fileSort},
        {QLatin1String("act"), netData.act},         {QLatin1String("admin"), netData.admin},
        {QLatin1String("fileName"), netData.fileName}, {QLatin1String("id"), netData.id},
        {QLatin1String("intr"), netData.intr},       {QLatin1String("join"), netData.join},
        {QLatin1String("msg"), netData.msg},         {QLatin1String("pw"), netData.pw},
        {QLatin1String("state"), netData.state},     {QLatin1String("top"), netData.top},
    };
    QString address = sendPath;
    // Turns into & after the first pair: version 3 and fileSort a begin the query as
    // ?version=3&fileSort=a.
    QLatin1Char separator('?');
    for (const auto& [key, value] : keys) {
        address += separator + key + QLatin1Char('=') + NetPath::encode(value);
        separator = QLatin1Char('&');
    }
    return address;
}

void UpByte::senByte(const NetData& netData, const QString& fileSort, const QByteArray& archive)
{
    // Copied because the reply can come after this call has returned, when the record may have
    // changed; callComplete must name the version that was sent.
    const QString version = netData.version;
    // The reply is a short text; only the request carries the archive.
    _request.setReplyLimit(pub::LoadData::textLimit());
    _request.postBytes(uploadAddress(_sendPath, netData, fileSort), archive,
                       QStringLiteral("application/zip"),
                       platform::Callback<void(const QByteArray&)>(
                           this, [this, version](const QByteArray&) { callComplete(version); }),
                       platform::Callback<void()>(this, [this] { callError(); }));
}

void UpByte::close()
{
    _request.abort();
}

} // namespace app
