/*
 * Drives the app's own file and note model to produce a small set of sample files in one output
 * folder. Setup comes first: the folders, the clock and the trace sink are in place before
 * GlobalFile is fetched. From then on the current file is shared state: newFile switches it,
 * addNote changes and saves it, and a seed is copied or read out before the next newFile. One flag
 * gathers the results and decides the exit code.
 */
#include "app/data/DataEncrypt.h"
#include "app/data/GlobalFile.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "note_file_input.h"
#include "platform/codec/ZipArchive.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

using calendar::XmlObj;
using platform::Date;

// A new note of these fields through the note model, which saves the open file.
void addNote(const QString& title, const std::function<void(XmlObj&)>& fill)
{
    // The ADD status and the title are set first, so fill has the last word on the fields. The
    // model learns of the note only at changeData.
    auto note = std::make_shared<XmlObj>();
    note->status = XmlObj::ADD;
    note->title = title;
    fill(*note);
    calendar::DataManage::getInstance().changeData(note);
}

bool copy(const QString& from, const QString& to)
{
    // QFile::copy doesn't overwrite, so a seed left by an earlier run has to go first.
    QFile::remove(to);
    return QFile::copy(from, to);
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Writes the seeds of note_file_fuzz into the folder named by its argument: note files made by the
// app's own writer (an empty one, one with notes of each kind and categories, a locked one, a bare
// archive) and one of the older form whose main entry is XML.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: note_file_seeds FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    // Removed with its contents when main returns, so the files made in it have to be copied out
    // to the given folder.
    const QTemporaryDir work;
    platform::Folders::setDocumentsFolder(work.path());
    platform::Folders::setStorageFolder(work.filePath(QStringLiteral("storage")));
    platform::Clock::useVirtual();
    // A fixed moment, so that times taken from this clock don't depend on when the tool runs.
    platform::Clock::setWallTime(Date(2014, 2, 9, 10, 30).time());
    platform::setTraceSink([](const QString&) {});
    app::GlobalFile& global = app::GlobalFile::getInstance();
    const auto noteFile = [&](const QString& name) {
        return global.getPath(name + app::QxfFileData::FILE_PRIVATE).value_or(QString());
    };

    global.newFile(QStringLiteral("empty"));
    bool ok = copy(noteFile(QStringLiteral("empty")), out.filePath(QStringLiteral("empty.qxf")));

    global.newFile(QStringLiteral("notes"));
    auto sort = std::make_shared<pugi::xml_document>();
    // A node is only a handle into the document, which sort owns and which has to outlive it.
    pugi::xml_node list = sort->append_child("xml");
    for (const auto& [id, title] : {std::pair{"1", "工作"}, std::pair{"2", "旅行"}}) {
        pugi::xml_node item = list.append_child("item");
        item.append_attribute("id") = id;
        item.append_attribute("title") = title;
    }
    // The notes below refer to these items through sortID, 1 and 2.
    calendar::DataManage::getInstance().setSortXML(sort);
    addNote(QStringLiteral("会议"), [](XmlObj& n) {
        n.content = QStringLiteral("第一季度 & <总结>");
        n.startDate = Date(2014, 2, 9, 10, 0);
        n.endDate = Date(2014, 2, 9, 11, 0);
        n.remind = true;
        n.color = 0x417A6B;
        n.sortID = QStringLiteral("1");
    });
    addNote(QStringLiteral("每周"), [](XmlObj& n) {
        n.moreDate = QStringLiteral("*-*-*#2");
        n.endDate = Date(2014, 11, 31);
        n.sortID = QStringLiteral("2");
        n.backlog = true;
    });
    addNote(QStringLiteral("月底"), [](XmlObj& n) {
        n.moreDate = QStringLiteral("2014-*-28");
        n.endDate = Date(2014, 11, 28);
    });
    addNote(QStringLiteral("三天"), [](XmlObj& n) {
        n.startDate = Date(2014, 2, 12);
        n.endDate = Date(2014, 2, 14);
        n.lock = true;
        n.flag = QStringLiteral("1");
    });
    addNote(QStringLiteral("第十周"), [](XmlObj& n) {
        n.mode = XmlObj::WEEK_TAG;
        n.setOtherData(2014, 10);
    });
    // Once ok is false, the && chains skip the later copies and writes, while the remaining files
    // and notes are still made.
    ok = ok && copy(noteFile(QStringLiteral("notes")), out.filePath(QStringLiteral("notes.qxf")));
    const auto& bare = global.currentFile()->savedZipBytes();
    // The zip bytes as saved, without the fileInsert step that legacy.qxf goes through below.
    ok = ok && bare && write(out.filePath(QStringLiteral("bare.qxf")), *bare);
    const auto entries = noteFileInput::inputOf(*global.currentFile()->zipFile());
    ok = ok && entries && write(out.filePath(QStringLiteral("notes.entries")), *entries);

    global.newFile(QStringLiteral("locked"));
    addNote(QStringLiteral("秘密"), [](XmlObj& n) { n.startDate = Date(2014, 2, 10); });
    global.setPassWord(QStringLiteral("abc"));
    // The note was saved before the password was set, so the file is saved again before it is
    // copied.
    ok = ok && global.saveFile() &&
         copy(noteFile(QStringLiteral("locked")), out.filePath(QStringLiteral("locked.qxf")));

    platform::ZipArchive legacy;
    legacy.setEntry(app::QxfFileData::FN_DATA,
                    "<?xml version=\"1.0\"?>\n<data ver=\"2\" index=\"3\" fileid=\"old\">"
                    "<n id=\"1\" i=\"1\" t=\"one\" s=\"2014-3-9\" e=\"2014-3-9\"/>"
                    "<n id=\"3\" i=\"3\" t=\"three\" s=\"2014W5\"/></data>");
    legacy.setEntry(app::QxfFileData::FN_VER, "3--2014-03-09 10:30:00");
    const auto legacyEntries = noteFileInput::inputOf(legacy);
    // This archive has no FN_SORT or FN_USER entry. inputOf writes them as empty, giving tag,
    // data, separator, separator, version, separator, so the order still matches entryNames().
    ok = ok && legacyEntries && write(out.filePath(QStringLiteral("legacy.entries")), *legacyEntries);
    const auto legacyBytes = legacy.toBytes();
    ok = ok && legacyBytes &&
         write(out.filePath(QStringLiteral("legacy.qxf")), app::DataEncrypt().fileInsert(*legacyBytes));

    if (!ok) {
        std::fprintf(stderr, "note_file_seeds: a seed could not be written\n");
        return 1;
    }
    return 0;
}
