/*
 * Tests two pairs of percent codings with tables of input and expected output: escape and unescape
 * work on UTF-16 code units, the URI component pair on UTF-8 bytes. Both decoders leave a
 * malformed escape as it stands and go on with the rest of the text. The last test runs each pair
 * over one mixed text.
 */
#include "platform/codec/UrlEscape.h"

#include <gtest/gtest.h>

using platform::UrlEscape;

namespace {

struct Case
{
    QString in;
    QString out;
};

// Compares as UTF-8, so out must not hold a lone surrogate, which has no UTF-8 form of its own.
void expectAll(QString (*function)(const QString&), const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(function(c.in).toStdString(), c.out.toStdString()) << "input: " << c.in.toStdString();
}

// One code point, but two UTF-16 units (D83D DE00) and four UTF-8 bytes, so the two codings give
// it different lengths.
const QString emoji = QStringLiteral("😀");
const QString loneSurrogate = QString(QChar(0xD800));

} // namespace

TEST(UrlEscapeTest, EscapeUsesCodeUnits)
{
    // Units below 0x100 become %XX, so é is %E9, and larger ones become %uXXXX.
    expectAll(UrlEscape::escape, {
        {QStringLiteral("aZ09@*_+-./"), QStringLiteral("aZ09@*_+-./")},
        {QStringLiteral("a b&=?!~'()%"), QStringLiteral("a%20b%26%3D%3F%21%7E%27%28%29%25")},
        {QStringLiteral("é\n"), QStringLiteral("%E9%0A")},
        {QStringLiteral("中"), QStringLiteral("%u4E2D")},
        {emoji, QStringLiteral("%uD83D%uDE00")},
    });
}

TEST(UrlEscapeTest, UnescapeTakesLatin1BytesAndUtf16UnitsAndLeavesMalformedEscapes)
{
    // Each %XX is one character here, so %E4%B8%AD gives three characters and not 中. After a bad
    // escape scanning resumes at the very next character: in %%41 the first sign stays and %41
    // becomes A.
    expectAll(UrlEscape::unescape, {
        {QStringLiteral("a%20b%2b"), QStringLiteral("a b+")},
        {QStringLiteral("%E9"), QStringLiteral("é")},
        {QStringLiteral("%E4%B8%AD"), QStringLiteral("\u00E4\u00B8\u00AD")},
        {QStringLiteral("%u4e2d%u4E2D"), QStringLiteral("中中")},
        {QStringLiteral("%uD83D%uDE00"), emoji},
        {QStringLiteral("100%"), QStringLiteral("100%")},
        {QStringLiteral("%4"), QStringLiteral("%4")},
        {QStringLiteral("%zz%"), QStringLiteral("%zz%")},
        {QStringLiteral("%u12"), QStringLiteral("%u12")},
        {QStringLiteral("%u12zz"), QStringLiteral("%u12zz")},
        {QStringLiteral("%uzz"), QStringLiteral("%uzz")},
        {QStringLiteral("%%41"), QStringLiteral("%A")},
    });
}

TEST(UrlEscapeTest, EncodeUriComponentUsesUtf8)
{
    expectAll(UrlEscape::encodeUriComponent, {
        {QStringLiteral("aZ09-_.!~*'()"), QStringLiteral("aZ09-_.!~*'()")},
        {QStringLiteral("a b+/@&=?#%"), QStringLiteral("a%20b%2B%2F%40%26%3D%3F%23%25")},
        {QStringLiteral("é中"), QStringLiteral("%C3%A9%E4%B8%AD")},
        {emoji, QStringLiteral("%F0%9F%98%80")},
        {loneSurrogate, QStringLiteral("%EF%BF%BD")},
    });
}

TEST(UrlEscapeTest, DecodeUriComponentTakesUtf8AndLeavesMalformedEscapes)
{
    // Only valid UTF-8 is decoded. %C0%80 is an overlong NUL, %ED%A0%80 would be the surrogate
    // D800 and %F4%90%80%80 is 0x110000, past the last code point, so all three stay. In %E4%41
    // the lead byte lacks its continuation and stays, while %41 still becomes A.
    expectAll(UrlEscape::decodeUriComponent, {
        {QStringLiteral("a%20b%2B%2f"), QStringLiteral("a b+/")},
        {QStringLiteral("%e4%b8%ad%C3%A9"), QStringLiteral("中é")},
        {QStringLiteral("%F0%9F%98%80"), emoji},
        {QStringLiteral("%41%E4%B8%ADx"), QStringLiteral("A中x")},
        {QStringLiteral("%E4%B8"), QStringLiteral("%E4%B8")},
        {QStringLiteral("%E4%41"), QStringLiteral("%E4A")},
        {QStringLiteral("%E4%B8%AD%E4"), QStringLiteral("中%E4")},
        {QStringLiteral("%C0%80"), QStringLiteral("%C0%80")},
        {QStringLiteral("%ED%A0%80"), QStringLiteral("%ED%A0%80")},
        {QStringLiteral("%F4%90%80%80"), QStringLiteral("%F4%90%80%80")},
        {QStringLiteral("%B8"), QStringLiteral("%B8")},
        {QStringLiteral("%u4E2D"), QStringLiteral("%u4E2D")},
        {QStringLiteral("100%"), QStringLiteral("100%")},
        {QStringLiteral("%zz%4"), QStringLiteral("%zz%4")},
    });
}

TEST(UrlEscapeTest, DecodingUndoesEncoding)
{
    // Holds a literal % and +: the first must itself be escaped, and the second must not come back
    // as a space.
    const QString text = QStringLiteral("记事 100% a+b=c&d/é?") + emoji;
    EXPECT_EQ(UrlEscape::unescape(UrlEscape::escape(text)), text);
    EXPECT_EQ(UrlEscape::decodeUriComponent(UrlEscape::encodeUriComponent(text)), text);
}
