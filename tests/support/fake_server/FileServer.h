#pragma once

#include "support/FakeServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The file server's endpoints on a FakeServer, at the paths the app's sync, upload, delete and server
// file list use under the file-server base:
//   GET  xml/file<id>/v.txt        the copy's version text; 404 without a copy
//   GET  xml/file<id>/file.xml     the copy's plain ZIP; "<xml/>" for a copy that holds no data
//   POST asp/addByteFile.asp?...   the body becomes the copy, the query's version its "v.txt";
//                                  400 unless the query has exactly the upload keys, in their order
//   POST asp/del.asp               form act=del, id, fileSort; 400 for anything else
//   GET  asp/userfile.asp?user=    the copies whose admin is that user, one element each
//   GET  /xml/netTest.txt          (after the base's own "/", so two slashes) any text
// Copies live here by id. An upload is kept as received, so a test can read it back.
class FileServer
{
public:
    struct Copy
    {
        // The text of "v.txt", served as it stands.
        QString version;
        // The plain ZIP; empty when the server holds no data for the id.
        QByteArray archive;
        // With its extension.
        QString fileName;
        // Without its dot.
        QString type = QStringLiteral("qxf");
        QString admin;
    };

    struct Upload
    {
        // In the order received.
        platform::FormFields query;
        QByteArray body;
    };

    // The query keys of an upload, in the order the server expects them.
    static const QStringList UPLOAD_KEYS;

    // base: the path of the file-server base on the server, with its slashes ("/qxfile/").
    explicit FileServer(FakeServer& server, QString base = QStringLiteral("/qxfile/"));
    // Lets hung requests go.
    ~FileServer();
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    // The address the app is to use as its file-server base.
    QString fileURL() const;

    void put(const QString& id, Copy copy);
    std::optional<Copy> copy(const QString& id) const;
    std::vector<Upload> uploads() const;

    // Requests to these endpoints whose path ends with pathEnd (every one for the empty text) wait
    // unanswered from now until release() or the end of the file server, so that a client's time-out
    // or a step of the test comes first.
    void hang(const QString& pathEnd = {});
    void release();

private:
    struct State;

    // The two addresses of the copy's folder; the handlers read the copy at request time.
    static void route(FakeServer& server, const QString& base, const std::shared_ptr<State>& state,
                      const QString& id);

    FakeServer& m_server;
    QString m_base;
    std::shared_ptr<State> m_state;
};
