/*
 * Checks the share record's conversion to and from a one-element XML text. Writing uses a fixed
 * attribute order and leaves out empty fields apart from id and fn, while reading overwrites the
 * whole record, so its defaults hold only for a record that was not read.
 */
#include "app/data/cacheBag/NetData.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vector>

using app::NetData;

namespace {

// The document is destroyed on return, so the record has to hold its own copies of the texts.
NetData parsed(const QString& text)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.toUtf8().constData()));
    return NetData(doc.document_element());
}

} // namespace

// A new record starts with state 1, join 1 and top 0, so these are written although nobody set
// them. Fields still empty, such as len or users, are left out.
TEST(NetDataTest, NewRecordWritesItsDefaultsAfterIdAndName)
{
    NetData record;
    record.id = QStringLiteral("20140307090502");
    record.fileName = QStringLiteral("新建日程.qxf");
    EXPECT_EQ(record.toXMLString(),
              QStringLiteral(R"(<d id="20140307090502" fn="新建日程.qxf" state="1" join="1" top="0"/>)"));
}

TEST(NetDataTest, ElementReadsBackInTheFixedAttributeOrder)
{
    struct Case
    {
        const char* name;
        QString element;
        QString written;
    };
    // A value of "0" is not empty, so len and join are written in the first row.
    const std::vector<Case> cases = {
        {"every attribute, shuffled",
         R"(<d syn="3--2014-03-07 09:05:02" top="1" users="7,8" admin="7" msg="m" join="0" state="2" pw="p" len="0" fn="a.qxf" id="9"/>)",
         R"(<d id="9" fn="a.qxf" len="0" pw="p" state="2" join="0" msg="m" admin="7" users="7,8" top="1" syn="3--2014-03-07 09:05:02"/>)"},
        // A record read without state, join and top no longer writes them.
        {"only id and name", R"(<d id="9" fn="a.qxf"/>)", R"(<d id="9" fn="a.qxf"/>)"},
        {"id and name always, even empty", R"(<d/>)", R"(<d id="" fn=""/>)"},
        {"upload fields are never written", R"(<d id="9" fn="a.qxf" act="edit" version="2--x" saveName="file.xml"/>)",
         R"(<d id="9" fn="a.qxf"/>)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.element).toXMLString(), c.written) << c.name;
}

TEST(NetDataTest, ReadingReplacesEveryField)
{
    NetData record;
    record.synchroTime = QStringLiteral("5--2014-03-07 09:05:02");
    record.msg = QStringLiteral("old");
    pugi::xml_document doc;
    doc.load_string(R"(<d id="4" fn="b.qxf" admin="12"/>)");
    record.read(doc.document_element());
    EXPECT_EQ(record.id, QStringLiteral("4"));
    EXPECT_EQ(record.admin, QStringLiteral("12"));
    EXPECT_TRUE(record.synchroTime.isEmpty());
    EXPECT_TRUE(record.msg.isEmpty());
    // State is "1" in a new record. It ends up empty because the element lacks it, so a missing
    // attribute clears a field instead of leaving its default.
    EXPECT_TRUE(record.state.isEmpty());
}

TEST(NetDataTest, MarkupInValuesSurvivesTheRoundTrip)
{
    NetData record;
    record.id = QStringLiteral("1");
    record.fileName = QStringLiteral(R"(a"b<c>&'d.qxf)");
    // The line feed has to be written as a character reference, as an XML reader would turn a raw
    // one into a space.
    record.msg = QStringLiteral("一\n二");
    const NetData back = parsed(record.toXMLString());
    EXPECT_EQ(back.fileName, record.fileName);
    EXPECT_EQ(back.msg, record.msg);
    EXPECT_EQ(back.state, QStringLiteral("1"));
}

TEST(NetDataTest, AddUserSeparatesWithCommas)
{
    NetData record;
    // The first user goes in without a comma in front, or splitting the list would give an empty
    // entry.
    record.addUser(QStringLiteral("7"));
    EXPECT_EQ(record.users, QStringLiteral("7"));
    record.addUser(QStringLiteral("8"));
    EXPECT_EQ(record.users, QStringLiteral("7,8"));
}
