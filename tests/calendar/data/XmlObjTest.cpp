/*
 * Checks that a calendar note survives the trip from its stored record to an XmlObj and back. A
 * test builds a record, wraps it in an XmlObj, perhaps changes a field, calls xmlList() and then
 * reads the record's short keys again. This works because the wrapper writes into the record it
 * was given, so the test's own Value shows the result. Settings and the main note map sit in the
 * shared SetData and DataManage instances, which the fixture resets before and after a test. The
 * rest covers date texts, the digest line and the choice of new ids.
 */
#include "app/view/component/user/UserData.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SetData.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace calendar;
using platform::Date;
using platform::Value;

namespace {

// The switches as the start-up leaves them.
class XmlObjTest : public ::testing::Test
{
protected:
    // The resets come first, so that the switch set between them starts from default settings and
    // is not undone by a later SetData reset.
    void SetUp() override
    {
        SetData::resetForTests();
        SetData::getInstance().usePW = true;
        DataManage::resetForTests();
    }
    // Tests here turn on useShare, set userData or load a note map. Resetting again keeps those
    // changes from reaching whatever test runs next in the same process.
    void TearDown() override
    {
        SetData::resetForTests();
        DataManage::resetForTests();
    }

    // Builds an object record from key and value pairs. Texts and booleans can be mixed, which
    // matters because flags occur in both forms. The returned Value is what the tests keep for
    // looking at the keys after a write.
    static Value record(std::initializer_list<std::pair<const char*, Value>> keys)
    {
        Value r = Value::object();
        for (const auto& [k, v] : keys)
            r.set(QString::fromUtf8(k), v);
        return r;
    }
};

// Date counts months from 0 and the text from 1, so Date(2014, 2, 9) is "2014-3-9". The time is
// left out just when hour and minute are both 0: half past midnight still gives "2014-3-3-0-30".
// Each text is also read back and must give the same instant.
TEST_F(XmlObjTest, DateTextsWriteMonthFromOneUnpaddedAndDropMidnight)
{
    struct Case { Date date; const char* text; };
    const std::vector<Case> cases = {
        {Date(2014, 2, 9), "2014-3-9"},
        {Date(2014, 2, 9, 14, 5), "2014-3-9-14-5"},
        {Date(2014, 2, 3, 0, 30), "2014-3-3-0-30"},
        {Date(2014, 11, 31, 23, 59), "2014-12-31-23-59"},
        {Date(2016, 1, 29), "2016-2-29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XmlObj::toDateString(c.date), QString::fromUtf8(c.text));
        const auto back = XmlObj::toDate(QString::fromUtf8(c.text));
        // Stops the test before the dereference below, since toDate can return no date at all.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->time(), c.date.time());
    }
}

// Bad input has two outcomes that callers must tell apart: an empty text gives no date, while a
// text with an unreadable part gives a date that is present but invalid. A day past the month's
// end is neither; February 2014 has 28 days, so day 31 becomes 3 March.
TEST_F(XmlObjTest, DateTextReadingCarriesOverAndRejectsBadInput)
{
    EXPECT_FALSE(XmlObj::toDate(QString()));
    // 31 February runs on into March; seconds are not read.
    EXPECT_EQ(XmlObj::toDate(QStringLiteral("2014-2-31"))->time(), Date(2014, 2, 3).time());
    EXPECT_EQ(XmlObj::toDate(QStringLiteral("2014-3-3-9-30-45"))->time(), Date(2014, 2, 3, 9, 30).time());
    EXPECT_FALSE(XmlObj::toDate(QStringLiteral("2014-x-3"))->isValid());
    // An invalid or absent date is written as the empty text, never as "NaN".
    EXPECT_EQ(XmlObj::toDateString(Date(std::nan(""))), QString());
    EXPECT_EQ(XmlObj::toDateString(std::nullopt), QString());
}

// A note made without a record gets one from xmlList(). It counts as all-day when both ends lie at
// midnight, and not when it runs from 9:00 to 9:30.
TEST_F(XmlObjTest, TimedAndMidnightNotesRoundTrip)
{
    XmlObj note;
    note.startDate = Date(2014, 2, 3, 9, 0);
    note.endDate = Date(2014, 2, 3, 9, 30);
    Value r = note.xmlList();
    EXPECT_EQ(r.get(QStringLiteral("s")).toString(), QStringLiteral("2014-3-3-9-0"));
    EXPECT_EQ(r.get(QStringLiteral("e")).toString(), QStringLiteral("2014-3-3-9-30"));
    EXPECT_FALSE(note.allDay());
    const XmlObj back(r);
    EXPECT_EQ(back.startDate->time(), note.startDate->time());
    EXPECT_EQ(back.endDate->time(), note.endDate->time());

    // The same note is written a second time, so the shorter "2014-3-3" must replace the timed
    // text left by the first write.
    note.startDate = Date(2014, 2, 3);
    note.endDate = Date(2014, 2, 3);
    r = note.xmlList();
    EXPECT_EQ(r.get(QStringLiteral("s")).toString(), QStringLiteral("2014-3-3"));
    EXPECT_TRUE(note.allDay());
}

TEST_F(XmlObjTest, UnknownKeysStayAndTheRecordIsWrittenInPlace)
{
    Value r = record({{"id", "4"}, {"i", 3}, {"t", "a"}, {"zz", "keep"}, {"col", "12468143"}});
    XmlObj note(r);
    // The colour is stored as decimal text here but written as hexadecimal. 0xbe3faf equals
    // 12468143, so both forms must read as the same number, or a note would change colour after
    // its first save.
    EXPECT_EQ(note.color, 12468143u);
    note.title = QStringLiteral("b");
    EXPECT_EQ(note.xmlList(), r);
    EXPECT_EQ(r.get(QStringLiteral("t")).toString(), QStringLiteral("b"));
    EXPECT_EQ(r.get(QStringLiteral("zz")).toString(), QStringLiteral("keep"));
    EXPECT_EQ(r.get(QStringLiteral("col")).toString(), QStringLiteral("0xbe3faf"));
    EXPECT_EQ(XmlObj(r).color, 12468143u);
    EXPECT_EQ(note.status, XmlObj::READ);
    // A note without creation date takes its end date there.
    EXPECT_EQ(r.get(QStringLiteral("d")).toString(), QString());
}

// An empty creation date and an unreadable one part ways: the empty one takes the end date with
// its time, while "x-1-1" is written as empty text even though an end date is there.
TEST_F(XmlObjTest, TheCreationDateWritesBackAsStoredUnlessSet)
{
    struct Case { const char* stored; const char* end; const char* written; };
    const std::vector<Case> cases = {
        {"2013-2-3", "2014-1-1", "2013-2-3"},
        {"2013-2-3-8-30", "2014-1-1", "2013-2-3-8-30"},
        // Read as any date text: carried over, and the end stands in for a missing one.
        {"2013-2-30", "2014-1-1", "2013-3-2"},
        {"", "2014-1-1-9-5", "2014-1-1-9-5"},
        {"x-1-1", "2014-1-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Value r = record({{"i", 1}, {"s", "2014-1-1"}, {"e", c.end}, {"d", c.stored}});
        // The temporary wrapper is gone after this statement, but its write stays in r. The second
        // wrapper below therefore starts from the text just written, not from the stored one.
        XmlObj(r).xmlList();
        EXPECT_EQ(r.get(QStringLiteral("d")).toString(), QString::fromUtf8(c.written));
        XmlObj set(r);
        set.setCreateDate(Date(2010, 4, 6));
        set.xmlList();
        EXPECT_EQ(r.get(QStringLiteral("d")).toString(), QStringLiteral("2010-5-6"));
    }
}

// Dates::Skip must leave out the dates and nothing else. The same record is read both ways and the
// other fields are compared, for a plain date, a repeat pattern, a week key and a month key.
TEST_F(XmlObjTest, ReadingWithoutDatesReadsEverythingElse)
{
    for (const char* start : {"2014-5-9-8-0", "*-*-1/7~31", "2014W5", "2014M3"}) {
        SCOPED_TRACE(start);
        // The record has its own "d", so both readings can agree on the creation date although the
        // bare one has no end date to fall back on.
        const Value r = record({{"id", "7"}, {"i", 7}, {"t", "a"}, {"m", "b"}, {"col", "0xbe3faf"},
                                {"s", start}, {"e", "2014-5-9-9-0"}, {"d", "2013-1-2"}, {"rm", true}});
        const XmlObj full(r);
        const XmlObj bare(r, XmlObj::Dates::Skip);
        EXPECT_FALSE(bare.endDate);
        // A missing start is demanded just for untagged records; for a tagged one the test leaves
        // open whether a start date is set.
        if (!full.tagged()) {
            EXPECT_FALSE(bare.startDate);
        }
        EXPECT_EQ(bare.mode, full.mode);
        EXPECT_EQ(bare.otherData, full.otherData);
        EXPECT_EQ(bare.moreDate, full.moreDate);
        EXPECT_EQ(bare.createDate(), full.createDate());
        EXPECT_EQ(bare.title, full.title);
        EXPECT_EQ(bare.content, full.content);
        EXPECT_EQ(bare.color, full.color);
        EXPECT_EQ(bare.remind, full.remind);
        EXPECT_EQ(bare.useindex, full.useindex);
    }
}

// The number after M is a month counted from 0, so "2014M3" starts on 1 April. The number after W
// does not move the start: weeks 5 and 52 both give 1 January. "2014M25" is two years and one
// month on, 1 February 2016, so writing the start's year straight into the key would corrupt it.
TEST_F(XmlObjTest, WeekAndMonthTagsReadAndWriteBackUnchanged)
{
    struct Case { const char* key; const char* mode; int number; Date start; };
    const std::vector<Case> cases = {
        {"2014M0", "M", 0, Date(2014, 0, 1)},
        {"2014M3", "M", 3, Date(2014, 3, 1)},
        {"2014M11", "M", 11, Date(2014, 11, 1)},
        // Month numbers of 12 and more carry the date on, but the key keeps its year.
        {"2014M12", "M", 12, Date(2015, 0, 1)},
        {"2014M25", "M", 25, Date(2016, 1, 1)},
        {"2014W5", "W", 5, Date(2014, 0, 1)},
        {"2014W52", "W", 52, Date(2014, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Value r = record({{"id", "1"}, {"i", 1}, {"s", c.key}});
        XmlObj note(r);
        EXPECT_EQ(note.mode, QString::fromUtf8(c.mode));
        EXPECT_EQ(note.otherData, c.number);
        EXPECT_EQ(note.startDate->time(), c.start.time());
        EXPECT_FALSE(note.pureDate());
        note.xmlList();
        EXPECT_EQ(r.get(QStringLiteral("s")).toString(), QString::fromUtf8(c.key));
        // Twice through keeps it too.
        XmlObj(r).xmlList();
        EXPECT_EQ(r.get(QStringLiteral("s")).toString(), QString::fromUtf8(c.key));
    }
}

// The new start is 9 June 2015, yet the key becomes "2015M0" and not "2015M5". The number comes
// from the tag as read and is not worked out again from the date.
TEST_F(XmlObjTest, MovingATaggedStartChangesOnlyTheYear)
{
    Value r = record({{"i", 1}, {"s", "2014M0"}});
    XmlObj note(r);
    note.startDate = Date(2015, 5, 9);
    note.xmlList();
    EXPECT_EQ(r.get(QStringLiteral("s")).toString(), QStringLiteral("2015M0"));
}

// A pattern is no single date, so the start is present but invalid. A start assigned afterwards
// does not replace the pattern on writing, which keeps a repeating note from turning into a single
// one.
TEST_F(XmlObjTest, APatternIsKeptWholeWhateverTheDates)
{
    Value r = record({{"i", 1}, {"s", "*-*-2#1,2-9-0"}});
    XmlObj note(r);
    EXPECT_EQ(note.moreDate, QStringLiteral("*-*-2#1,2-9-0"));
    EXPECT_FALSE(note.startDate->isValid());
    note.startDate = Date(2014, 5, 9);
    note.xmlList();
    EXPECT_EQ(r.get(QStringLiteral("s")).toString(), QStringLiteral("*-*-2#1,2-9-0"));
}

// Flags are read from a boolean or from the text "true", and a set flag is written back as a
// boolean. A flag that is off has its key removed, as "re" shows, so a missing key and a false one
// mean the same to a reader.
TEST_F(XmlObjTest, FlagsFollowTheirSwitches)
{
    Value r = record({{"i", 1}, {"rm", true}, {"sh", true}, {"lo", "true"}, {"re", "false"}});
    XmlObj note(r);
    EXPECT_TRUE(note.remind);
    EXPECT_TRUE(note.share);
    EXPECT_TRUE(note.lock);
    EXPECT_FALSE(note.read);
    note.xmlList();
    EXPECT_EQ(r.get(QStringLiteral("rm")), Value(true));
    EXPECT_EQ(r.get(QStringLiteral("lo")), Value(true));
    EXPECT_FALSE(r.has(QStringLiteral("re")));
    EXPECT_TRUE(XmlObj(r).lock);
    EXPECT_TRUE(XmlObj(r).share);
}

// With the share switch off a write leaves "sh" as stored: shown or edited, an unshared note stays
// unshared, and a shared one is not changed either.
TEST_F(XmlObjTest, TheShareKeyStaysAsStoredWhileItsSwitchIsOff)
{
    // The comparison is with the stored Value itself, so the text "false" has to stay as it was.
    // It must also read as unshared, although it is a non-empty text.
    for (const Value& stored : {Value(false), Value(QStringLiteral("false")), Value(true)}) {
        SCOPED_TRACE(stored.toString().toStdString());
        Value r = record({{"i", 1}, {"sh", stored}});
        XmlObj note(r);
        note.title = QStringLiteral("edited");
        note.xmlList();
        EXPECT_EQ(r.get(QStringLiteral("sh")), stored);
        EXPECT_EQ(XmlObj(r).share, stored.toString() == QLatin1String("true"));
    }
    // A record without the key must not gain one from the write.
    Value none = record({{"i", 1}});
    XmlObj(none).xmlList();
    EXPECT_FALSE(none.has(QStringLiteral("sh")));

    // With the switch on, the write does manage the key, and an unshared note loses it instead of
    // keeping false.
    SetData::getInstance().useShare = true;
    Value r = record({{"i", 1}, {"sh", false}});
    XmlObj(r).xmlList();
    EXPECT_FALSE(r.has(QStringLiteral("sh")));
}

// The same record is written twice, before and after an author is set, so the "u" key can come
// from nothing but the second write.
TEST_F(XmlObjTest, TheAuthorIsWrittenOnlyWhileAnAuthorRecordIsSet)
{
    Value r = record({{"i", 1}});
    XmlObj(r).xmlList();
    EXPECT_FALSE(r.has(QStringLiteral("u")));
    SetData::getInstance().userData = std::make_shared<app::UserData>(QStringLiteral("10001"));
    XmlObj(r).xmlList();
    EXPECT_EQ(r.get(QStringLiteral("u")).toString(), QStringLiteral("10001"));
}

// The sources are filled in from the last fallback to the first, so each step shows the new one
// winning over those before it. A title of one space counts as empty. Dates on different days show
// month and day, those on one day show unpadded times. Content of 60 characters is cut to 50 plus
// two dots, and line breaks are taken out of the title.
TEST_F(XmlObjTest, DigestFallsBackFromTitleToContentToDates)
{
    XmlObj note;
    note.title = QStringLiteral(" ");
    note.startDate = Date(2014, 2, 3);
    note.endDate = Date(2014, 2, 5);
    EXPECT_EQ(note.digest(), QStringLiteral("3-3到3-5"));
    note.startDate = Date(2014, 2, 3, 9, 5);
    note.endDate = Date(2014, 2, 3, 10, 0);
    EXPECT_EQ(note.digest(), QStringLiteral("9:5到10:0"));
    note.content = QString(60, QLatin1Char('x'));
    EXPECT_EQ(note.digest(), QString(50, QLatin1Char('x')) + QStringLiteral(".."));
    note.title = QStringLiteral("a\r\nb");
    EXPECT_EQ(note.digest(), QStringLiteral("ab"));
}

// An empty start text gives no start date at all, and the helpers have to cope: the note counts as
// all-day, its digest is empty and both date keys read as empty texts after the write.
TEST_F(XmlObjTest, ANoteWithoutDatesBreaksNoHelper)
{
    Value r = record({{"i", 1}, {"s", ""}});
    XmlObj note(r);
    EXPECT_FALSE(note.startDate);
    EXPECT_TRUE(note.allDay());
    EXPECT_EQ(note.digest(), QString());
    note.xmlList();
    EXPECT_EQ(r.get(QStringLiteral("s")).toString(), QString());
    EXPECT_EQ(r.get(QStringLiteral("e")).toString(), QString());
}

TEST_F(XmlObjTest, NewIdsSkipIdsTheMapHolds)
{
    Value map = XmlObj::createXML(QStringLiteral("f1"));
    EXPECT_EQ(map.get(QStringLiteral("head")).get(QStringLiteral("fileid")).toString(), QStringLiteral("f1"));
    map.set(QStringLiteral("1"), record({{"id", "1"}, {"i", 1}}));
    map.set(QStringLiteral("2"), record({{"id", "2"}, {"i", 2}}));
    DataManage::getInstance().setMainData(map);
    // The counter is static and may have been moved by earlier tests. From 0 the next ids would be
    // 1 and 2, both held by the map, so 3 is the first free one.
    XmlObj::index = 0;
    EXPECT_EQ(XmlObj::getIndex(), 3u);
}

} // namespace
