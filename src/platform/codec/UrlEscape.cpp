/*
 * Escapes and unescapes URL text in two schemes. escape and unescape treat each 16-bit unit
 * separately, while the component pair goes through UTF-8, with decodeUtf8At checking and joining
 * escaped bytes. The hex helpers report failure as -1, and both decoders answer that by copying
 * the current character and moving on by one, so decoding cannot fail. The functions keep no state
 * between calls.
 */
#include "platform/codec/UrlEscape.h"

#include <QByteArray>

#include <utility>

namespace platform {

namespace {

// Output uses capital digits; hexValue reads both cases.
const char hexDigits[] = "0123456789ABCDEF";

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The value of `digits` hex digits at text[at], or -1.
int hexAt(const QString& text, qsizetype at, int digits)
{
    // Also covers a start past the end, so callers need not check the bounds first.
    if (at + digits > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = hexValue(text[at + i]);
        if (d < 0)
            return -1;
        // "2F" gives 2 * 16 + 15 = 47, the slash.
        value = value * 16 + d;
    }
    return value;
}

// The byte of "%XX" at text[at], or -1.
int escapedByteAt(const QString& text, qsizetype at)
{
    return at < text.size() && text[at] == QLatin1Char('%') ? hexAt(text, at + 1, 2) : -1;
}

bool isAsciiAlnum(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Needs a byte from 0 to 255: a larger value would index past the digit table.
void appendPercent(QString& out, int byte)
{
    out += QLatin1Char('%');
    out += QLatin1Char(hexDigits[byte >> 4]);
    out += QLatin1Char(hexDigits[byte & 0xF]);
}

// One UTF-8 sequence of escaped bytes at text[at]: its code point and the text it spans, or -1.
char32_t decodeUtf8At(const QString& text, qsizetype at, qsizetype& spanned)
{
    const int lead = escapedByteAt(text, at);
    int extra = 0;
    char32_t cp = 0;
    // The bounds of the second byte rule out overlong forms, surrogates and values past U+10FFFF.
    int low = 0x80;
    int high = 0xBF;
    // C0 and C1 could only start overlong forms and 80 to BF are continuation bytes, so neither
    // may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return char32_t(-1);
    }
    for (int i = 1; i <= extra; ++i) {
        // Each escape spans three characters. A missing or malformed one yields -1, which is below
        // low and so fails the same test.
        const int b = escapedByteAt(text, at + 3 * i);
        if (b < low || b > high)
            return char32_t(-1);
        // For %C3%A9 the lead leaves 3 and the second byte adds six bits: 3 << 6 | 0x29 = 0xE9.
        cp = cp << 6 | char32_t(b & 0x3F);
        // Only the second byte has narrowed bounds; the later ones take the full continuation
        // range.
        low = 0x80;
        high = 0xBF;
    }
    spanned = 3 * (extra + 1);
    return cp;
}

// UTF-8 of the text with each lone surrogate as U+FFFD (Qt's own conversion writes "?").
QByteArray toUtf8Replacing(QString text)
{
    // The by-value parameter is edited in place. as_const keeps the reads from detaching the
    // string, so text without lone surrogates is not copied.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = std::as_const(text)[i];
        // Steps over the low half as well, which would otherwise look like a lone surrogate on the
        // next turn.
        if (c.isHighSurrogate() && i + 1 < text.size() && std::as_const(text)[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text.toUtf8();
}

} // namespace

QString UrlEscape::escape(const QString& text)
{
    static const QLatin1String kept("@*_+-./");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The range test comes first because narrowing to char drops the high byte: U+0141 would
        // pass as "A".
        if (isAsciiAlnum(u) || (u < 0x80 && kept.contains(QLatin1Char(char(u))))) {
            out += c;
        } else if (u < 0x100) {
            appendPercent(out, u);
        } else {
            out += QLatin1String("%u");
            // Takes four bits at a time from the top: U+20AC gives %u20AC. A character past U+FFFF
            // comes out as two such escapes, one for each surrogate.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(hexDigits[(u >> shift) & 0xF]);
        }
    }
    return out;
}

QString UrlEscape::unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('u')) {
                const int unit = hexAt(text, i + 2, 4);
                if (unit >= 0) {
                    out += QChar(char16_t(unit));
                    // Together with the loop's own step this passes the six characters of %uXXXX;
                    // the two-digit case below adds 2 for its three.
                    i += 5;
                    continue;
                }
            }
            // A malformed %u escape gets here too and fails at once, as "u" is no hex digit, so
            // its percent sign is copied as it stands.
            const int byte = hexAt(text, i + 1, 2);
            if (byte >= 0) {
                out += QChar(char16_t(byte));
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString UrlEscape::encodeUriComponent(const QString& text)
{
    static const QLatin1String kept("-_.!~*'()");
    const QByteArray utf8 = toUtf8Replacing(text);
    QString out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto b = quint8(ch);
        if (isAsciiAlnum(b) || (b < 0x80 && kept.contains(QLatin1Char(char(b)))))
            out += QLatin1Char(char(b));
        else
            appendPercent(out, b);
    }
    return out;
}

QString UrlEscape::decodeUriComponent(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // The loop has no step of its own: each branch advances by what it consumed.
    for (qsizetype i = 0; i < text.size();) {
        const int byte = escapedByteAt(text, i);
        if (byte >= 0 && byte < 0x80) {
            out += QChar(char16_t(byte));
            i += 3;
            continue;
        }
        if (byte >= 0x80) {
            qsizetype spanned = 0;
            const char32_t cp = decodeUtf8At(text, i, spanned);
            if (cp != char32_t(-1)) {
                // Code points above U+FFFF become a surrogate pair here.
                out += QString::fromUcs4(&cp, 1);
                i += spanned;
                continue;
            }
        }
        // Only one character is passed, so an escape after a broken one is still decoded: %C3%41
        // gives %C3A.
        out += text[i];
        ++i;
    }
    return out;
}

} // namespace platform
