/*
 * Pins the JSON text written for various kinds of value and the values read back from text.
 * Writing keeps an object's own member order and refuses cycles by throwing. Reading reports bad
 * text through an empty result and sorts members by name, so text made from a parsed object can
 * differ in order from its source.
 */
#include "platform/codec/Json.h"

#include "platform/core/Error.h"
#include "support/ValueBuilders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::Json;
using platform::Value;

TEST(JsonTest, WritesValuesAsTheRuntimeDoes)
{
    // Undefined is null at the top and inside an array, where dropping it would shift later
    // elements, but an undefined object member vanishes. NaN, infinity and byte arrays have no
    // JSON form and come out as null.
    struct Case
    {
        Value value;
        const char* json;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {Value(), "null"},
        {Value::null(), "null"},
        {Value(true), "true"},
        {Value(-7), "-7"},
        {Value(2.5), "2.5"},
        {Value(3.0), "3"},
        {Value(nan), "null"},
        {Value(std::numeric_limits<double>::infinity()), "null"},
        {Value(QStringLiteral("a\"b\\c\n\r\t\x01/中\u2028")), "\"a\\\"b\\\\c\\n\\r\\t\\u0001/中\u2028\""},
        {Value::date(0), "\"1970-01-01T00:00:00.000Z\""},
        {Value::date(nan), "null"},
        {arrayOf({Value(1), Value(), Value(nan), Value("x")}), "[1,null,null,\"x\"]"},
        {objectOf({{"b", Value(1)}, {"skipped", Value()}, {"a", arrayOf({})}, {"n", Value::null()}}),
         "{\"b\":1,\"a\":[],\"n\":null}"},
        {Value::bytes("ab"), "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Json::stringify(c.value), QString::fromUtf8(c.json)) << c.json;
}

TEST(JsonTest, RefusesAValueThatContainsItself)
{
    Value outer = Value::object();
    Value inner = arrayOf({Value(1)});
    outer.set(QStringLiteral("inner"), inner);
    // Closes the cycle after inner is already stored in outer. This works because outer holds the
    // same array, not a copy.
    inner.push(outer);
    EXPECT_THROW(Json::stringify(outer), platform::Error);

    // The same value twice side by side is no cycle.
    const Value shared = arrayOf({Value(1)});
    EXPECT_EQ(Json::stringify(arrayOf({shared, shared})), QStringLiteral("[[1],[1]]"));
}

TEST(JsonTest, ReadsAnyValueAndRoundTrips)
{
    const Value parsed =
        *Json::parse(R"( {"method":"CalledApp","arguments":["3",4,4.5,true,null,{"k":[]}]} )");
    ASSERT_TRUE(parsed.isObject());
    EXPECT_EQ(parsed[QStringLiteral("method")].toString(), QStringLiteral("CalledApp"));
    const Value arguments = parsed[QStringLiteral("arguments")];
    ASSERT_EQ(arguments.length(), 6);
    // The parser keeps 4 as an int, while 4.5 comes back as a fractional number.
    EXPECT_TRUE(arguments.at(1).isInt());
    EXPECT_EQ(arguments.at(2).toNumber(), 4.5);
    EXPECT_TRUE(arguments.at(4).isNull());
    EXPECT_TRUE(arguments.at(5)[QStringLiteral("k")].isArray());
    // Members come in the order of their names.
    EXPECT_EQ(Json::stringify(parsed),
              QStringLiteral(R"({"arguments":["3",4,4.5,true,null,{"k":[]}],"method":"CalledApp"})"));

    // The first character is written as an escape and the second as raw UTF-8 bytes; both forms
    // may share one string.
    EXPECT_EQ(Json::parse("\"\\u4e2d\xe6\x96\x87\"")->toString(), QStringLiteral("中文"));
    EXPECT_EQ(Json::parse("12")->toInt32(), 12);
    EXPECT_TRUE(Json::parse("null")->isNull());
}

TEST(JsonTest, RefusesWhatIsNotOneJsonValue)
{
    for (const char* text : {"", "{", "1,2", "1],[2", "{'a':1}", "[1,]", "undefined"})
        EXPECT_FALSE(Json::parse(text).has_value()) << text;
    // Well formed, with 5000 balanced levels, so only the nesting depth can make it fail.
    EXPECT_FALSE(Json::parse(QByteArray(5000, '[') + QByteArray(5000, ']')).has_value()) << "too deep";
}
