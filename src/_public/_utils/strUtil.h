#pragma once

#include "platform/text/TextFormat.h"

#include <QRegularExpression>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Date;
class TextField;
} // namespace platform

namespace pub {

// Text helpers shared by the whole app. Lengths and positions count UTF-16 code units. A null
// QString stands for "no text" where a helper tells it apart from the empty text.
// White space here means exactly: space, tab, carriage return, line feed and form feed.
class strUtil
{
public:
    strUtil() = delete;

    // The default format of every field createText() makes; none leaves the platform's default.
    static const std::optional<platform::TextFormat>& textFormat();
    static void setTextFormat(std::optional<platform::TextFormat> format);

    // The text cut to limit units with tail appended, when it is longer than limit.
    static QString strLime(const QString& text, int limit, const QString& tail = QStringLiteral(".."));
    // "2030-01-09 07:05:03" in local time: the full year, then month (from 0, plus monthAdd), day,
    // hours, minutes and seconds, each below 10 with a leading "0".
    static QString dateToString(const platform::Date& date, bool useHours = true, int monthAdd = 0);
    // Local year, month from 0, day, hour, minute and second, unpadded and unseparated, then a random
    // number from 0 to 99.
    static QString getNowStr();
    // False when the text holds a double quote, a single quote, "<", ">" or "&" anywhere.
    static bool checkSen(const QString& text);
    // A text field without text or parent: auto-sized from the left, word-wrapped at wid when wid is
    // not 0, not selectable; with removeAll it takes no pointer input.
    static std::shared_ptr<platform::TextField> createText(bool removeAll = false, double wid = 0);
    // The first 500 carriage returns and line feeds removed; any beyond them stay.
    static QString clearLine(const QString& text);
    // The first 500 white-space characters removed; any beyond them stay.
    static QString clearSpace(const QString& text);

    // Year, month (parsed, plus monthAdd, from 0) and day before the first blank, split at "-";
    // hours, minutes (and seconds, when there are three fields) after it, split at ":". Everything
    // not in the text keeps the current time's value; a field that is not a number makes the date
    // invalid. Nullopt for no text.
    static std::optional<platform::Date> strToDate(const QString& text, int monthAdd = 0);
    static bool strToBoolean(const QString& text);
    // &, <, >, " and ' as entities.
    static QString replyXmlStr(const QString& text);
    static bool equalsIgnoreCase(const QString& a, const QString& b);

    // Validators: false for no text; all but isNumber ignore surrounding white space.
    static bool isEmail(const QString& text);
    // The runtime's text-to-number conversion succeeds (the empty text is 0).
    static bool isNumber(const QString& text);
    static bool isDouble(const QString& text);
    static bool isInteger(const QString& text);
    static bool isEnglish(const QString& text);
    // Every character in U+0391 … U+FFE5.
    static bool isChinese(const QString& text);
    // Every character above U+00FF.
    static bool isDoubleChar(const QString& text);
    static bool hasChineseChar(const QString& text);
    // A letter or digit, then up to len letters, digits, "_" or "-"; a len below 10 counts as 15.
    static bool hasAccountChar(const QString& text, int len = 15);
    static bool isURL(const QString& text);

    // Exactly one white-space character.
    static bool isWhitespace(const QString& text);
    // No text gives no text.
    static QString trim(const QString& text);
    static QString ltrim(const QString& text);
    static QString rtrim(const QString& text);
    static bool beginsWith(const QString& text, const QString& prefix);
    static bool endsWith(const QString& text, const QString& suffix);
    // Every literal occurrence of part; an empty part puts the replacement between every two units.
    static QString replace(const QString& text, const QString& part, const QString& replacement);
    static QString remove(const QString& text, const QString& part);

    // Each unit as one to three byte-valued units (a surrogate pair as two groups of three, 0 as
    // 0xC0 0x80), and back; utf8to16 drops units that start no sequence, and every unit above 0xFF.
    static QString utf16to8(const QString& text);
    static QString utf8to16(const QString& text);

    // The text shortened with tail until it fits width pixels in the format, on one line.
    static QString getOmitText(const QString& text, const platform::TextFormat& format, double width,
                               const QString& tail = QStringLiteral("..."));

    // Which matches replaceEx collects: the first with its captured groups, or every match.
    enum class Matches { First, All };
    // For each collected match, in order, its first occurrence in the text so far is replaced by the
    // callback's result for it.
    static QString replaceEx(const QString& text, const QRegularExpression& pattern,
                             const std::function<QString(const QString&)>& callback,
                             Matches matches = Matches::First);
};

} // namespace pub
