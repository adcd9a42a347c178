#pragma once

#include "platform/io/UrlLoader.h"
#include "support/FakeStream.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// One request as the server saw it.
struct FakeRequest
{
    QString method;
    // Decoded.
    QString path;
    // The path and query as they went over the wire, undecoded: what a test of the encoding reads.
    QByteArray target;
    // Decoded.
    platform::FormFields query;
    // Decoded from an application/x-www-form-urlencoded body.
    platform::FormFields form;
    // As received, before any decoding.
    QByteArray body;
    QString contentType;

    // The first value of that name, or the empty text.
    QString queryValue(const QString& name) const;
    QString formValue(const QString& name) const;
    // The first query value of that name as it stands in the target, not yet decoded.
    QByteArray rawQueryValue(const QString& name) const;

    // A part of a query or form as the servers decode it: '+' as a space, escapes as UTF-8.
    static QString decode(QByteArray part);
};

struct FakeReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    // When set, the body comes from this stream as the test writes it, and `body` is not sent.
    std::shared_ptr<FakeStream> stream = nullptr;
};

// An HTTP server on a free loopback port, run on a thread of its own from construction to destruction.
// Tests register replies by method and path; anything else gets 404. Every request is logged, also
// those answered by a fault. Handlers run on the server's threads, so they should only build replies.
class FakeServer
{
public:
    using Handler = std::function<FakeReply(const FakeRequest&)>;

    enum class Fault {
        None,
        // Every request gets status 500.
        ServerError,
        // Content-Length promises more than is sent, then the connection closes.
        TruncatedBody,
    };

    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // "http://127.0.0.1:PORT/"
    QString baseUrl() const;
    // baseUrl() + path, path without a leading "/".
    QString url(const QString& path) const;

    // path with its leading "/"; a second handler for the same method and path replaces the first.
    void on(const QString& method, const QString& path, Handler handler);

    void setFault(Fault fault);
    // Every reply waits this long on the server's side; keep it short.
    void setDelay(int ms);
    // Stops listening for good: baseUrl() then points at a closed port, and connections are refused.
    void refuse();

    std::vector<FakeRequest> requests() const;
    void clearRequests();

private:
    void serve(const httplib::Request& request, httplib::Response& response);
    void stop();

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    std::map<std::pair<QString, QString>, Handler> m_handlers;
    std::vector<FakeRequest> m_log;
    // Cut when the server stops, so that no handler thread waits on a test that has ended.
    std::vector<std::weak_ptr<FakeStream>> m_streams;
    bool m_stopping = false;
    Fault m_fault = Fault::None;
    int m_delayMs = 0;
};
