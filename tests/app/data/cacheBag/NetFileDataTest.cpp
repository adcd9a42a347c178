/*
 * Checks how entries of a file list are read from XML and written back. A list is read child by
 * child whatever its root is called, a null element is accepted without effect, and a single entry
 * can be turned into a document again.
 */
#include "app/data/cacheBag/NetFileData.h"

#include <gtest/gtest.h>
#include <sstream>

using app::NetFileData;
using pub::XmlElement;

TEST(NetFileDataTest, ListReplyGivesOneEntryPerChildInOrder)
{
    const auto list = XmlElement::parse(QStringLiteral(
        R"(<anyRoot><f id="31" fn="工作.qxf" type="qxf" admin="7" len="0" cd="2014-3-7" ed="2014-3-9"/>)"
        R"(<f id="32" fn="家.qxs" type="qxs"/></anyRoot>)"));
    ASSERT_TRUE(list);
    const auto files = NetFileData::readList(*list);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].id, QStringLiteral("31"));
    EXPECT_EQ(files[0].file, QStringLiteral("工作.qxf"));
    EXPECT_EQ(files[0].type, QStringLiteral("qxf"));
    EXPECT_EQ(files[0].admin, QStringLiteral("7"));
    EXPECT_EQ(files[0].len, QStringLiteral("0"));
    EXPECT_EQ(files[0].cd, QStringLiteral("2014-3-7"));
    EXPECT_EQ(files[0].ed, QStringLiteral("2014-3-9"));
    EXPECT_EQ(files[1].file, QStringLiteral("家.qxs"));
    // A missing attribute reads as the empty text.
    EXPECT_TRUE(files[1].admin.isEmpty());
    EXPECT_TRUE(files[1].ed.isEmpty());
}

TEST(NetFileDataTest, NullElementLeavesTheFields)
{
    const auto entry = XmlElement::parse(QStringLiteral(R"(<f id="31" fn="a.qxf" type="qxf"/>)"));
    ASSERT_TRUE(entry);
    NetFileData file(*entry);
    // Passing a null element is no error and does not clear the fields, unlike an attribute
    // missing from a real element, which reads as empty.
    file.setXmlList(XmlElement());
    EXPECT_EQ(file.id, QStringLiteral("31"));
    // A null list gives no entries.
    EXPECT_TRUE(NetFileData::readList(XmlElement()).empty());
}

TEST(NetFileDataTest, EntryIsWrittenBackInItsOwnAttributeOrder)
{
    // The attributes are shuffled on purpose: the output has to follow the fixed order that begins
    // with id, type and fn, not the order of the source. The element is also renamed, from f to
    // item.
    const auto entry = XmlElement::parse(QStringLiteral(
        R"(<f ed="2014-3-9" fn="工作.qxf" id="31" type="qxf" admin="7" len="0" cd="2014-3-7"/>)"));
    ASSERT_TRUE(entry);
    std::ostringstream out;
    NetFileData(*entry).xmlList()->document_element().print(out, "", pugi::format_raw);
    EXPECT_EQ(
        QString::fromStdString(out.str()),
        QStringLiteral(
            R"(<item id="31" type="qxf" fn="工作.qxf" admin="7" len="0" cd="2014-3-7" ed="2014-3-9"/>)"));
}
