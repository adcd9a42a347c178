#pragma once

#include "calendar/data/XmlObj.h"
#include "platform/core/Date.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace calendar {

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
    // True when the wrapper's id was filed with the same start, end and week or month number, to the
    // minute; a note filed without dates never matches.
    bool sameDates(const XmlObj& xmlObj) const;
    // The index's own list under the date's day key, or under year + getMode + otherData; a new
    // empty list, which the index does not hold, when there is none.
    NoteListPtr getList(const platform::Date& date, const QString& getMode = {}, qint64 otherData = 0);
    static QString dateID(const platform::Date& date);

    const QHash<QString, NoteListPtr>& data() const { return _data; }
    const NoteList& moreList() const { return _moreList; }
    QStringList& idPool() { return _idPool; }
    const QStringList& idPool() const { return _idPool; }

private:
    // Where an id was filed (the empty key is the patterned list) and with which dates: the wrapper
    // and its record may both have been rewritten since.
    struct Filed
    {
        QString key;
        XmlObj::OptDate startDate;
        XmlObj::OptDate endDate;
        qint64 otherData;
    };

    // The key a wrapper files under; empty for a patterned note, none for a note without start.
    static std::optional<QString> keyOf(const XmlObj& xmlObj);
    void removeFiled(const QString& id);

    QHash<QString, NoteListPtr> _data;
    NoteList _moreList;
    QStringList _idPool;
    QHash<QString, Filed> _filed;
};

} // namespace calendar
