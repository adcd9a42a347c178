/*
 * Runs the array helpers on tables of small cases and compares the outcome as text. Arrays are
 * shared handles: copying a Value leaves both copies on the same array, and comparing two of them
 * asks whether they are that same array. The tests use this to tell helpers that edit their
 * argument and return it from those that build a new array. Elements, in contrast, are matched
 * loosely, so that a number equals its text.
 */
#include "_public/_utils/ArrayUtil.h"
#include "support/ValueBuilders.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

using platform::Value;
using pub::ArrayUtil;

namespace {

// Each element with its kind, so that 1 and "1" read apart.
QString show(const Value& array)
{
    QStringList parts;
    for (qsizetype i = 0; i < array.length(); ++i) {
        const Value& item = array.at(i);
        parts << (item.isString() ? QStringLiteral("'%1'").arg(item.toString()) : item.toString());
    }
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

TEST(ArrayUtil, RunSingleKeepsFirstOccurrencesInPlace)
{
    // One object used twice in a case below. Objects match by identity, so its second use is
    // dropped while another empty object stays.
    const Value record = Value::object();
    struct Case
    {
        Value input;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {arrayOf({1, 1, 1}), "[1]"},
        {arrayOf({3, 1, 3, 1}), "[3, 1]"},
        {arrayOf({28, 29, 30, 31}), "[28, 29, 30, 31]"},
        {arrayOf({}), "[]"},
        {arrayOf({1, "1", 2, 2.0}), "[1, 2]"},       // a number equals its text
        {arrayOf({"2", 2, true, 1}), "['2', true]"}, // true equals 1
        {arrayOf({Value::null(), Value()}), "[null]"},
        {arrayOf({record, Value::object(), record}), "[[object Object], [object Object]]"},
    };
    for (const Case& c : cases) {
        // Taken before the call, yet it shows the edited content afterwards, because it shares the
        // array with the input.
        const Value before = c.input;
        const Value result = ArrayUtil::runSingle(c.input);
        EXPECT_EQ(result, before) << "not the same array";
        EXPECT_EQ(show(before), QString::fromUtf8(c.expected));
    }
}

TEST(ArrayUtil, SomeComparesIndexByIndex)
{
    const Value record = Value::object();
    struct Case
    {
        Value a, b;
        bool expected;
    };
    // Arrays of different length are unequal whichever is longer, elements compare loosely as in 1
    // and "1", and two separate empty objects differ.
    const std::vector<Case> cases = {
        {arrayOf({1, 2}), arrayOf({1, 2}), true},
        {arrayOf({1, 2}), arrayOf({2, 1}), false},
        {arrayOf({1, 2}), arrayOf({1, 2, 3}), false},
        {arrayOf({1, 2, 3}), arrayOf({1, 2}), false},
        {arrayOf({}), arrayOf({}), true},
        {arrayOf({1, "2"}), arrayOf({"1", 2}), true},
        {arrayOf({record}), arrayOf({record}), true},
        {arrayOf({Value::object()}), arrayOf({Value::object()}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrayUtil::some(c.a, c.b), c.expected)
            << show(c.a).toStdString() << show(c.b).toStdString();
}

TEST(ArrayUtil, Searches)
{
    EXPECT_EQ(ArrayUtil::orderSearch(arrayOf({5, 7, 5, 9}), 5), 2); // the last hit wins
    EXPECT_EQ(ArrayUtil::orderSearch(arrayOf({5, 7}), "7"), 1);
    EXPECT_EQ(ArrayUtil::orderSearch(arrayOf({5, 7}), 8), -1);

    const Value sorted = arrayOf({1, 3, 5, 7, 9, 11});
    // Looks up each element in turn, so both ends and the middle are hit. The misses below lie in
    // a gap between elements, past the last one, and in an empty array.
    for (int i = 0; i < sorted.length(); ++i)
        EXPECT_EQ(ArrayUtil::binarySearch(sorted, sorted.at(i)), i);
    EXPECT_EQ(ArrayUtil::binarySearch(sorted, 4), -1);
    EXPECT_EQ(ArrayUtil::binarySearch(sorted, 12), -1);
    EXPECT_EQ(ArrayUtil::binarySearch(arrayOf({}), 1), -1);
    EXPECT_EQ(ArrayUtil::binarySearch(arrayOf({"a", "c", "e"}), "e"), 2);
}

TEST(ArrayUtil, GetNumSearchStartsFromZero)
{
    struct Case
    {
        Value input;
        bool getMax;
        double expected;
    };
    // The running result begins at 0, and an element replaces it when it goes further in the
    // wanted direction. So the minimum of 3 and 8 is 0, and the maximum of -3 and -8 is 0 too.
    // Text that is a number counts, as "12" does, while "a" and infinity are passed over.
    const std::vector<Case> cases = {
        {arrayOf({3, 8}), false, 0},
        {arrayOf({-3, 8}), true, 8},
        {arrayOf({"a", -1}), false, -1},
        {arrayOf({-3, -8}), true, 0},
        {arrayOf({}), true, 0},
        {arrayOf({"12", 4}), true, 12},
        {arrayOf({std::numeric_limits<double>::infinity(), 2}), true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrayUtil::getNumSearch(c.input, c.getMax), c.expected) << show(c.input).toStdString();
}

TEST(ArrayUtil, EditsInPlace)
{
    struct Case
    {
        const char* name;
        std::function<Value(const Value&)> edit;
        Value input;
        const char* expected;
    };
    // An index outside the array leaves it as it was, except that insertAt() appends: 9 at index 7
    // of [1, 2] gives [1, 2, 9]. insertAt() takes the value before the index. deleteElement()
    // removes all matches, including neighbours such as the two 5s, where stepping on after a
    // removal would skip one.
    const std::vector<Case> cases = {
        {"swap", [](const Value& a) { return ArrayUtil::arySwap(a, 0, 2); }, arrayOf({1, 2, 3}), "[3, 2, 1]"},
        {"swap past the end", [](const Value& a) { return ArrayUtil::arySwap(a, 0, 3); }, arrayOf({1, 2, 3}),
         "[1, 2, 3]"},
        {"swap negative", [](const Value& a) { return ArrayUtil::arySwap(a, -1, 1); }, arrayOf({1, 2, 3}),
         "[1, 2, 3]"},
        {"swap empty", [](const Value& a) { return ArrayUtil::arySwap(a, 0, 0); }, arrayOf({}), "[]"},
        {"deleteAt", [](const Value& a) { return ArrayUtil::deleteAt(1, a); }, arrayOf({1, 2, 3}), "[1, 3]"},
        {"deleteAt past the end", [](const Value& a) { return ArrayUtil::deleteAt(3, a); }, arrayOf({1, 2, 3}),
         "[1, 2, 3]"},
        {"insertAt", [](const Value& a) { return ArrayUtil::insertAt(9, 1, a); }, arrayOf({1, 2}), "[1, 9, 2]"},
        {"insertAt past the end", [](const Value& a) { return ArrayUtil::insertAt(9, 7, a); }, arrayOf({1, 2}),
         "[1, 2, 9]"},
        {"deleteElement", [](const Value& a) { return ArrayUtil::deleteElement(5, a); }, arrayOf({5, 5, 6}),
         "[6]"},
        {"deleteElement loose", [](const Value& a) { return ArrayUtil::deleteElement("5", a); },
         arrayOf({5, 6, 5}), "[6]"},
    };
    for (const Case& c : cases) {
        const Value result = c.edit(c.input);
        EXPECT_EQ(result, c.input) << c.name << ": not the same array";
        EXPECT_EQ(show(c.input), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(ArrayUtil, CloneIsANewArrayOfTheSameElements)
{
    const Value record = Value::object();
    const Value source = arrayOf({1, record});
    Value copy = ArrayUtil::clone(source);
    EXPECT_NE(copy, source);
    // The copy is shallow: the object inside is shared, while the push below leaves the source's
    // length alone.
    EXPECT_EQ(copy.at(1), record);
    copy.push(2);
    EXPECT_EQ(source.length(), 2);
}

TEST(ArrayUtil, GetSequenceCutsLowToUnsigned)
{
    struct Case
    {
        double low, high;
        const char* expected;
    };
    // The low end is cut to a whole number, 2.7 to 2. A low end of -1 wraps to a huge unsigned
    // number above the high end, which gives an empty sequence. The high end is not cut: 1 is
    // still within 1.5.
    const std::vector<Case> cases = {
        {2, 5, "[2, 3, 4, 5]"}, {3, 3, "[3]"}, {5, 2, "[]"},
        {2.7, 4, "[2, 3, 4]"},  {-1, 3, "[]"}, {0, 1.5, "[0, 1]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(ArrayUtil::getSequence(c.low, c.high)), QString::fromUtf8(c.expected))
            << c.low << ".." << c.high;
}

// Both shuffles make a new array holding a permutation of the elements and reach every order.
TEST(ArrayUtil, ShufflesAreNewPermutations)
{
    const std::vector<std::pair<const char*, Value (*)(const Value&)>> shuffles = {
        {"arrayRandSort", &ArrayUtil::arrayRandSort},
        {"shuffle", &ArrayUtil::shuffle},
    };
    const Value source = arrayOf({"a", "b", "c"});
    for (const auto& [name, shuffle] : shuffles) {
        std::map<QString, int> seen;
        for (int run = 0; run < 3000; ++run) {
            const Value result = shuffle(source);
            ASSERT_NE(result, source) << name;
            QStringList letters;
            for (qsizetype i = 0; i < result.length(); ++i)
                letters << result.at(i).toString();
            const QString order = letters.join(QString());
            // Three distinct letters mean that none was lost to a duplicate.
            ASSERT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), 3)
                << name << " " << order.toStdString();
            ++seen[order];
        }
        EXPECT_EQ(show(source), QStringLiteral("['a', 'b', 'c']")) << name;
        // Three elements have 3 * 2 * 1 = 6 orders, and 3000 runs leave practically no chance of
        // missing one by luck.
        EXPECT_EQ(seen.size(), 6u) << name;
    }
    EXPECT_EQ(ArrayUtil::shuffle(arrayOf({})).length(), 0);
}

// Each position is drawn uniformly from those left, so all six orders are equally likely.
TEST(ArrayUtil, ArrayRandSortIsUniform)
{
    const Value source = arrayOf({1, 2, 3});
    std::map<QString, int> seen;
    for (int run = 0; run < 6000; ++run)
        ++seen[show(ArrayUtil::arrayRandSort(source))];
    // Each order is expected 6000 / 6 = 1000 times with a standard deviation of about 29, so the
    // bounds are nearly seven deviations away. An order that did not come up has no entry here,
    // but the other five would then average 1200 and break the upper bound.
    for (const auto& [order, count] : seen)
        EXPECT_TRUE(count > 800 && count < 1200) << order.toStdString() << " " << count;
}

} // namespace
