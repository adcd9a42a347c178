/*
 * Runs one request at a time. start() drops the previous request, makes a new life token, arms the
 * timer and picks the network, a file or a delayed failure by the address's scheme. Network bytes
 * gather in m_body through onData() and onReply(), a file arrives whole, and each of these ways
 * ends in finish(), which clears the state before it calls a handler. Callbacks are bound to
 * m_pending, so the reset in abort() silences those of an older request.
 */
#include "platform/io/UrlLoader.h"

#include "platform/core/Callback.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"
#include "platform/io/PendingIo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace platform {

namespace {

double g_defaultTimeout = 30000;
bool g_legacyCodePage = false;

// One manager for the process, owned by the application object. No proxy: loopback stays loopback.
QNetworkAccessManager& manager()
{
    // The pointer turns null when the application object destroys the manager, so a later call
    // makes a new one instead of using a dead one.
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) {
        shared = new QNetworkAccessManager(QCoreApplication::instance());
        shared->setProxy(QNetworkProxy::NoProxy);
    }
    return *shared;
}

QByteArray encodeForm(const FormFields& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        // Both parts are escaped before joining, so "&" and "=" inside a value cannot split a
        // field: a = "1&2" and b = "x y" give "a=1%262&b=x%20y".
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

} // namespace

QString UrlLoader::schemeOf(const QString& address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(address);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

UrlLoader::~UrlLoader()
{
    abort();
}

void UrlLoader::get(const QString& address, BytesHandler done, ErrorHandler failed)
{
    start(address, std::nullopt, std::move(done), std::move(failed));
}

void UrlLoader::postForm(const QString& address, const FormFields& fields, BytesHandler done,
                         ErrorHandler failed)
{
    start(address, Post{encodeForm(fields), "application/x-www-form-urlencoded"}, std::move(done),
          std::move(failed));
}

void UrlLoader::postBytes(const QString& address, const QByteArray& body, const QString& contentType,
                          BytesHandler done, ErrorHandler failed)
{
    const QByteArray type =
        contentType.isEmpty() ? QByteArray("application/octet-stream") : contentType.toUtf8();
    start(address, Post{body, type}, std::move(done), std::move(failed));
}

void UrlLoader::start(const QString& address, std::optional<Post> post, BytesHandler done,
                      ErrorHandler failed)
{
    // This has to come first, because abort() clears the token, the handlers and the timer that
    // are set next. The token in turn must exist before armTimeOut(), whose callback is bound to
    // it.
    abort();
    m_status = 0;
    m_pending = std::make_shared<char>();
    PendingIo::track(m_pending, QStringLiteral("url load"), address);
    m_done = std::move(done);
    m_failed = std::move(failed);
    armTimeOut();

    const QString scheme = schemeOf(address);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        startNetwork(QNetworkRequest(QUrl(address)), post);
        return;
    }
    if (post) {
        // Addresses can carry account data, so none is traced.
        trace(QStringLiteral("url loader: only HTTP addresses take a POST"));
        failLater();
        return;
    }
    if (scheme == QLatin1String("file"))
        startFile(Paths::fromFileUrl(address));
    else if (scheme.isEmpty())
        startFile(Paths::resolveInside(Folders::installFolder(), address));
    else
        startFile(std::nullopt);
}

void UrlLoader::startFile(const std::optional<QString>& path)
{
    if (!path) {
        trace(QStringLiteral(
            "url loader: refused an address outside the install folder or of an unknown kind"));
        failLater();
        return;
    }
    // The size is checked before the read, so an oversized file is never loaded into memory. A
    // missing file reports size 0 and passes here, which leaves the outcome to the read.
    if (!withinLimit(QFileInfo(*path).size())) {
        failLater();
        return;
    }
    Files::readBytes(*path, forRequest<std::optional<QByteArray>>(
                                [this](std::optional<QByteArray> bytes) { finish(std::move(bytes)); }));
}

void UrlLoader::startNetwork(QNetworkRequest request, const std::optional<Post>& post)
{
    QNetworkReply* reply;
    if (post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, post->contentType);
        reply = manager().post(request, post->body);
    } else {
        reply = manager().get(request);
    }
    // Kept so that abort() can find the reply and stop it.
    m_reply = reply;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, forRequest([this, reply] { onData(reply); }));
    // Sent bytes count as progress as well; without this a long upload would run into the time-out
    // before its reply begins.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, forRequest([this] { armTimeOut(); }));
    QObject::connect(reply, &QNetworkReply::finished, reply, forRequest([this, reply] { onReply(reply); }));
}

void UrlLoader::failLater()
{
    // Bound to the token like any other callback, so an abort or a new start before the next turn
    // also cancels this failure.
    callSoon(forRequest([this] { finish(std::nullopt); }));
}

void UrlLoader::armTimeOut()
{
    m_timer.cancel();
    m_timer = callLater(m_timeout.value_or(g_defaultTimeout), forRequest([this] {
                            trace(QStringLiteral("url loader: time-out"));
                            finish(std::nullopt);
                        }));
}

bool UrlLoader::withinLimit(qint64 size) const
{
    // A size equal to the limit still passes: with the default, 67108864 bytes are taken and one
    // more is refused.
    if (size <= m_replyLimit)
        return true;
    trace(QStringLiteral("url loader: the reply is larger than the loader's limit"));
    return false;
}

bool UrlLoader::take(QNetworkReply* reply)
{
    // readAll() empties the reply's buffer, so each call appends only new bytes and the size of
    // m_body is the total so far.
    m_body += reply->readAll();
    return withinLimit(m_body.size());
}

void UrlLoader::onData(QNetworkReply* reply)
{
    if (!take(reply)) {
        // The handler called by finish() may throw, and this runs inside a Qt signal, hence the
        // guard. It may also destroy the loader, so no member may be touched afterwards.
        runGuarded([&] { finish(std::nullopt); });
        return;
    }
    armTimeOut();
}

void UrlLoader::onReply(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP answer the attribute is empty and converts to 0. The value is stored before
    // finish(), and abort() leaves it alone, so the handlers can read it.
    m_status = status;
    const bool ok = reply->error() == QNetworkReply::NoError && status < 400;
    std::optional<QByteArray> result;
    // Bytes may still wait in the reply, so they are taken and measured here too. The body is
    // moved out because abort(), called by finish(), clears m_body.
    if (ok && take(reply))
        result = std::move(m_body);
    runGuarded([&] { finish(std::move(result)); });
}

void UrlLoader::abort()
{
    m_timer.cancel();
    m_body.clear();
    m_pending.reset();
    m_done = nullptr;
    m_failed = nullptr;
    if (QNetworkReply* reply = m_reply.data()) {
        // The reply is forgotten and disconnected before its abort(), which emits finished()
        // itself and would otherwise lead back into this loader. deleteLater() is needed because
        // this may run inside one of the reply's own signals.
        m_reply.clear();
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void UrlLoader::finish(std::optional<QByteArray> result)
{
    // The handlers are moved out before abort() empties them, and abort() runs before either is
    // called. A handler can therefore start a new request on this loader or destroy it: from there
    // on only local variables are used.
    BytesHandler done = std::move(m_done);
    ErrorHandler failed = std::move(m_failed);
    abort();
    if (result) {
        if (done)
            done(*result);
    } else if (failed) {
        failed();
    }
}

void UrlLoader::setDefaultTimeout(double ms)
{
    g_defaultTimeout = ms;
}

double UrlLoader::defaultTimeout()
{
    return g_defaultTimeout;
}

void UrlLoader::setLegacyCodePage(bool legacy)
{
    g_legacyCodePage = legacy;
}

bool UrlLoader::legacyCodePage()
{
    return g_legacyCodePage;
}

QString UrlLoader::decodeText(const QByteArray& bytes)
{
    // Qt reaches GB18030 through ICU; a leading byte-order mark is dropped in either code page.
    QStringDecoder decoder =
        g_legacyCodePage ? QStringDecoder("GB18030") : QStringDecoder(QStringDecoder::Utf8);
    // The decoder is made anew for each call, so an incomplete character at the end of one reply
    // cannot affect the next.
    return decoder.decode(bytes);
}

UrlLoader::BytesHandler UrlLoader::asText(TextHandler done)
{
    return [done = std::move(done)](const QByteArray& bytes) {
        if (done)
            done(decodeText(bytes));
    };
}

} // namespace platform
