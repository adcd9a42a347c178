/*
 * Checks a small CSS reader in its two stages: parsing text into named maps of properties, and
 * turning one such map into a text format. Parsing keeps values as plain text, so nearly all
 * judgement about colours, sizes and keywords belongs to the second stage. Most parsing tests run
 * tables through helpers that give each case a fresh sheet and compare its whole contents, which
 * also catches classes that should not be there. Damaged or huge text must neither throw away
 * classes already read nor spoil the sheet for later text.
 */
#include "platform/css/StyleSheet.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {

// Readable failures: each set field of a format, in declaration order.
static void PrintTo(const TextFormat& f, std::ostream* os)
{
    *os << "{";
    // Unset fields are left out, so a failed comparison prints just what was set. The function
    // sits in the format's own namespace because googletest finds PrintTo through
    // argument-dependent lookup.
    const auto field = [os](const char* name, const auto& value) {
        if (value)
            *os << " " << name << "=" << *value;
    };
    if (f.font)
        *os << " font=" << f.font->toStdString();
    field("size", f.size);
    // std::hex stays in force on the stream, so it is undone at once. Otherwise later whole
    // numbers would print in hex as well.
    if (f.color)
        *os << " color=0x" << std::hex << *f.color << std::dec;
    field("bold", f.bold);
    field("italic", f.italic);
    field("underline", f.underline);
    if (f.align)
        *os << " align=" << static_cast<int>(*f.align);
    field("leading", f.leading);
    field("letterSpacing", f.letterSpacing);
    field("leftMargin", f.leftMargin);
    field("rightMargin", f.rightMargin);
    field("indent", f.indent);
    field("blockIndent", f.blockIndent);
    *os << " }";
}

} // namespace platform

using platform::Style;
using platform::StyleSheet;
using platform::TextFormat;

namespace {

using Sheet = QMap<QString, Style>;

// Gathers every class into one map. A map compares by key, so the result does not depend on the
// order in which styleNames lists the classes.
Sheet contents(const StyleSheet& sheet)
{
    Sheet all;
    for (const QString& name : sheet.styleNames())
        all.insert(name, sheet.getStyle(name));
    return all;
}

// Parses into a new sheet, so no class can leak from one case into the next.
Sheet parsed(const QString& text)
{
    StyleSheet sheet;
    sheet.parseCSS(text);
    return contents(sheet);
}

// One row of a parsing table. The first field is printed on failure to tell which row broke.
struct ParseCase
{
    const char* what;
    QString css;
    Sheet expected;
};

void expectSheets(const std::vector<ParseCase>& cases)
{
    for (const ParseCase& c : cases)
        EXPECT_EQ(parsed(c.css), c.expected) << c.what;
}

TEST(StyleSheetTest, ReadsClassesPropertiesAndValues)
{
    // Rows worth knowing before a change: a hyphen is dropped and the letter after it raised, so
    // bg-line-alpha becomes bgLineAlpha and "trailing-" merely loses its hyphen. Quotes go only as
    // a matching pair, which is why the mixed pair stays. The first colon splits name from value,
    // so an address keeps its later ones. A repeated class replaces the earlier block whole: x is
    // gone, not merged.
    expectSheets({
        {"bare class", "scrollBar { thick: 5; }", {{"scrollBar", {{"thick", "5"}}}}},
        {"dotted class, last declaration without ';'", ".scrollBar { thick: 5 }",
         {{"scrollBar", {{"thick", "5"}}}}},
        {"comma list shares the block", ".a, b ,\n.c{x:1}",
         {{"a", {{"x", "1"}}}, {"b", {{"x", "1"}}}, {"c", {{"x", "1"}}}}},
        {"comments anywhere", "/* head */ a /* sel */ , b { /* in */ x: 1 /* tail */; /**/ y: 2 } /* end */",
         {{"a", {{"x", "1"}, {"y", "2"}}}, {"b", {{"x", "1"}, {"y", "2"}}}}},
        {"kebab-case to camelCase",
         "a { font-size: 1; text-align: 2; bg-line-alpha: 3; fontWeight: 4; trailing-: 5 }",
         {{"a", {{"fontSize", "1"}, {"textAlign", "2"}, {"bgLineAlpha", "3"}, {"fontWeight", "4"},
                 {"trailing", "5"}}}}},
        {"trimmed names and values, quotes stripped",
         "  a\t{\n  font-family :  \"微软雅黑\"  ;\t color:  0xFF0000 ; other: 'Noto Sans' ; mixed: \"x' }",
         {{"a", {{"fontFamily", "微软雅黑"}, {"color", "0xFF0000"}, {"other", "Noto Sans"},
                 {"mixed", "\"x'"}}}}},
        {"value keeps later colons", "a { src: http://host/a:b; }", {{"a", {{"src", "http://host/a:b"}}}}},
        {"broken declarations skipped, empty value kept", "a { ;; nocolon; : orphan; x: ; y:2 }",
         {{"a", {{"x", ""}, {"y", "2"}}}}},
        {"empty block defines the class", "a {}", {{"a", {}}}},
        {"later property wins", "a { x: 1; x: 2 }", {{"a", {{"x", "2"}}}}},
        {"later block replaces the class", "a { x: 1; y: 1 } .a { y: 2 }", {{"a", {{"y", "2"}}}}},
    });
}

TEST(StyleSheetTest, LaterTextAddsAndReplacesClasses)
{
    StyleSheet sheet;
    sheet.parseCSS("a { x: 1 } b { y: 2 }");
    // Class b is replaced whole, so y does not survive next to z, while a stays untouched and c is
    // added.
    sheet.parseCSS("b { z: 3 } c { w: 4 }");
    EXPECT_EQ(contents(sheet), (Sheet{{"a", {{"x", "1"}}}, {"b", {{"z", "3"}}}, {"c", {{"w", "4"}}}}));
}

TEST(StyleSheetTest, GetStyleGivesACopyAndAnEmptyStyleForAMissingClass)
{
    StyleSheet sheet;
    sheet.parseCSS("scrollBar { thick: 5; alpha: 0.6 }");

    Style copy = sheet.getStyle("scrollBar");
    // These two edits, one to an existing property and one new, must stay in the copy.
    copy["thick"] = "9";
    copy.insert("ellpse", "10");
    EXPECT_EQ(sheet.getStyle("scrollBar"), (Style{{"thick", "5"}, {"alpha", "0.6"}}));

    EXPECT_TRUE(sheet.getStyle("slideBar").isEmpty());
    EXPECT_TRUE(sheet.getStyle("").isEmpty());
    // The lookups of missing names above must not have created entries for them.
    EXPECT_EQ(sheet.styleNames(), QStringList{"scrollBar"});
}

TEST(StyleSheetTest, DamagedTextKeepsTheClassesItCouldRead)
{
    expectSheets({
        {"empty text", "", {}},
        {"unterminated block dropped", "a{x:1} b{y:2", {{"a", {{"x", "1"}}}}},
        {"unterminated comment hides the rest", "a{x:1} /* open b{y:2}", {{"a", {{"x", "1"}}}}},
        {"unterminated comment inside a block", "a{x:1} c{ z:3 /* open }", {{"a", {{"x", "1"}}}}},
        {"stray closing braces skipped", "} a{x:1} }} b{y:2}", {{"a", {{"x", "1"}}}, {"b", {{"y", "2"}}}}},
        {"stray brace ends the selector before it", "junk } a{x:1}", {{"a", {{"x", "1"}}}}},
        {"block with a nested block dropped", "a{ b{c:1} x:2 } d{e:2}", {{"d", {{"e", "2"}}}}},
        {"block without selector dropped", "{x:1} a{y:2}", {{"a", {{"y", "2"}}}}},
        {"empty selectors of a list skipped", ", ,.{x:1} , a ,{y:2}", {{"a", {{"y", "2"}}}}},
    });
}

TEST(StyleSheetTest, HugeHostileTextEndsAndLeavesTheSheetUsable)
{
    // 1 << 21 is 2097152 characters. At this size a parser that calls itself for each brace could
    // exhaust the stack, and one that rescans the rest for each opener would take quadratic time.
    const qsizetype n = qsizetype(1) << 21;
    const std::vector<std::pair<const char*, QString>> texts = {
        {"open braces", QString(n, u'{')},
        {"close braces", QString(n, u'}')},
        {"deep nesting closed again", QString(n, u'{') + QString(n, u'}')},
        {"comment openers", QString("/*").repeated(n)},
        {"semicolons in a block", "a{" + QString(n, u';') + "}"},
        {"one endless selector", QString(n, u'x')},
    };
    for (const auto& [what, text] : texts) {
        StyleSheet sheet;
        sheet.parseCSS(text);
        // The second parse must start afresh: an open brace, comment or selector left by the first
        // text may not swallow this class.
        sheet.parseCSS("ok { x: 1 }");
        EXPECT_EQ(sheet.getStyle("ok"), (Style{{"x", "1"}})) << what;
    }

    QString many;
    // Both markers take the same number, so i = 7 adds ".c7{x:7}". Checking the last class shows
    // that the parser got to the end with names and values still paired.
    for (int i = 0; i < 100000; ++i)
        many += QString(".c%1{x:%1}").arg(i);
    StyleSheet sheet;
    sheet.parseCSS(many);
    EXPECT_EQ(sheet.styleNames().size(), 100000);
    EXPECT_EQ(sheet.getStyle("c99999"), (Style{{"x", "99999"}}));
}

TEST(StyleSheetTest, TransformReadsEveryTextFormatField)
{
    // Thirteen entries each fill one field. The last two, kerning and display, have no field in
    // the format and must be ignored. Some names differ between the sides: marginLeft fills
    // leftMargin and textIndent fills indent.
    const Style full = {
        {"fontFamily", "微软雅黑"}, {"fontSize", "22px"},   {"color", "#417A6B"},
        {"fontWeight", "bold"},     {"fontStyle", "italic"}, {"textDecoration", "underline"},
        {"textAlign", "center"},    {"leading", "4"},       {"letterSpacing", "-1.5px"},
        {"marginLeft", "3px"},      {"marginRight", "5"},   {"textIndent", "8"},
        {"blockIndent", "2"},       {"kerning", "true"},    {"display", "block"},
    };
    TextFormat expected;
    expected.font = "微软雅黑";
    expected.size = 22;
    expected.color = 0x417A6B;
    expected.bold = true;
    expected.italic = true;
    expected.underline = true;
    expected.align = TextFormat::Align::Center;
    expected.leading = 4;
    expected.letterSpacing = -1.5;
    expected.leftMargin = 3;
    expected.rightMargin = 5;
    expected.indent = 8;
    expected.blockIndent = 2;
    EXPECT_EQ(StyleSheet::transform(full), expected);

    // An empty style leaves every field unset instead of filling in defaults.
    EXPECT_EQ(StyleSheet::transform({}), TextFormat{});
}

TEST(StyleSheetTest, TransformReadsEachValueOrLeavesItsFieldUnset)
{
    using Align = TextFormat::Align;
    // Each row sets one property, and the whole format is compared, so a row also fails if some
    // other field gets set. A colour with # needs exactly six hex digits, while 0x may have fewer.
    // Values stop at 0xFFFFFF, so 16777216 is refused and 16711680 reads as 0xFF0000. Font size
    // must be above zero, but leading may be negative. Keywords ignore case, and an unknown one
    // leaves the field unset instead of choosing a default.
    const struct {
        const char* key;
        const char* value;
        TextFormat expected;
    } cases[] = {
        {"color", "#FF0000", {.color = 0xFF0000}},
        {"color", "#00ff7f", {.color = 0x00FF7F}},
        {"color", "0xFF0000", {.color = 0xFF0000}},
        {"color", "0X333", {.color = 0x333}},
        {"color", "16711680", {.color = 0xFF0000}},
        {"color", "0", {.color = 0}},
        {"color", "#FFF", {}},
        {"color", "#GG0000", {}},
        {"color", "#FF00001", {}},
        {"color", "0x", {}},
        {"color", "0x1000000", {}},
        {"color", "16777216", {}},
        {"color", "99999999999999999999", {}},
        {"color", "-1", {}},
        {"color", "+5", {}},
        {"color", "red", {}},
        {"color", "１２", {}},
        {"fontSize", "12", {.size = 12}},
        {"fontSize", "12.5px", {.size = 12.5}},
        {"fontSize", "14 PX", {.size = 14}},
        {"fontSize", "0", {}},
        {"fontSize", "-3", {}},
        {"fontSize", "px", {}},
        {"fontSize", "12pt", {}},
        {"fontSize", "big", {}},
        {"fontSize", "inf", {}},
        {"fontSize", "nan", {}},
        {"leading", "-2px", {.leading = -2}},
        {"fontWeight", "normal", {.bold = false}},
        {"fontWeight", "BOLD", {.bold = true}},
        {"fontWeight", "700", {}},
        {"fontStyle", "normal", {.italic = false}},
        {"fontStyle", "oblique", {}},
        {"textDecoration", "none", {.underline = false}},
        {"textDecoration", "line-through", {}},
        {"textAlign", "left", {.align = Align::Left}},
        {"textAlign", "Right", {.align = Align::Right}},
        {"textAlign", "justify", {.align = Align::Justify}},
        {"textAlign", "middle", {}},
        {"fontFamily", "Noto Sans CJK SC", {.font = "Noto Sans CJK SC"}},
        {"fontFamily", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleSheet::transform({{c.key, c.value}}), c.expected) << c.key << ": " << c.value;
}

TEST(StyleSheetTest, ParsedClassConvertsToATextFormat)
{
    StyleSheet sheet;
    // Joins both stages: parsing has to turn font-family into fontFamily and strip the quotes,
    // because the conversion looks up the camelCase names.
    sheet.parseCSS(".listFormat { font-family: \"微软雅黑\"; font-size: 20px; color: 0x333333; "
                   "text-align: right; margin-left: 6px; text-indent: 2; font-weight: bold }");
    TextFormat expected;
    expected.font = "微软雅黑";
    expected.size = 20;
    expected.color = 0x333333;
    expected.bold = true;
    expected.align = TextFormat::Align::Right;
    expected.leftMargin = 6;
    expected.indent = 2;
    EXPECT_EQ(StyleSheet::transform(sheet.getStyle("listFormat")), expected);
    // A missing class gives an empty style, which converts to a format with nothing set, so
    // callers need no check of their own.
    EXPECT_EQ(StyleSheet::transform(sheet.getStyle("missing")), TextFormat{});
}

} // namespace
