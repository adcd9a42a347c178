/*
 * Pins down how a dynamic value converts, compares and shares its data. Tables of inputs cover
 * number printing, text parsing and 32-bit wrapping, while static assertions fix at compile time
 * which pointers may become a value. Other tests change objects, arrays and byte buffers through
 * one handle and read them through another, and check that member order and lookup survive
 * removals. Misuse such as setting a member on text is expected to do nothing instead of failing.
 */
#include "platform/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

using platform::Value;

namespace {

// Both constants serve as inputs and as expected results. NaN differs from itself, so tests that
// expect it must ask isnan instead of comparing.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(ValueTest, NumbersPrintInTheirShortestForm)
{
    // The table sits on both sides of the switches to exponent form: 123456789012345680000 is
    // written out but 1e21 is not, and 0.000001 is written out but 1e-7 is not. Negative zero
    // prints without its sign, and 0.1 + 0.2 needs all 17 digits to read back as the same double.
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0, "0"},         {-0.0, "0"},          {1, "1"},           {-42, "-42"},
        {0.1, "0.1"},     {0.1 + 0.2, "0.30000000000000004"},       {1.5, "1.5"},
        {123456789012345680000.0, "123456789012345680000"},         {1e21, "1e+21"},
        {1.5e21, "1.5e+21"}, {0.000001, "0.000001"},                {1e-7, "1e-7"},
        {1.25e-8, "1.25e-8"}, {nan, "NaN"},     {inf, "Infinity"},  {-inf, "-Infinity"},
        {4294967296.0, "4294967296"},           {2.5e-300, "2.5e-300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.number).toString(), QString::fromLatin1(c.text)) << c.text;
}

TEST(ValueTest, TextToNumber)
{
    // Blank text counts as 0, and spaces around a number are ignored. Anything left over after the
    // number makes the whole text NaN, as in "12px". Too large an exponent gives infinity and too
    // small a one gives 0. Full-width or Arabic digits are refused in decimal text.
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"", 0},         {"   ", 0},      {"12", 12},        {" 12 ", 12},   {"-3.5", -3.5},
        {"+7", 7},       {"0x1F", 31},    {"0XfF", 255},     {"1e3", 1000},  {".5", 0.5},
        {"5.", 5},       {"Infinity", inf}, {"-Infinity", -inf}, {"1e400", inf},
        {"12px", nan},   {"0x", nan},     {"0xG", nan},      {"abc", nan},   {"1 2", nan},
        {"--1", nan},    {"e5", nan},     {".", nan},        {"1e", nan},    {"１２", nan},
        {"1E+2", 100},   {"25e-1", 2.5},  {"1e-400", 0},     {"+Infinity", inf}, {"0xBeEf", 48879},
        {"1e+", nan},    {"1.2.3", nan},  {"1e5x", nan},     {"Inf", nan},   {"Infinityx", nan},
        {"*", nan},      {"1,10", nan},   {"1٢", nan},       {"0x@", nan},   {"0x`", nan},
        // A digit of another script reads from '0' in hex, as it always has.
        {"0x١", 0x661 - '0'},
    };
    for (const auto& c : cases) {
        const double got = Value(c.text).toNumber();
        // EXPECT_EQ would fail for a correct NaN, so that case takes its own branch. In the last
        // row 0x661 is 1633 and '0' is 48, so the expected number is 1585.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(got)) << c.text;
        else
            EXPECT_EQ(got, c.number) << c.text;
    }
}

TEST(ValueTest, ConversionsOfEveryType)
{
    EXPECT_EQ(Value().toString(), "undefined");
    EXPECT_EQ(Value::null().toString(), "null");
    EXPECT_EQ(Value(true).toString(), "true");
    EXPECT_EQ(Value::object().toString(), "[object Object]");
    EXPECT_TRUE(std::isnan(Value().toNumber()));
    EXPECT_EQ(Value::null().toNumber(), 0);
    EXPECT_EQ(Value(true).toNumber(), 1);

    // The undefined element joins as empty text, which leaves two commas side by side: "1,,a".
    Value list = Value::array();
    list.push(1);
    list.push(Value());
    list.push("a");
    EXPECT_EQ(list.toString(), "1,,a");

    EXPECT_FALSE(Value().toBoolean());
    EXPECT_FALSE(Value(0).toBoolean());
    EXPECT_FALSE(Value(nan).toBoolean());
    EXPECT_FALSE(Value("").toBoolean());
    // Text is true when it is not empty, whatever it says, so even the word "false" counts as
    // true.
    EXPECT_TRUE(Value("false").toBoolean());
    EXPECT_TRUE(Value::object().toBoolean());
    EXPECT_EQ(Value::xml("<a/>").toString(), "<a/>");
}

// Text stays text; any other pointer is refused where it would have become a bool.
static_assert(std::is_convertible_v<const char*, Value>);
// A literal of three characters has this array type, with the closing zero as the fourth.
static_assert(std::is_convertible_v<const char (&)[4], Value>);
// A pointer converts to bool implicitly in C++, so a constructor taking bool would accept these
// and turn an address into true.
static_assert(!std::is_constructible_v<Value, const QChar*>);
static_assert(!std::is_constructible_v<Value, int*>);
static_assert(!std::is_constructible_v<Value, const Value*>);
// A char* could also convert to const char*, yet it is refused, so text has to arrive as a pointer
// to const.
static_assert(!std::is_constructible_v<Value, char*>);

TEST(ValueTest, Int32Wraps)
{
    // The fraction is cut towards zero first, then the number wraps modulo 4294967296. So
    // 2147483648 becomes 2147483648 - 4294967296 = -2147483648, and -2147483649 becomes
    // 2147483647. NaN and the infinities give 0. The lowest value is spelled -2147483647 - 1
    // because 2147483648 does not fit an int.
    const struct {
        double number;
        qint32 wrapped;
    } cases[] = {
        {0, 0},          {3.9, 3},         {-3.9, -3},     {2147483647.0, 2147483647},
        {2147483648.0, -2147483647 - 1},   {4294967296.0, 0}, {4294967297.0, 1},
        {-2147483649.0, 2147483647},       {nan, 0},       {inf, 0},  {-inf, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.number).toInt32(), c.wrapped) << c.number;
    EXPECT_EQ(Value("0x10").toInt32(), 16);
    EXPECT_EQ(Value("x").toInt32(), 0);
}

TEST(ValueTest, ObjectsArraysAndBytesAreSharedHandles)
{
    Value record = Value::object();
    // Copying a value copies the handle, not the members, so a change through holder shows in
    // record. Equality follows identity too: a second empty object differs from the first.
    Value holder = record;
    holder.set("t", "title");
    EXPECT_EQ(record.get("t").toString(), "title");
    EXPECT_EQ(record, holder);
    EXPECT_NE(record, Value::object());

    Value list = Value::array();
    Value alias = list;
    // Writing past the end grows the array. An empty list set at index 2 gets length 3, with
    // undefined at 0 and 1.
    alias.setAt(2, 5);
    EXPECT_EQ(list.length(), 3);
    EXPECT_TRUE(list.at(0).isUndefined());
    EXPECT_EQ(list.at(2).toInt32(), 5);
    EXPECT_TRUE(list.at(-1).isUndefined());
    // Reading past either end gives undefined and does not grow the list.
    EXPECT_TRUE(list.at(99).isUndefined());

    Value bytes = Value::bytes("ab");
    Value sameBytes = bytes;
    // The pointer leads to the buffer that both handles share, so an append through one is seen
    // through the other.
    sameBytes.bytesData()->append('c');
    EXPECT_EQ(*bytes.bytesData(), "abc");
}

TEST(ValueTest, MembersKeepInsertionOrderThroughRemoval)
{
    Value o = Value::object();
    o.set("b", 1);
    o.set("a", 2);
    o.set("c", 3);
    // Setting a key that is present replaces its value and keeps its place, so "a" stays second.
    o.set("a", 4);
    EXPECT_EQ(o.keys(), QStringList({"b", "a", "c"}));
    EXPECT_TRUE(o.remove("b"));
    EXPECT_FALSE(o.remove("b"));
    EXPECT_EQ(o.keys(), QStringList({"a", "c"}));
    // Removing the first member moves the others forward. These reads would go wrong if a lookup
    // still used the old positions.
    EXPECT_EQ(o.get("c").toInt32(), 3);
    EXPECT_EQ(o.get("a").toInt32(), 4);
    EXPECT_TRUE(o.get("b").isUndefined());
    o.set("b", 5);
    EXPECT_EQ(o.get("b").toInt32(), 5);
}

TEST(ValueTest, LargeMemberListsFindEveryKeyThroughRemovals)
{
    // Small lists are scanned, large ones indexed: both paths and the switch between them.
    Value map = Value::object();
    // The values equal their keys, so a lookup that lands on the wrong member shows up as a wrong
    // number.
    for (int i = 0; i < 40; ++i)
        map.set(QString::number(i), i);
    map.set("7", 70);
    // This removes 0, 3, 6 and so on up to 39, which is 14 keys, and leaves 26.
    for (int i = 0; i < 40; i += 3)
        EXPECT_TRUE(map.remove(QString::number(i)));
    EXPECT_EQ(map.keys().size(), 26);
    for (int i = 0; i < 40; ++i) {
        // Removed keys must read as undefined and the rest must keep their own values. Key 7 holds
        // 70 from the overwrite above, which must not have added a second member.
        const Value v = map.get(QString::number(i));
        if (i % 3 == 0)
            EXPECT_TRUE(v.isUndefined()) << i;
        else
            EXPECT_EQ(v.toInt32(), i == 7 ? 70 : i) << i;
    }
    EXPECT_EQ(map.keys().first(), "1");
    map.set("new", 1);
    EXPECT_EQ(map.keys().last(), "new");
}

TEST(ValueTest, MemberAccessOnPrimitivesIsHarmless)
{
    Value text("x");
    // Set and push on text are silently ignored: nothing is stored and nothing throws. Length is 0
    // even though the text has one character, because it counts array elements here.
    text.set("k", 1);
    EXPECT_TRUE(text.get("k").isUndefined());
    EXPECT_FALSE(text.has("k"));
    EXPECT_EQ(text.length(), 0);
    text.push(1);
    EXPECT_TRUE(text.at(0).isUndefined());
}

TEST(ValueTest, StrictEquality)
{
    // An integer and a double of equal value compare equal, although text and a number do not.
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_NE(Value(nan), Value(nan));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value("a"), Value::xml("a"));
    // The form is part of an XML value's identity, so equal markup in two forms still differs.
    EXPECT_NE(Value::xml("a"), Value::xml("a", Value::XmlForm::Document));
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(), Value::null());
    // The number factory picks the type by value: 3 becomes an Int, while 3.5 has a fraction and
    // 4294967296 exceeds 32 bits, so both stay doubles.
    EXPECT_EQ(Value::number(3).type(), Value::Type::Int);
    EXPECT_EQ(Value::number(3.5).type(), Value::Type::Double);
    EXPECT_EQ(Value::number(4294967296.0).type(), Value::Type::Double);
}

} // namespace
