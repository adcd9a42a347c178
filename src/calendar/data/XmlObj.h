#pragma once

#include "platform/core/Date.h"
#include "platform/core/Value.h"

#include <QString>
#include <optional>
#include <variant>

namespace calendar {

// The wrapper of one note record: typed fields read from the record, written back into the same
// record object. Keys the wrapper does not know stay in the record untouched.
class XmlObj
{
public:
    using OptDate = std::optional<platform::Date>;

    static inline const QString ADD = QStringLiteral("add");
    static inline const QString EDIT = QStringLiteral("edit");
    static inline const QString DEL = QStringLiteral("del");
    static inline const QString READ = QStringLiteral("read");
    static inline const QString WEEK_TAG = QStringLiteral("W");
    static inline const QString MONTH_TAG = QStringLiteral("M");
    static inline const QString listName = QStringLiteral("i");
    static constexpr int ver = 2;
    // The id counter: the highest note id given out or found in the open file.
    static quint32 index();
    static void setIndex(quint32 value);

    // Whether a read turns the start and end keys into dates: the occurrences of a repeat pattern
    // get dates of their own, and a conversion costs more than the rest of the read.
    enum class Dates { Read, Skip };

    // The stored text of a record's key; the empty text when it is absent or null.
    static QString textOf(const platform::Value& record, const QString& key);

    // With a record it reads it.
    explicit XmlObj(const platform::Value& record = {}, Dates dates = Dates::Read);

    // Reads a record into the fields and holds on to it; with Dates::Skip the start and end texts are
    // not read as dates.
    void setXmlList(const platform::Value& record, Dates dates = Dates::Read);
    // Writes the fields into the record read (a new object when none was) and returns it.
    platform::Value xmlList();
    // The record read, or, without one, what xmlList writes.
    platform::Value listData();

    // "Y-M-D" with the month from 1, "-h-m" unless 00:00; the empty text for no date or an invalid one.
    static QString toDateString(const OptDate& date);
    // No date for an empty text; a field that is not a number gives an invalid date.
    static OptDate toDate(const QString& text);
    // A map holding only its head record; the file id is a time stamp when none is given.
    static platform::Value createXML(const QString& fileID = {});
    // The next free note id: raises the counter past every id the open map already holds.
    static quint32 getIndex();

    // For a week or month note: the number, and the start date in that year.
    void setOtherData(int year, int number);
    // Neither tagged nor patterned.
    bool pureDate() const;
    bool tagged() const { return !mode.isEmpty(); }
    // Year + tag + number for a tagged note; the empty text otherwise.
    QString tagKey() const;
    // The creation date, or the end date when the record had none.
    OptDate createDate() const;
    void setCreateDate(const OptDate& date) { _createDate = date; }
    bool allDay() const;
    // The title, else the content, else the dates ("M-D到M-D" for an all-day note, "h:m到h:m" for a
    // timed one, the start day "M-D" alone without an end); empty texts count as missing.
    QString heading() const;
    // The heading cut to one line of at most 50 characters.
    QString digest() const;

    QString id;
    QString title;
    QString content;
    QString uid;
    QString status;
    QString sortID;
    QString classID;
    QString flag;
    QString author;
    // The repeat pattern, kept whole and written back unchanged.
    QString moreDate;
    // The tag of a week or month note, else empty.
    QString mode;
    quint32 color = 0;
    bool remind = false;
    bool share = false;
    bool read = false;
    bool lock = false;
    bool backlog = false;
    qint64 otherData = -1;
    quint32 heart = 1;
    quint32 useindex = 0;
    // True on a repeat occurrence.
    bool isDouble = false;
    OptDate startDate;
    OptDate endDate;

private:
    // The year written into a tagged start key: the start's year, less the years a month number of 12
    // or more carried it on by, so that the key reads back unchanged.
    int tagYear() const;

    platform::Value _record;
    // The stored text until a date is set: it is rarely read, and reading it costs a conversion.
    std::variant<QString, OptDate> _createDate;
};

} // namespace calendar
