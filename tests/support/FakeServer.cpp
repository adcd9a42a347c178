/*
 * Runs an HTTP server on a background thread and answers from handlers that a test registers. Each
 * request is parsed into a FakeRequest, logged, matched by method and decoded path, then answered
 * with the handler's reply, a fault or a stream. One mutex guards the handlers, log, streams,
 * fault and delay, because the test changes them while server threads read them. It is released
 * before the delay and the handler run, so a slow reply does not block the test's calls.
 */
#include "support/FakeServer.h"

#include <QUrl>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

// "a=1&b=%E4%B8%AD" as name/value pairs, undecoded.
QList<std::pair<QByteArray, QByteArray>> splitFields(const QByteArray& text)
{
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value. Only the
    // first "=" divides: "a=b=c" gives the name "a" and the value "b=c", and "a" alone gets an
    // empty value.
    QList<std::pair<QByteArray, QByteArray>> fields;
    for (const QByteArray& pair : text.split('&')) {
        // Splitting an empty text still yields one empty piece; skipping it makes an empty query
        // give no fields.
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            fields.append({pair, QByteArray()});
        else
            fields.append({pair.left(equals), pair.mid(equals + 1)});
    }
    return fields;
}

platform::FormFields parseFields(const QByteArray& text)
{
    platform::FormFields fields;
    for (const auto& [name, value] : splitFields(text))
        fields.append({FakeRequest::decode(name), FakeRequest::decode(value)});
    return fields;
}

QByteArray queryOf(const QByteArray& target)
{
    const qsizetype question = target.indexOf('?');
    return question < 0 ? QByteArray() : target.mid(question + 1);
}

QString firstValue(const platform::FormFields& fields, const QString& name)
{
    for (const auto& [key, value] : fields) {
        if (key == name)
            return value;
    }
    return QString();
}

} // namespace

QString FakeRequest::queryValue(const QString& name) const
{
    return firstValue(query, name);
}

QString FakeRequest::formValue(const QString& name) const
{
    return firstValue(form, name);
}

QByteArray FakeRequest::rawQueryValue(const QString& name) const
{
    // Names are compared decoded, while the value is returned with its escapes.
    for (const auto& [key, value] : splitFields(queryOf(target))) {
        if (decode(key) == name)
            return value;
    }
    return QByteArray();
}

QString FakeRequest::decode(QByteArray part)
{
    // The plus signs must go before the percent escapes are decoded, or an escaped plus would
    // become a space too: "a+b%2Bc" gives "a b+c".
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

FakeServer::FakeServer()
{
    // One request per connection and short idle waits, so that stopping never waits on a client's
    // kept-alive connection.
    m_server.set_keep_alive_max_count(1);
    m_server.set_keep_alive_timeout(1);
    m_server.set_read_timeout(2, 0);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    m_server.Get(".*", handler);
    m_server.Post(".*", handler);
    m_server.Put(".*", handler);
    m_server.Delete(".*", handler);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts, since destroying a thread that is still joinable would end
    // the process.
    if (m_port <= 0)
        throw std::runtime_error("fake server: cannot bind a loopback port");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() only works on a running server; the socket already accepts into its backlog meanwhile.
    while (!m_server.is_running())
        std::this_thread::yield();
}

FakeServer::~FakeServer()
{
    stop();
}

void FakeServer::stop()
{
    // Both refuse() and the destructor come here; the second call finds the thread already joined
    // and does nothing.
    if (!m_thread.joinable())
        return;
    {
        // The flag is set and the open streams are cut under one lock, so a stream is either in
        // the list by now or meets the flag in serve(). The lock is released before join(),
        // because request threads still need it to finish.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const std::weak_ptr<FakeStream>& stream : m_streams) {
            if (const auto open = stream.lock())
                open->cut();
        }
    }
    m_server.stop();
    m_thread.join();
}

QString FakeServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

QString FakeServer::url(const QString& path) const
{
    return baseUrl() + path;
}

void FakeServer::on(const QString& method, const QString& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    // The method is stored in upper case, to match the form in which requests name it; the path
    // must match exactly, case included.
    m_handlers[{method.toUpper(), path}] = std::move(handler);
}

void FakeServer::setFault(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_fault = fault;
}

void FakeServer::setDelay(int ms)
{
    std::lock_guard lock(m_mutex);
    m_delayMs = ms;
}

void FakeServer::refuse()
{
    stop();
}

std::vector<FakeRequest> FakeServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

void FakeServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

void FakeServer::serve(const httplib::Request& request, httplib::Response& response)
{
    FakeRequest seen;
    seen.method = QString::fromStdString(request.method);
    seen.path = QString::fromStdString(request.path);
    seen.target = QByteArray::fromStdString(request.target);
    seen.query = parseFields(queryOf(seen.target));
    seen.body = QByteArray::fromStdString(request.body);
    seen.contentType = QString::fromStdString(request.get_header_value("Content-Type"));
    // A prefix test, so that a charset parameter after the type is accepted.
    if (seen.contentType.startsWith(QLatin1String("application/x-www-form-urlencoded")))
        seen.form = parseFields(seen.body);

    Handler handler;
    Fault fault;
    int delayMs;
    {
        std::lock_guard lock(m_mutex);
        // Logged before the delay and the reply, so a test can see a request that is still waiting
        // for its answer.
        m_log.push_back(seen);
        const auto found = m_handlers.find({seen.method, seen.path});
        // Copied out under the lock, so that replacing the handler through on() cannot destroy it
        // while it runs here.
        if (found != m_handlers.end())
            handler = found->second;
        fault = m_fault;
        delayMs = m_delayMs;
    }
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));

    // The handler runs even when a fault is set, so its side effects happen although its reply may
    // be thrown away.
    FakeReply reply = handler ? handler(seen) : FakeReply{404, "not found"};
    if (fault == Fault::ServerError)
        reply = FakeReply{500, "fault"};
    response.status = reply.status;
    // Under TruncatedBody a stream is ignored and the plain body is cut short instead.
    if (reply.stream && fault == Fault::None) {
        {
            std::lock_guard lock(m_mutex);
            // If stop() has already cut the listed streams, this late one is cut here; otherwise
            // its thread could wait in take() and hold up the join.
            m_streams.push_back(reply.stream);
            if (m_stopping)
                reply.stream->cut();
        }
        response.set_chunked_content_provider(
            reply.contentType.toStdString(), [stream = reply.stream](std::size_t, httplib::DataSink& sink) {
                // Blocks this request's thread until the test writes, ends or cuts the stream.
                // Returning false drops the connection, whereas done() sends the closing chunk of
                // a complete body.
                const std::optional<QByteArray> piece = stream->take();
                if (!piece)
                    return false;
                if (piece->isEmpty()) {
                    sink.done();
                    return true;
                }
                return sink.write(piece->constData(), std::size_t(piece->size()));
            });
        return;
    }
    if (fault != Fault::TruncatedBody) {
        response.set_content(reply.body.toStdString(), reply.contentType.toStdString());
        return;
    }
    // Promise twice the body (at least 64 bytes), send half of it, then fail the stream.
    const std::string body = reply.body.toStdString();
    // A 10-byte body promises 64 bytes and sends 5; a 100-byte body promises 200 and sends 50. The
    // minimum keeps the promise above what is sent even for an empty body.
    const std::size_t promised = std::max<std::size_t>(body.size() * 2, 64);
    response.set_content_provider(promised, reply.contentType.toStdString(),
                                  [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                  });
}
