/*
 * Plays the app's file server in memory: requests arrive through handlers put on a FakeServer, and
 * the test's own calls read and change the same State. The constructor installs the fixed
 * addresses, while the folder of an id is added by route() when an upload or put() first brings a
 * copy. Handlers pass through State::enter(), which takes the lock and is also where hang() holds
 * them back. They share ownership of State instead of pointing to the FileServer, so a request
 * still running when it is destroyed keeps valid data.
 */
#include "support/fake_server/FileServer.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <sstream>

// Compared as a whole list with the keys of an upload, so a missing, extra, repeated or reordered
// key gives 400.
const QStringList FileServer::UPLOAD_KEYS = {
    QStringLiteral("version"), QStringLiteral("fileSort"), QStringLiteral("act"),
    QStringLiteral("admin"),   QStringLiteral("fileName"), QStringLiteral("id"),
    QStringLiteral("intr"),    QStringLiteral("join"),     QStringLiteral("msg"),
    QStringLiteral("pw"),      QStringLiteral("state"),    QStringLiteral("top"),
};

// Shared with the handlers, which run on the server's threads and may outlive the FileServer.
struct FileServer::State
{
    std::mutex mutex;
    std::condition_variable released;
    // No value means nothing is held back, which differs from an empty ending, as that one matches
    // any path.
    std::optional<QString> hungPathEnd;
    // Set by the destructor and not cleared again: later requests then pass enter() whatever
    // hungPathEnd holds.
    bool gone = false;
    std::map<QString, Copy> copies;
    std::vector<Upload> uploads;

    // Blocks while requests to the path are hung; returns with the lock held.
    std::unique_lock<std::mutex> enter(const FakeRequest& request)
    {
        std::unique_lock lock(mutex);
        // The condition is tested before the first sleep, so a request that does not match goes
        // straight on. While one sleeps the mutex is free, so other requests and the test's own
        // calls still get through.
        released.wait(lock, [&] { return gone || !hungPathEnd || !request.path.endsWith(*hungPathEnd); });
        return lock;
    }
};

namespace {

FakeReply text(const QByteArray& body, int status = 200)
{
    return FakeReply{status, body};
}

FakeReply badRequest()
{
    return text("bad request", 400);
}

QStringList keysOf(const platform::FormFields& fields)
{
    QStringList keys;
    for (const auto& field : fields)
        keys.append(field.first);
    return keys;
}

// The entries come out in the order of the ids as text, as the map sorts them: "10" stands before
// "9". A user without copies gets an empty list element, not an error. The caller must hold the
// state's lock, since the map is read in place.
QString fileListXml(const std::map<QString, FileServer::Copy>& copies, const QString& user)
{
    pugi::xml_document doc;
    pugi::xml_node list = doc.append_child("list");
    for (const auto& [id, copy] : copies) {
        if (copy.admin != user)
            continue;
        pugi::xml_node entry = list.append_child("file");
        entry.append_attribute("id").set_value(id.toUtf8().constData());
        entry.append_attribute("fn").set_value(copy.fileName.toUtf8().constData());
        entry.append_attribute("type").set_value(copy.type.toUtf8().constData());
        entry.append_attribute("admin").set_value(copy.admin.toUtf8().constData());
        entry.append_attribute("len").set_value(QString::number(copy.archive.size()).toUtf8().constData());
        entry.append_attribute("cd").set_value("2014-3-7");
        entry.append_attribute("ed").set_value("2014-3-9");
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

} // namespace

FileServer::FileServer(FakeServer& server, QString base)
    : m_server(server)
    , m_base(std::move(base))
    , m_state(std::make_shared<State>())
{
    const auto state = m_state;
    // The server is captured by reference because this handler calls route() while serving a
    // request.
    m_server.on(QStringLiteral("POST"), m_base + QStringLiteral("asp/addByteFile.asp"),
                [&server = m_server, base = m_base, state](const FakeRequest& request) {
                    QString id;
                    {
                        // The lock ends with this block, before route() calls into the server, so
                        // the state's mutex is not held while handlers are registered. put() keeps
                        // to the same order.
                        const auto lock = state->enter(request);
                        // Checked before anything is stored: a refused upload leaves neither a
                        // copy nor an entry in uploads.
                        if (keysOf(request.query) != UPLOAD_KEYS || request.body.isEmpty())
                            return badRequest();
                        state->uploads.push_back({request.query, request.body});
                        id = request.queryValue(QStringLiteral("id"));
                        // A known id is overwritten and a new one created; the five fields are all
                        // set below, so nothing of an earlier copy shows through.
                        Copy& copy = state->copies[id];
                        copy.version = request.queryValue(QStringLiteral("version"));
                        copy.archive = request.body;
                        copy.fileName = request.queryValue(QStringLiteral("fileName"));
                        // Turns ".qxf" into "qxf". Dots inside the text go as well, not just the
                        // leading one.
                        copy.type = request.queryValue(QStringLiteral("fileSort")).remove(QLatin1Char('.'));
                        copy.admin = request.queryValue(QStringLiteral("admin"));
                    }
                    route(server, base, state, id);
                    return text("ok");
                });
    m_server.on(QStringLiteral("POST"), m_base + QStringLiteral("asp/del.asp"), [state](const FakeRequest& request) {
        const auto lock = state->enter(request);
        const QString id = request.formValue(QStringLiteral("id"));
        if (keysOf(request.form) != QStringList{"act", "id", "fileSort"}
            || request.formValue(QStringLiteral("act")) != QLatin1String("del") || id.isEmpty())
            return badRequest();
        // Deleting an unknown id changes nothing and still answers "ok". The folder's handlers
        // stay installed and give 404 from here on.
        state->copies.erase(id);
        return text("ok");
    });
    m_server.on(QStringLiteral("GET"), m_base + QStringLiteral("asp/userfile.asp"), [state](const FakeRequest& request) {
        const auto lock = state->enter(request);
        if (keysOf(request.query) != QStringList{"user"})
            return badRequest();
        FakeReply reply = text(fileListXml(state->copies, request.queryValue(QStringLiteral("user"))).toUtf8());
        reply.contentType = "text/xml; charset=utf-8";
        return reply;
    });
    // With the default base the path is "/qxfile//xml/netTest.txt". The lock is taken just so that
    // hang() can hold this request too.
    m_server.on(QStringLiteral("GET"), m_base + QStringLiteral("/xml/netTest.txt"), [state](const FakeRequest& request) {
        const auto lock = state->enter(request);
        return text("ok");
    });
}

// The flag is set under the mutex so that a handler between testing its condition and falling
// asleep cannot miss the wake-up.
FileServer::~FileServer()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->gone = true;
    }
    m_state->released.notify_all();
}

QString FileServer::fileURL() const
{
    // Drops the leading slash, as url() is given paths without one: "/qxfile/" becomes "qxfile/".
    return m_server.url(m_base.mid(1));
}

// Seeds a copy without recording an upload. It is stored before its addresses exist, so a first
// request to them already finds it.
void FileServer::put(const QString& id, Copy copy)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->copies[id] = std::move(copy);
    }
    route(m_server, m_base, m_state, id);
}

std::optional<FileServer::Copy> FileServer::copy(const QString& id) const
{
    std::lock_guard lock(m_state->mutex);
    const auto found = m_state->copies.find(id);
    if (found == m_state->copies.end())
        return std::nullopt;
    // Returned by value, so the caller can read it after the lock is gone while handlers go on
    // changing the map.
    return found->second;
}

std::vector<FileServer::Upload> FileServer::uploads() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->uploads;
}

// One ending is kept at a time; a second call replaces the first. Requests already past enter()
// are not affected.
void FileServer::hang(const QString& pathEnd)
{
    std::lock_guard lock(m_state->mutex);
    m_state->hungPathEnd = pathEnd;
}

void FileServer::release()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->hungPathEnd.reset();
    }
    // Several requests may be waiting, so all are woken; they then go on one after another as they
    // get the mutex.
    m_state->released.notify_all();
}

// Static, with what it needs passed in, because the upload handler calls it without a FileServer
// at hand. For the base "/qxfile/" and the id "7" the folder is "/qxfile/xml/file7/".
void FileServer::route(FakeServer& server, const QString& base, const std::shared_ptr<State>& state,
                       const QString& id)
{
    const QString folder = base + QStringLiteral("xml/file") + id + QLatin1Char('/');
    // The server's own copy of each reply is read at request time: a later upload or delete shows.
    server.on(QStringLiteral("GET"), folder + QStringLiteral("v.txt"), [state, id](const FakeRequest& request) {
        const auto lock = state->enter(request);
        const auto found = state->copies.find(id);
        return found == state->copies.end() ? text("not found", 404) : text(found->second.version.toUtf8());
    });
    server.on(QStringLiteral("GET"), folder + QStringLiteral("file.xml"), [state, id](const FakeRequest& request) {
        const auto lock = state->enter(request);
        const auto found = state->copies.find(id);
        if (found == state->copies.end())
            return text("not found", 404);
        // Reached by a copy from put() with an empty archive, since an upload with an empty body
        // is refused.
        if (found->second.archive.isEmpty())
            return text("<xml/>");
        return FakeReply{200, found->second.archive, "application/zip"};
    });
}
