#pragma once

#include "platform/codec/ZipArchive.h"
#include "platform/core/Value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace pub {
struct Answer;
}
namespace pugi {
class xml_document;
}

namespace app {

class NetData;
class SyncBag;

// One note file in memory: a ZIP archive whose entries it builds from the note model and reads back
// into it, its version string, its share record and its sync helper.
class QxfFileData : public std::enable_shared_from_this<QxfFileData>
{
public:
    // Whether an open asks for the file password (an open by the user or at start).
    enum class IsLoad { No, Yes };

    static inline const QString FILE_PRIVATE = QStringLiteral(".qxf");
    static inline const QString FILE_SHARE = QStringLiteral(".qxs");
    static inline const QString NEW_NAME = QStringLiteral("新建日程");
    static inline const QString VERSION_DIS = QStringLiteral("--");
    static inline const QString FN_DATA = QStringLiteral("file.xml");
    static inline const QString FN_SORT = QStringLiteral("sort.xml");
    static inline const QString FN_VER = QStringLiteral("v.txt");
    static inline const QString FN_USER = QStringLiteral("user.txt");
    static inline const QString DAMAGED_TIP = QStringLiteral(" 文件已损坏,如有需要，请联系客服！");
    static inline const QString NO_HEAD_TIP = QStringLiteral(" 文件数据异常,如有需要，请联系客服！");

    // Numbers the default names of files made without a name; 1 at start.
    static quint32 createID();

    // A native path or a file URL gives path and name; empty or "null" gives the name
    // "新建日程" + createID + ".qxf".
    static std::shared_ptr<QxfFileData> create(const QString& file = {});
    ~QxfFileData();
    QxfFileData(const QxfFileData&) = delete;
    QxfFileData& operator=(const QxfFileData&) = delete;

    // The counter of a version string: the whole number before the first "--", 0 when there is none.
    static qint64 getVKey(const QString& version);

    // The file name with its extension; it also sets the kind.
    const QString& name() const { return _name; }
    void setName(const QString& name);
    // The native path; empty for a file made without one. A path or file URL also sets the name.
    const QString& path() const { return _path; }
    void setPath(const QString& path);
    // ".qxf" or ".qxs": the last four characters of the name.
    const QString& fileSort() const { return _fileSort; }
    // The name less its extension.
    QString fileName() const;
    bool isShareFile() const { return _fileSort == FILE_SHARE; }
    // The skin picture of the file's kind.
    QString iconName() const;

    // The archive in memory; none before one was set or built.
    platform::ZipArchive* zipFile() { return _zipFile ? &*_zipFile : nullptr; }
    void setZipFile(platform::ZipArchive zip);

    // The main data map of the archive, kept once read; null when there is none or it cannot be read.
    platform::Value mainXml();

    // The archive's "sort.xml"; none when it has none or it is no XML.
    std::shared_ptr<pugi::xml_document> sortXml() const;

    // The share record set or made here, else the one read from "user.txt" at first use, else none.
    std::shared_ptr<NetData> shareData();
    void setShareData(std::shared_ptr<NetData> data);
    // The share record's user numbers; none without a record.
    QStringList shareUser();
    bool includeUser(const QString& id);
    // The sync helper, made on first use.
    std::shared_ptr<SyncBag> cacheBag();

    // The file id of the head record; a head without one gets a new time-stamp id.
    QString fileid();

    // Writes the entries from the map and category list given, by default the note model's, each to
    // the front of the archive, and returns the archive. "sort.xml" is written only while the model
    // holds a category list.
    platform::ZipArchive& toZip(platform::Value fileXml = {},
                                std::shared_ptr<pugi::xml_document> sortXml = {});
    // toZip with a new empty map and the default categories.
    platform::ZipArchive& newZip();
    // Writes "v.txt" and "user.txt".
    void toShareZip();
    // toZip and the archive's bytes, which stay as savedZipBytes; none when the archive cannot be written.
    std::optional<QByteArray> toZipBytes();
    // The plain archive as built at the last save, which is what an upload sends.
    const std::optional<QByteArray>& savedZipBytes() const { return _savedZipBytes; }

    // The version string, read from "v.txt" when it is not known yet.
    QString getVersion();
    // The counter raised by one, with the date and time of now.
    void refreshVer();
    // The date part of the version string.
    QString getSynDate();
    // A shared file writes its current version again at the next save.
    void rebackVersion();

    // Reads the archive (a given one replaces the file's) into the note model and makes this the open
    // file. False for a damaged file (an alert says so) and while the password is being asked for.
    bool openZip(std::optional<platform::ZipArchive> zip = {}, IsLoad isLoad = IsLoad::No);
    // The alert of a damaged file.
    void showDamaged() const { alert(DAMAGED_TIP); }
    // True from an openZip that asked for the password until the right one was typed.
    bool asksPassword() const { return _asksPassword; }

    // Drops the sync helper (a new one is made on first use).
    void dispose();
    // The file stops being the open one without a dispose: a sync of it that was waiting ends.
    void abandonSync();

    QString version;
    // A version that the next save writes in place of the file's own, then clears.
    QString shareVersion;

private:
    QxfFileData() = default;

    // The password window's answer.
    void onPassword(const pub::Answer& answer);
    // Puts the category list and the map into the note model and makes this the open file.
    void applyData();
    // An entry at the front of the archive, replacing one of the same name.
    void writeEntry(const QString& name, const QByteArray& bytes);
    void alert(const QString& what) const;

    QString _name;
    QString _path;
    QString _fileSort = FILE_PRIVATE;
    std::optional<platform::ZipArchive> _zipFile;
    platform::Value _mainData;
    std::shared_ptr<NetData> _shareData;
    std::shared_ptr<SyncBag> _cacheBag;
    std::optional<QByteArray> _savedZipBytes;
    bool _asksPassword = false;
};

} // namespace app
