/*
 * Checks Amf3Reader in two ways: on bytes from Amf3Writer, where what comes back must match what
 * went in, and on hex written by hand, for encodings and errors the round trips do not cover.
 * dump() turns a value into text that includes its types, and readBack() does the write and the
 * read in one call. everyKind() supplies the record for both the round trip and the truncation
 * test, so a kind added there is covered by both. The failure tests also look at the error text,
 * which gives a byte offset and a reason.
 */
#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Amf3Reader;
using platform::Amf3Writer;
using platform::Value;

namespace {

// Structure and types, so that a round trip can be compared as text.
QString dump(const Value& v)
{
    // The type is part of the text, so an int 3 and a double 3 do not compare equal. Arrays and
    // objects recurse with no check for cycles, so a value that holds itself must not be passed
    // in.
    switch (v.type()) {
    case Value::Type::Undefined:
        return QStringLiteral("undefined");
    case Value::Type::Null:
        return QStringLiteral("null");
    case Value::Type::Bool:
        return v.toBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Type::Int:
        return QStringLiteral("int:") + v.toString();
    case Value::Type::Double:
        // The sign is taken with signbit and the digits from the absolute value, because -0.0
        // equals 0.0 in a comparison. A round trip that lost the sign of negZero would otherwise
        // go unnoticed.
        return QStringLiteral("double:") + (std::signbit(v.toNumber()) ? QStringLiteral("-") : QString())
               + Value::numberToString(std::fabs(v.toNumber()));
    case Value::Type::String:
        return QStringLiteral("str:\"%1\"").arg(v.stringValue());
    case Value::Type::Date:
        return QStringLiteral("date:") + Value::numberToString(v.dateValue());
    case Value::Type::Xml:
        return QStringLiteral("xml:\"%1\"").arg(v.stringValue());
    case Value::Type::Bytes:
        return QStringLiteral("bytes:") + QString::fromLatin1(v.bytesData()->toHex());
    case Value::Type::Array: {
        QStringList parts;
        // Items by index come first, then the named members as key=value, so a named member that
        // turned into an item would change the text.
        for (qsizetype i = 0; i < v.length(); ++i)
            parts << dump(v.at(i));
        for (const QString& key : v.keys())
            parts << key + QLatin1Char('=') + dump(v.get(key));
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case Value::Type::Object: {
        // Class name, sealed names and the dynamic flag are written ahead of the members, so a
        // loss of traits shows even if the members survive. The sealedOnly object of everyKind()
        // gives Point<x>{x=double:2.5}.
        const auto data = v.objectData();
        QStringList parts;
        for (const QString& key : v.keys())
            parts << key + QLatin1Char('=') + dump(v.get(key));
        return data->className + QLatin1Char('<') + data->sealedNames.join(QLatin1Char(','))
               + (data->dynamic ? QStringLiteral(";dynamic>{") : QStringLiteral(">{")) + parts.join(QLatin1Char(','))
               + QLatin1Char('}');
    }
    }
    return {};
}

Value readBack(const Value& v)
{
    QString error;
    const auto back = Amf3Reader::read(Amf3Writer::write(v), &error);
    // A failed read is recorded with its reason but does not stop the test; the caller then goes
    // on with an undefined value.
    EXPECT_TRUE(back) << error.toStdString();
    return back.value_or(Value());
}

// A record holding every kind of value.
Value everyKind()
{
    Value record = Value::object();
    record.set(QStringLiteral("undefined"), Value());
    record.set(QStringLiteral("null"), Value::null());
    record.set(QStringLiteral("false"), false);
    record.set(QStringLiteral("true"), true);
    record.set(QStringLiteral("zero"), 0);
    // The two ends of the range that AMF 3 can hold as an integer, 268435455 and -268435456. They
    // must come back as ints; one step further out is a matter for the U29 range test.
    record.set(QStringLiteral("maxU29"), (1 << 28) - 1);
    record.set(QStringLiteral("minU29"), -(1 << 28));
    record.set(QStringLiteral("tenth"), 0.1);
    record.set(QStringLiteral("negZero"), -0.0);
    record.set(QStringLiteral("inf"), std::numeric_limits<double>::infinity());
    record.set(QStringLiteral("wholeDouble"), 3.0);
    record.set(QStringLiteral("empty"), QString());
    record.set(QStringLiteral("text"), QStringLiteral("记事 note 😀"));
    // The same text a second time, since AMF 3 can replace a repeated string by a reference to the
    // first.
    record.set(QStringLiteral("text2"), QStringLiteral("记事 note 😀"));
    record.set(QStringLiteral("date"), Value::date(1767225600123.0));
    record.set(QStringLiteral("xml"), Value::xml(QStringLiteral("<note id=\"1\">日</note>")));
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    record.set(QStringLiteral("bytes"), Value::bytes(QByteArray("\x00\xff\x10", 3)));
    record.set(QStringLiteral("noBytes"), Value::bytes());
    Value array = Value::array();
    array.push(1);
    // Indices 1 and 2 are never set, so the array has a hole between its first and last item as
    // well as a named member.
    array.setAt(3, QStringLiteral("after a hole"));
    array.set(QStringLiteral("named"), true);
    record.set(QStringLiteral("array"), array);
    record.set(QStringLiteral("emptyArray"), Value::array());
    Value typed = Value::object(QStringLiteral("com.example.Note"));
    // Only id is declared sealed, so extra has to travel as a dynamic member of the same object.
    typed.objectData()->sealedNames = {QStringLiteral("id")};
    typed.set(QStringLiteral("id"), 7);
    typed.set(QStringLiteral("extra"), QStringLiteral("dynamic member"));
    record.set(QStringLiteral("typed"), typed);
    Value sealedOnly = Value::object(QStringLiteral("Point"));
    sealedOnly.objectData()->sealedNames = {QStringLiteral("x")};
    sealedOnly.objectData()->dynamic = false;
    sealedOnly.set(QStringLiteral("x"), 2.5);
    record.set(QStringLiteral("sealedOnly"), sealedOnly);
    Value nested = Value::object();
    nested.set(QStringLiteral("inner"), Value::object());
    record.set(QStringLiteral("nested"), nested);
    return record;
}

} // namespace

TEST(Amf3ReaderTest, EveryKindOfValueSurvivesARoundTrip)
{
    const Value record = everyKind();
    const Value back = readBack(record);
    EXPECT_EQ(dump(back).toStdString(), dump(record).toStdString());
    // NaN does not equal itself, so it gets its own check with isnan instead of a place in the
    // record.
    EXPECT_TRUE(std::isnan(readBack(Value(std::numeric_limits<double>::quiet_NaN())).toNumber()));
}

TEST(Amf3ReaderTest, SealedMemberTheObjectLacksComesBackUndefined)
{
    Value typed = Value::object(QStringLiteral("Note"));
    typed.objectData()->sealedNames = {QStringLiteral("id"), QStringLiteral("missing")};
    typed.set(QStringLiteral("id"), 7);
    const Value back = readBack(typed);
    // The key list matches the sealed names, missing included: the reader makes a member for each
    // declared name, even where the written object had no value.
    EXPECT_EQ(back.keys(), typed.objectData()->sealedNames);
    EXPECT_TRUE(back.get(QStringLiteral("missing")).isUndefined());
}

TEST(Amf3ReaderTest, IntsOutsideTheU29RangeComeBackAsEqualDoubles)
{
    // One step past each end of the range, 268435456 and -268435457, and the two extremes of int.
    // A double holds a 32-bit int exactly, so the type changes but the number does not.
    for (const int i : {1 << 28, -(1 << 28) - 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        const Value back = readBack(Value(i));
        EXPECT_EQ(back.type(), Value::Type::Double) << i;
        EXPECT_EQ(back.toNumber(), double(i));
    }
}

TEST(Amf3ReaderTest, SharedHandlesStaySharedAndDistinctOnesStayDistinct)
{
    Value map = Value::object();
    Value note = Value::object();
    note.set(QStringLiteral("t"), QStringLiteral("title"));
    // Same content as note but a separate object. It must not be merged with note, so sharing has
    // to follow identity and not equal content.
    Value twin = Value::object();
    twin.set(QStringLiteral("t"), QStringLiteral("title"));
    const Value tags = Value::array();
    const Value blob = Value::bytes("blob");
    map.set(QStringLiteral("n1"), note);
    map.set(QStringLiteral("n2"), twin);
    map.set(QStringLiteral("again"), note);
    // The note already sits in the map under two keys. Copies of a Value share their data, so
    // members set now are seen through the map as well.
    note.set(QStringLiteral("tags"), tags);
    twin.set(QStringLiteral("tags"), tags);
    note.set(QStringLiteral("blob"), blob);
    twin.set(QStringLiteral("blob"), blob);

    const Value back = readBack(map);
    const Value n1 = back.get(QStringLiteral("n1"));
    const Value n2 = back.get(QStringLiteral("n2"));
    // Pointers are compared, not contents, since two equal copies would pass a comparison by
    // content.
    EXPECT_EQ(back.get(QStringLiteral("again")).objectData(), n1.objectData());
    EXPECT_NE(n1.objectData(), n2.objectData());
    EXPECT_EQ(n1.get(QStringLiteral("tags")).arrayData(), n2.get(QStringLiteral("tags")).arrayData());
    EXPECT_EQ(n1.get(QStringLiteral("blob")).bytesData(), n2.get(QStringLiteral("blob")).bytesData());

    // A change through one holder shows through the other, as before writing.
    Value again = back.get(QStringLiteral("again"));
    again.set(QStringLiteral("t"), QStringLiteral("changed"));
    EXPECT_EQ(n1.get(QStringLiteral("t")).toString(), QStringLiteral("changed"));
}

TEST(Amf3ReaderTest, ReadsWhatOnlyOtherWritersProduce)
{
    // Some hex strings are written in pieces to set parts of an encoding apart; the compiler joins
    // adjacent literals before fromHex() sees them.
    const struct
    {
        const char* what;
        const char* hex;
        const char* dump;
    } cases[] = {
        {"XMLDocument reads as xml", "07093c612f3e", "xml:\"<a/>\""},
        {"date reference", "090501" "08013ff0000000000000" "0802", "[date:1,date:1]"},
        {"xml reference", "090501" "0b0378" "0b02", "[xml:\"x\",xml:\"x\"]"},
        {"bytes after the value are left unread", "0401ff", "int:1"},
        {"non-minimal U29", "048001", "int:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        const auto value = Amf3Reader::read(QByteArray::fromHex(c.hex), &error);
        // Has to be an ASSERT, as the next line dereferences the value.
        ASSERT_TRUE(value) << error.toStdString();
        EXPECT_EQ(dump(*value).toStdString(), c.dump);
    }
}

TEST(Amf3ReaderTest, HostileInputFailsWithOffsetAndReason)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        // A part of the expected error, matched with contains(), so a case may give the whole text
        // or just the words that matter to it.
        const char* message;
    } cases[] = {
        {"no bytes", "", "AMF 3: offset 0: unexpected end of data"},
        {"unknown marker", QByteArray::fromHex("12"), "offset 0: unknown marker 0x12"},
        {"vector", QByteArray::fromHex("0d0300000000"), "offset 0: vectors and dictionaries (marker 0x0d)"},
        {"dictionary", QByteArray::fromHex("110100"), "marker 0x11"},
        {"truncated double", QByteArray::fromHex("053ff0"), "offset 1: double needs 8 bytes, 2 left"},
        {"string longer than the input", QByteArray::fromHex("06bfffffff41"), "offset 5: string needs 134217727 bytes, 1 left"},
        {"byte array longer than the input", QByteArray::fromHex("0cbfffffff"), "byte array needs 134217727 bytes"},
        {"array count larger than the input", QByteArray::fromHex("09bfffffff01"), "array items needs 134217727 bytes"},
        {"sealed count larger than the input", QByteArray::fromHex("0abffffff301"), "sealed member names needs"},
        {"string reference out of range", QByteArray::fromHex("0602"), "offset 1: string reference 1 outside the 0 strings"},
        {"object reference out of range", QByteArray::fromHex("090501" "0a0b0101" "0a04"),
         "offset 8: object reference 2 outside the 2 objects"},
        {"traits reference out of range", QByteArray::fromHex("0a05"), "offset 1: traits reference 1 outside the 0 traits"},
        {"externalizable traits", QByteArray::fromHex("0a07" "0354" "00"), "offset 1: externalizable class \"T\""},
        {"array holding itself", QByteArray::fromHex("090301" "0900"), "offset 4: object reference 0 points at an object still being read (a cycle)"},
        {"object holding itself", QByteArray::fromHex("0a0b01" "0361" "0a00" "01"), "a cycle"},
        {"date reference to an open array", QByteArray::fromHex("090301" "0800"), "a cycle"},
        {"member list without its end", QByteArray::fromHex("0a0b01" "0361" "0401"), "offset 7: unexpected end of data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        // Lengths and counts are held against the bytes left before the content is read, so a
        // string of 134217727 bytes with 1 left fails at once. References count from 0, so with
        // two objects reference 2 is already outside. A reference to a container that is still
        // being read is refused as a cycle.
        EXPECT_FALSE(Amf3Reader::read(c.bytes, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
    }
}

TEST(Amf3ReaderTest, EveryTruncationOfAValidEncodingFails)
{
    const QByteArray bytes = Amf3Writer::write(everyKind());
    // Runs from the empty input to one byte short of the whole, so a cut falls inside each marker,
    // length and payload of the record at least once. A reader that filled in a default at the end
    // of the data would succeed here and fail the test.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        QString error;
        EXPECT_FALSE(Amf3Reader::read(bytes.left(n), &error)) << n;
        EXPECT_TRUE(error.startsWith(QStringLiteral("AMF 3: offset "))) << error.toStdString();
    }
}

TEST(Amf3ReaderTest, NestingIsLimitedToMaxDepth)
{
    // Arrays of one item, each holding the next; the innermost is empty.
    const auto nested = [](int levels) { return QByteArray::fromHex("090301").repeated(levels - 1) + QByteArray::fromHex("090101"); };
    // Exactly maxDepth levels still pass. The call gives no error string, which is optional.
    EXPECT_TRUE(Amf3Reader::read(nested(Amf3Reader::maxDepth)));
    QString error;
    EXPECT_FALSE(Amf3Reader::read(nested(Amf3Reader::maxDepth + 1), &error));
    // Each outer array takes 3 bytes, so the first level too many starts right after 256 of them,
    // at offset 3 * 256 = 768.
    EXPECT_TRUE(error.contains(QStringLiteral("offset %1: nesting deeper than 256").arg(3 * Amf3Reader::maxDepth)))
        << error.toStdString();
    // Far deeper input fails the same way instead of exhausting the stack.
    EXPECT_FALSE(Amf3Reader::read(nested(1'000'000)));
}
