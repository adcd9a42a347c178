/*
 * Checks the AMF3 encoder against encodings given as hex, then decodes the same hex and encodes
 * the result again. A table pairs values with their bytes and one loop runs both directions, so a
 * row pins writer and reader at once. Rows that repeat strings, traits or objects also pin the
 * reference tables, whose indexes follow the order of writing. A value that contains itself is
 * tested apart, because the reader refuses its bytes.
 */
#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"
#include "support/ValueBuilders.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Amf3Reader;
using platform::Amf3Writer;
using platform::Value;

namespace {

Value objectWith(const QString& key, const Value& value)
{
    Value object = Value::object();
    object.set(key, value);
    return object;
}

// Fixes the member order and clears the dynamic flag through the data that point shares. The
// traits header is then 2 << 4 | 3 = 0x23: two sealed members, with the low bits for an inline
// object and inline traits. A dynamic object would also carry 0x08.
Value typedPoint(int x, int y)
{
    Value point = Value::object(QStringLiteral("T"));
    const auto data = point.objectData();
    data->sealedNames = {QStringLiteral("x"), QStringLiteral("y")};
    data->dynamic = false;
    point.set(QStringLiteral("x"), x);
    point.set(QStringLiteral("y"), y);
    return point;
}

struct KnownBytes
{
    const char* what;
    std::function<Value()> make;
    // Must be lower case, since it is compared as text with the output of toHex(). Adjacent
    // literals in a row join into one string; the splits only mark parts of the encoding.
    const char* hex;
};

// Hand-made encodings: the writer must produce exactly these, and reading them back and writing
// again must give the same bytes.
const std::vector<KnownBytes> knownBytes = {
    {"undefined", [] { return Value(); }, "00"},
    {"null", [] { return Value::null(); }, "01"},
    {"false", [] { return Value(false); }, "02"},
    {"true", [] { return Value(true); }, "03"},
    {"int 0", [] { return Value(0); }, "0400"},
    {"int 127, last one-byte U29", [] { return Value(127); }, "047f"},
    {"int 128, first two-byte U29", [] { return Value(128); }, "048100"},
    {"int 16383, last two-byte U29", [] { return Value(16383); }, "04ff7f"},
    {"int 16384, first three-byte U29", [] { return Value(16384); }, "04818000"},
    {"int 2097151, last three-byte U29", [] { return Value(2097151); }, "04ffff7f"},
    {"int 2097152, first four-byte U29", [] { return Value(2097152); }, "0480c08000"},
    {"int 2^28-1, largest U29 int", [] { return Value((1 << 28) - 1); }, "04bfffffff"},
    {"int -1", [] { return Value(-1); }, "04ffffffff"},
    {"int -2^28, smallest U29 int", [] { return Value(-(1 << 28)); }, "04c0808000"},
    {"int 2^28 goes as a double", [] { return Value(1 << 28); }, "0541b0000000000000"},
    {"int -2^28-1 goes as a double", [] { return Value(-(1 << 28) - 1); }, "05c1b0000001000000"},
    {"int 2^31-1 goes as a double", [] { return Value(2147483647); }, "0541dfffffffc00000"},
    {"double", [] { return Value(0.5); }, "053fe0000000000000"},
    {"empty string", [] { return Value(QString()); }, "0601"},
    {"string", [] { return Value("hello"); }, "060b68656c6c6f"},
    {"non-ASCII string counts UTF-8 bytes", [] { return Value(QStringLiteral("中")); }, "0607e4b8ad"},
    {"repeated string is a reference; the empty string never is",
     [] { return arrayOf({"ab", "ab", "", "", "cd", "cd"}); }, "090d01" "06056162" "0600" "0601" "0601" "06056364" "0602"},
    {"date", [] { return Value::date(0.5); }, "08013fe0000000000000"},
    {"xml", [] { return Value::xml(QStringLiteral("<a/>")); }, "0b093c612f3e"},
    {"legacy xml document keeps its marker",
     [] { return Value::xml(QStringLiteral("<a/>"), Value::XmlForm::Document); }, "07093c612f3e"},
    {"byte array", [] { return Value::bytes(QByteArray("\x01\x00", 2)); }, "0c050100"},
    {"array with an associative part", [] {
         // The dense count 1 becomes 1 << 1 | 1 = 03. The named part follows and ends with the
         // empty key 01, and the dense element comes last.
         Value a = arrayOf({true});
         a.set(QStringLiteral("k"), 1);
         return a;
     }, "0903" "036b0401" "01" "03"},
    {"anonymous object", [] { return objectWith(QStringLiteral("a"), 1); }, "0a0b01" "03610401" "01"},
    {"second anonymous object uses a traits reference, its key a string reference",
     [] { return arrayOf({objectWith(QStringLiteral("a"), 1), objectWith(QStringLiteral("a"), 2)}); },
     "090501" "0a0b010361040101" "0a01" "000402" "01"},
    {"typed sealed object, then a traits reference",
     [] { return arrayOf({typedPoint(1, 2), typedPoint(3, 4)}); },
     "090501" "0a23" "0354" "0378" "0379" "0401" "0402" "0a01" "0403" "0404"},
    {"typed dynamic object with a sealed and a dynamic member", [] {
         // One sealed name and the dynamic bit give 1 << 4 | 8 | 3 = 1b. The value of x goes out
         // without its key, which the traits hold, while d is a key and value pair closed by 01.
         Value o = Value::object(QStringLiteral("T"));
         o.objectData()->sealedNames = {QStringLiteral("x")};
         o.set(QStringLiteral("x"), 1);
         o.set(QStringLiteral("d"), 2);
         return o;
     }, "0a1b" "0354" "0378" "0401" "0364" "0402" "01"},
    {"shared object is an object reference; the array itself is object 0", [] {
         const Value shared = Value::object();
         return arrayOf({shared, shared});
     }, "090501" "0a0b0101" "0a02"},
    {"dates and xml take object indexes", [] {
         // Array, date and xml take 0, 1 and 2, so the byte array is 3 and its repeat is 3 << 1 =
         // 06.
         const Value shared = Value::bytes("x");
         return arrayOf({Value::date(0), Value::xml(QString()), shared, shared});
     }, "090901" "08010000000000000000" "0b01" "0c0378" "0c06"},
};

} // namespace

TEST(Amf3WriterTest, WritesKnownBytesThatReadBackToTheSameBytes)
{
    for (const KnownBytes& known : knownBytes) {
        SCOPED_TRACE(known.what);
        EXPECT_EQ(Amf3Writer::write(known.make()).toHex(), QByteArray(known.hex));
        QString error;
        // Decodes the hand-made hex, not the writer's output, so a writer mistake cannot hide a
        // reader mistake.
        const auto back = Amf3Reader::read(QByteArray::fromHex(known.hex), &error);
        // Ends the test at the first unreadable row, as *back below needs a value.
        ASSERT_TRUE(back) << error.toStdString();
        EXPECT_EQ(Amf3Writer::write(*back).toHex(), QByteArray(known.hex));
    }
}

TEST(Amf3WriterTest, SelfContainingObjectIsWrittenAsAReferenceThatTheReaderRefuses)
{
    Value record = Value::object();
    record.set(QStringLiteral("self"), record);
    const QByteArray bytes = Amf3Writer::write(record);
    // Done once the bytes are taken, so that the record no longer holds itself when the test ends.
    record.remove(QStringLiteral("self"));

    // The record is object 0, so the member's value is 0a 00, and 01 closes the dynamic members.
    EXPECT_EQ(bytes.toHex(), QByteArray("0a0b01" "0973656c66" "0a00" "01"));
    QString error;
    EXPECT_FALSE(Amf3Reader::read(bytes, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cycle"))) << error.toStdString();
}
