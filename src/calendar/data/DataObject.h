#pragma once

#include "platform/core/Date.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace calendar {

class XmlObj;

// The day index of the open file: notes by the day they start (week and month notes by year, tag and
// number), the patterned notes, and the pool of every note id.
class DataObject
{
public:
    using NoteList = QList<std::shared_ptr<XmlObj>>;
    // Lists are shared: a day's list handed out is the one the index holds.
    using NoteListPtr = std::shared_ptr<NoteList>;
    enum class Change { Add, Replace };

    void clear();
    // Files a wrapper; with Replace an entry of the same id under its key gives way to it.
    void add(const std::shared_ptr<XmlObj>& xmlObj, Change change = Change::Add);
    // Removes the entry of the wrapper's id from wherever that id was filed.
    void del(const XmlObj& xmlObj);
    // The index's own list under the date's day key, or under year + getMode + otherData; a new
    // empty list, which the index does not hold, when there is none.
    NoteListPtr getList(const platform::Date& date, const QString& getMode = {}, qint64 otherData = 0);
    static QString dateID(const platform::Date& date);

    const QHash<QString, NoteListPtr>& data() const { return _data; }
    const NoteList& moreList() const { return _moreList; }
    QStringList& idPool() { return _idPool; }
    const QStringList& idPool() const { return _idPool; }

private:
    // The key a wrapper files under; empty for a patterned note, none for a note without start.
    static std::optional<QString> keyOf(const XmlObj& xmlObj);
    void removeFiled(const QString& id);

    QHash<QString, NoteListPtr> _data;
    NoteList _moreList;
    QStringList _idPool;
    // Where each id was filed (the empty key is the patterned list), so that a note whose dates
    // changed since is still found on its old day.
    QHash<QString, QString> _filedUnder;
};

} // namespace calendar
