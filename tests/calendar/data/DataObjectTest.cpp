/*
 * Checks how notes are filed for lookup by date, and how the head of a note file is read and
 * written. A note goes under a day key, under a year-and-week key, or into a separate list if its
 * date is a pattern. Replacing or deleting finds the earlier entry by note id, since the dates on
 * the wrapper may have changed since it was filed. The head tests cover values stored as text and
 * the fixed set of keys written back.
 */
#include "calendar/data/DataObject.h"
#include "calendar/data/HeadVo.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace calendar;
using platform::Date;
using platform::Value;

namespace {

// Builds a note from a minimal record. The start text alone decides how it is filed: a date, a
// week such as "2014W5", a pattern with asterisks, or empty for no date.
std::shared_ptr<XmlObj> note(const QString& id, const QString& start)
{
    Value r = Value::object();
    r.set(QStringLiteral("id"), id);
    r.set(QStringLiteral("i"), 1);
    r.set(QStringLiteral("s"), start);
    return std::make_shared<XmlObj>(r);
}

TEST(DataObject, DayKeysCountMonthsFromZero)
{
    struct Case { Date date; const char* key; };
    // Keys use the zero-based month while stored texts count from one, so "2014-3-9" is filed
    // under "2014-2-9". The time of day plays no part: 23:00 on 31 December keeps its own day.
    const std::vector<Case> cases = {
        {Date(2014, 2, 9), "2014-2-9"},
        {Date(2014, 11, 31, 23, 0), "2014-11-31"},
        {Date(2014, 0, 1), "2014-0-1"},
        {Date(2016, 1, 29), "2016-1-29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataObject::dateID(c.date), QString::fromUtf8(c.key));
}

TEST(DataObject, NotesAreFiledByStartTagOrPattern)
{
    DataObject index;
    index.add(note(QStringLiteral("1"), QStringLiteral("2014-3-9-10-0")));
    index.add(note(QStringLiteral("2"), QStringLiteral("2014W5")));
    index.add(note(QStringLiteral("3"), QStringLiteral("*-*-15")));
    // A note without a start is filed nowhere: below there are two keys, the day and the week, and
    // one patterned note.
    index.add(note(QStringLiteral("4"), QString()));

    EXPECT_EQ(index.getList(Date(2014, 2, 9))->size(), 1);
    // Only the year of the date matters when a tag is given: any day of 2014 with "W" and 5 leads
    // to the key "2014W5".
    EXPECT_EQ(index.getList(Date(2014, 6, 1), QStringLiteral("W"), 5)->size(), 1);
    EXPECT_TRUE(index.data().contains(QStringLiteral("2014W5")));
    ASSERT_EQ(index.moreList().size(), 1);
    EXPECT_EQ(index.moreList().at(0)->id, QStringLiteral("3"));
    // The 15th matches the pattern "*-*-15", but getList does not expand patterns. Callers that
    // want such notes on a day have to go through moreList as well.
    EXPECT_TRUE(index.getList(Date(2014, 5, 15))->isEmpty());
    EXPECT_EQ(index.data().size(), 2);

    // A day's list is the index's own; the empty list of a day without notes is not the index's to grow.
    index.getList(Date(2014, 2, 9))->append(note(QStringLiteral("8"), QStringLiteral("2014-3-9")));
    EXPECT_EQ(index.getList(Date(2014, 2, 9))->size(), 2);
    index.getList(Date(2020, 0, 1))->append(note(QStringLiteral("9"), QStringLiteral("2020-1-1")));
    EXPECT_TRUE(index.getList(Date(2020, 0, 1))->isEmpty());
}

TEST(DataObject, SameDayNotesListNewestFirstAndAChangeKeepsItsPlace)
{
    DataObject index;
    index.add(note(QStringLiteral("1"), QStringLiteral("2014-3-9")));
    index.add(note(QStringLiteral("2"), QStringLiteral("2014-3-9")));
    // Fetches the list anew on each call, so the order is read as it stands after the latest
    // change.
    auto ids = [&] {
        QStringList out;
        for (const auto& n : *index.getList(Date(2014, 2, 9)))
            out << n->id;
        return out;
    };
    EXPECT_EQ(ids(), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    // A separate wrapper with the same id. Replace swaps it in at the old position, index 1,
    // instead of moving it to the front as a plain add would.
    auto changed = note(QStringLiteral("1"), QStringLiteral("2014-3-9"));
    changed->title = QStringLiteral("new");
    index.add(changed, DataObject::Change::Replace);
    EXPECT_EQ(ids(), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(index.getList(Date(2014, 2, 9))->at(1), changed);
}

// A note is filed under one key only: moving its dates, in whatever order the wrapper and the
// record were changed, leaves nothing on the old day.
TEST(DataObject, AMovedNoteLeavesNoCopyOnItsOldDay)
{
    DataObject index;
    auto n = note(QStringLiteral("1"), QStringLiteral("2014-3-9"));
    index.add(n);
    // The date changes before the index hears of it, so the old key can no longer be worked out
    // from the note itself.
    n->startDate = Date(2014, 2, 12);
    index.add(n, DataObject::Change::Replace);
    EXPECT_TRUE(index.getList(Date(2014, 2, 9))->isEmpty());
    EXPECT_EQ(index.getList(Date(2014, 2, 12))->size(), 1);

    // Deleting through a wrapper that reads the new dates still finds it.
    n->startDate = Date(2014, 2, 20);
    index.del(*n);
    EXPECT_TRUE(index.getList(Date(2014, 2, 12))->isEmpty());

    // A dated note that becomes patterned leaves its day.
    auto p = note(QStringLiteral("2"), QStringLiteral("2014-3-9"));
    index.add(p);
    // The start date still says 9 March, but a pattern takes precedence over it when the note is
    // filed.
    p->moreDate = QStringLiteral("*-*-9");
    index.add(p, DataObject::Change::Replace);
    EXPECT_TRUE(index.getList(Date(2014, 2, 9))->isEmpty());
    EXPECT_EQ(index.moreList().size(), 1);

    // Deleting an id that was never filed changes nothing.
    index.del(*note(QStringLiteral("77"), QStringLiteral("2014-3-9")));
    EXPECT_EQ(index.moreList().size(), 1);
}

TEST(HeadVo, ReadsLegacyTextsAndWritesTheSevenKeys)
{
    struct Case { Value openLock; bool expected; };
    // The text "false" is not empty, so testing it for mere presence would read it as true; the
    // words themselves have to be interpreted.
    for (const Case& c : std::vector<Case>{{Value(QStringLiteral("false")), false},
                                           {Value(QStringLiteral("true")), true},
                                           {Value(true), true}}) {
        Value head = Value::object();
        head.set(QStringLiteral("openLock"), c.openLock);
        EXPECT_EQ(HeadVo(head).openLock, c.expected);
    }

    Value head = Value::object();
    head.set(QStringLiteral("ver"), QStringLiteral("2"));
    head.set(QStringLiteral("index"), QStringLiteral("12"));
    head.set(QStringLiteral("useindex"), 30);
    head.set(QStringLiteral("fileid"), QStringLiteral("20141"));
    head.set(QStringLiteral("pw"), QStringLiteral("secret"));
    head.set(QStringLiteral("openLock"), true);
    head.set(QStringLiteral("senIndex"), 4);
    // Eight keys go in and seven come out: a key the head does not know is dropped on writing.
    head.set(QStringLiteral("other"), 1);
    const Value out = HeadVo(head).objData();
    EXPECT_EQ(out.keys().size(), 7);
    // The index was stored as the text "12" and is written back as a number.
    EXPECT_EQ(out.get(QStringLiteral("index")), Value(12));
    EXPECT_EQ(out.get(QStringLiteral("useindex")), Value(30));
    EXPECT_EQ(out.get(QStringLiteral("fileid")).toString(), QStringLiteral("20141"));
    EXPECT_EQ(out.get(QStringLiteral("pw")).toString(), QStringLiteral("secret"));
    EXPECT_EQ(out.get(QStringLiteral("openLock")), Value(true));
    EXPECT_EQ(out.get(QStringLiteral("senIndex")), Value(4));

    HeadVo kept(head);
    // An absent head leaves the fields as they were and does not reset them to defaults.
    kept.setData(Value());
    EXPECT_EQ(kept.index, 12);
}

} // namespace
