/*
 * Parses small XML strings, reads them back through names, attributes, text and children, and
 * writes elements out as text again. parse() gives an optional, so the tests assert that it holds
 * a root before using it. Elements found below the root are plain values that can be kept,
 * searched further or written out by themselves.
 */
#include "_public/_net/XmlElement.h"

#include <gtest/gtest.h>

using pub::XmlElement;

namespace {

TEST(XmlElementTest, ReadsAttributesChildrenAndTextOfTheRoot)
{
    const auto xml =
        XmlElement::parse(QStringLiteral("<xml><f id=\"1\" fn=\"工作&amp;生活.qxf\" len=\"\"/><g/><f "
                                         "id=\"2\"><![CDATA[a<b]]></f><v>1.3</v></xml>"));
    ASSERT_TRUE(xml.has_value());
    EXPECT_EQ(xml->name(), "xml");

    const auto files = xml->children(QStringLiteral("f"));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].attribute("fn"), "工作&生活.qxf");
    // hasAttribute() tells an empty attribute from a missing one, since attribute() gives an empty
    // text for both.
    EXPECT_TRUE(files[0].hasAttribute("len"));
    EXPECT_EQ(files[0].attribute("len"), "");
    EXPECT_FALSE(files[0].hasAttribute("type"));
    EXPECT_EQ(files[0].attribute("type"), "");
    EXPECT_EQ(files[1].text(), "a<b");
    EXPECT_EQ(xml->children().size(), 4u);
    EXPECT_EQ(xml->child("v").text(), "1.3");
    EXPECT_EQ(xml->child("f").attribute("id"), "1");
}

TEST(XmlElementTest, AMissingChildReadsAsEmptyEverywhere)
{
    const auto xml = XmlElement::parse(QStringLiteral("<xml a=\"1\"/>"));
    ASSERT_TRUE(xml.has_value());
    const XmlElement module = xml->child("module");
    EXPECT_TRUE(module.isNull());
    EXPECT_EQ(module.name(), "");
    EXPECT_EQ(module.attribute("userurl"), "");
    EXPECT_TRUE(module.children().empty());
    EXPECT_EQ(module.child("x").toXmlString(), "");
    EXPECT_EQ(module.toXmlString(), "");
}

TEST(XmlElementTest, AChildOutlivesTheElementItCameFrom)
{
    // Declared outside the block because the parsed root is destroyed at its closing brace; the
    // child must keep its own data alive.
    XmlElement child;
    {
        const auto xml = XmlElement::parse(QStringLiteral("<xml><i u=\"10086\" n=\"张三\"/></xml>"));
        ASSERT_TRUE(xml.has_value());
        child = xml->child("i");
    }
    EXPECT_EQ(child.attribute("n"), "张三");
    EXPECT_EQ(child.toXmlString(), "<i u=\"10086\" n=\"张三\"/>");
}

TEST(XmlElementTest, TheSameElementWritesTheSameText)
{
    // The sources differ in parent name, line breaks and the blank before "/>", yet toXmlString()
    // gives one form for both and escapes the & again.
    const auto a = XmlElement::parse(QStringLiteral("<u>\n <module bbsWeb=\"x\" netURL=\"y&amp;z\"/>\n</u>"));
    const auto b = XmlElement::parse(QStringLiteral("<v><module bbsWeb=\"x\" netURL=\"y&amp;z\" /></v>"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->child("module").toXmlString(), b->child("module").toXmlString());
    EXPECT_EQ(a->child("module").toXmlString(), "<module bbsWeb=\"x\" netURL=\"y&amp;z\"/>");
}

} // namespace
