#pragma once

#include "platform/core/Callback.h"
#include "platform/core/DelayedCall.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QNetworkReply;
class QNetworkRequest;

namespace platform {

using FormFields = QList<std::pair<QString, QString>>;

// Fetches one address at a time: a path inside the install folder ("face/default/skin.xml"), a file
// URL, or an HTTP(S) address by GET or POST. The result always arrives later from the event loop,
// never inside the call that started it. Failures of any kind (refused or escaping address, missing
// file, no connection, status 400 and above, a cut-off reply, the time-out) call the error handler
// with no argument. Aborting or destroying the loader drops its handlers: nothing is called after.
// The time-out counts from the last progress: a slow request lives as long as bytes keep moving. A reply
// larger than the loader's limit is aborted and ends as an error too.
class UrlLoader
{
public:
    using BytesHandler = std::function<void(const QByteArray&)>;
    using TextHandler = std::function<void(const QString&)>;
    using ErrorHandler = std::function<void()>;

    UrlLoader() = default;
    ~UrlLoader();
    UrlLoader(const UrlLoader&) = delete;
    UrlLoader& operator=(const UrlLoader&) = delete;

    // Each start aborts a request still under way. Handlers may be empty.
    void get(const QString& address, BytesHandler done, ErrorHandler failed);
    // Fields as application/x-www-form-urlencoded, UTF-8 percent-encoded, in the given order.
    void postForm(const QString& address, const FormFields& fields, BytesHandler done, ErrorHandler failed);
    // An empty content type goes as application/octet-stream.
    void postBytes(const QString& address, const QByteArray& body, const QString& contentType,
                   BytesHandler done, ErrorHandler failed);
    void abort();
    bool busy() const { return m_pending != nullptr; }
    // The HTTP status of the last request's reply; 0 while none came (under way, no connection, the
    // time-out, a file). A caller that must tell a missing resource from a failing server reads it
    // in its error handler.
    int status() const { return m_status; }

    // Bytes of the reply under way received so far.
    qint64 received() const { return m_body.size(); }

    // The longest wait for progress (bytes received or sent), for the requests this loader starts
    // from now on; the default otherwise.
    void setTimeout(double ms) { m_timeout = ms; }
    static void setDefaultTimeout(double ms);
    static double defaultTimeout();

    // The largest reply this loader takes, in bytes; a file counts its size.
    void setReplyLimit(qint64 bytes) { m_replyLimit = bytes; }
    static constexpr qint64 kDefaultReplyLimit = 64 * 1024 * 1024;

    // The scheme of an address, lower case; empty for a plain relative path.
    static QString schemeOf(const QString& address);

    // The process-wide code page of loaded text: UTF-8, or GB18030 when legacy is on. Its value when a
    // reply is decoded is the one that counts.
    static void setLegacyCodePage(bool legacy);
    static bool legacyCodePage();
    static QString decodeText(const QByteArray& bytes);
    // A bytes handler that hands the reply on as text, decoded when it arrives.
    static BytesHandler asText(TextHandler done);

private:
    struct Post
    {
        QByteArray body;
        QByteArray contentType;
    };

    void start(const QString& address, std::optional<Post> post, BytesHandler done, ErrorHandler failed);
    // Bound to the request under way: it runs nothing once that request has ended or was aborted,
    // or the loader has gone.
    template <class... Args, class F> Callback<void(Args...)> forRequest(F call) const
    {
        return {m_pending, std::move(call)};
    }
    void startFile(const std::optional<QString>& path);
    void startNetwork(QNetworkRequest request, const std::optional<Post>& post);
    void failLater();
    // From the start and again at each progress.
    void armTimeOut();
    // Adds what the reply holds to the body; false, traced, once the body is over the limit.
    bool take(QNetworkReply* reply);
    bool withinLimit(qint64 size) const;
    void onData(QNetworkReply* reply);
    void onReply(QNetworkReply* reply);
    // Ends the request and calls one handler; the handler may destroy the loader.
    void finish(std::optional<QByteArray> result);

    std::optional<double> m_timeout;
    qint64 m_replyLimit = kDefaultReplyLimit;
    BytesHandler m_done;
    ErrorHandler m_failed;
    // Alive while a request is under way: the life token of its callbacks.
    std::shared_ptr<char> m_pending;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    DelayedCall m_timer;
    int m_status = 0;
};

} // namespace platform
