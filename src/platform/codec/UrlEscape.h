#pragma once

#include <QString>

namespace platform {

// The runtime's URL escapes. escape/unescape work on 16-bit code units: %XX for units below 256,
// %uXXXX above. encodeUriComponent/decodeUriComponent work on UTF-8 bytes. Decoding leaves a
// malformed escape (bad hex, a cut-off or invalid UTF-8 sequence) as the text it was.
class UrlEscape
{
public:
    // Keeps ASCII letters, digits and @*_+-./ as they are.
    static QString escape(const QString& text);
    static QString unescape(const QString& text);
    // Keeps ASCII letters, digits and -_.!~*'() as they are; a lone surrogate goes as U+FFFD.
    static QString encodeUriComponent(const QString& text);
    static QString decodeUriComponent(const QString& text);
};

} // namespace platform
