#include "webBridge/utils/Base64.h"

namespace webBridge {

namespace {

// The value of a digit; -1 for anything else.
int digitValue(char16_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

QByteArray Base64::decode(const QString& str)
{
    QByteArray bytes;
    bytes.reserve(str.size() * 3 / 4);
    quint32 group = 0;
    int digits = 0;
    for (const QChar c : str) {
        if (c == QLatin1Char('=') && digits >= 2)
            break;
        const int value = digitValue(c.unicode());
        if (value < 0)
            continue;
        group = (group << 6) | quint32(value);
        if (++digits == 4) {
            bytes.append(char(group >> 16));
            bytes.append(char(group >> 8));
            bytes.append(char(group));
            group = 0;
            digits = 0;
        }
    }
    // Two digits make one byte, three make two; one makes none.
    if (digits == 2) {
        bytes.append(char(group >> 4));
    } else if (digits == 3) {
        bytes.append(char(group >> 10));
        bytes.append(char(group >> 2));
    }
    return bytes;
}

QString Base64::encode(const QByteArray& data)
{
    return QString::fromLatin1(data.toBase64());
}

QString Base64::encodeString(const QString& string)
{
    return encode(string.toUtf8());
}

} // namespace webBridge
