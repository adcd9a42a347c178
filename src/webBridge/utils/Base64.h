#pragma once

#include <QByteArray>
#include <QString>

namespace webBridge {

// Base64 with the alphabet of RFC 4648 and "=" as the pad.
class Base64
{
public:
    Base64() = delete;

    // Characters outside the alphabet are skipped wherever they stand. A "=" in the third or fourth
    // place of a group of four digits ends the text; a group cut short gives the whole bytes its digits
    // make.
    static QByteArray decode(const QString& str);
    // Padded to whole groups of four.
    static QString encode(const QByteArray& data);
    // The text's UTF-8 bytes.
    static QString encodeString(const QString& string);
};

} // namespace webBridge
