/*
 * Text helpers: checks on typed text, escaping, conversion to and from dates and UTF-8 units, and
 * the making and measuring of text fields. The checks built on trimmedMatches and everyUnit look
 * at the trimmed text and fail for a null string. Two things outlive a call: the format kept by
 * setTextFormat, which createText puts on each field it makes, and the single field that
 * getOmitText measures with. getNowStr and strToDate also read the clock.
 */
#include "_public/_utils/strUtil.h"

#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/text/TextField.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace pub {

namespace {

std::optional<platform::TextFormat> g_textFormat;

// These five characters are all that trim, clearSpace and isWhitespace know; a no-break space or
// an ideographic space counts as text.
bool isSpaceChar(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The first `limit` characters that match dropped; any matches after them stay.
template <class Predicate> QString removeFirst(const QString& text, Predicate matches, int limit)
{
    QString out;
    out.reserve(text.size());
    int removed = 0;
    for (const QChar c : text) {
        if (removed < limit && matches(c))
            ++removed;
        else
            out += c;
    }
    // Text without a match comes back as it was, so a null string stays null.
    return removed == 0 ? text : out;
}

QString twoDigits(int value)
{
    return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

bool matchesWhole(const QString& text, const QString& pattern)
{
    // anchoredPattern groups the pattern before anchoring it, so an alternation inside would still
    // have to match from end to end.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    return re.match(text).hasMatch();
}

// The trimmed text matches the pattern from end to end; false for no text.
bool trimmedMatches(const QString& text, const QString& pattern)
{
    return !text.isNull() && matchesWhole(strUtil::trim(text), pattern);
}

// Every unit of the trimmed text, of which there is at least one, passes.
template <class Predicate> bool everyUnit(const QString& text, Predicate passes)
{
    if (text.isNull())
        return false;
    const QString trimmed = strUtil::trim(text);
    // all_of is true for an empty range, so text that is blank throughout has to be ruled out
    // first.
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), passes);
}

platform::TextField& measuringField()
{
    // Kept to the end of the process: a text layout must not be destroyed after the application
    // object.
    static const auto* field =
        new std::shared_ptr<platform::TextField>(platform::make<platform::TextField>());
    return **field;
}

} // namespace

const std::optional<platform::TextFormat>& strUtil::textFormat()
{
    return g_textFormat;
}

void strUtil::setTextFormat(std::optional<platform::TextFormat> format)
{
    g_textFormat = std::move(format);
}

QString strUtil::strLime(const QString& text, int limit, const QString& tail)
{
    // limit counts only the text that is kept: limit 5 with a tail of three characters gives up to
    // 8.
    return text.size() > limit ? text.left(limit) + tail : text;
}

QString strUtil::dateToString(const platform::Date& date, bool useHours, int monthAdd)
{
    // The date's month counts from 0, so monthAdd 1 writes the calendar month: January gives 0 +
    // 1, "01".
    QString out = QString::number(date.fullYear()) + u'-' + twoDigits(date.month() + monthAdd) + u'-' +
                  twoDigits(date.date());
    if (useHours) {
        out += u' ' + twoDigits(date.hours()) + u':' + twoDigits(date.minutes()) + u':' +
               twoDigits(date.seconds());
    }
    return out;
}

QString strUtil::getNowStr()
{
    const platform::Date now;
    QString out;
    // The fields are joined without padding or separators and the month counts from 0, so the
    // length varies and the parts cannot be read back. The random number at the end is 0 … 99.
    for (const int field :
         {now.fullYear(), now.month(), now.date(), now.hours(), now.minutes(), now.seconds()})
        out += QString::number(field);
    return out + QString::number(QRandomGenerator::global()->bounded(100));
}

bool strUtil::checkSen(const QString& text)
{
    // These are the five characters that replyXmlStr turns into entities. Empty text passes.
    for (const QChar c : text) {
        if (c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'&')
            return false;
    }
    return true;
}

std::shared_ptr<platform::TextField> strUtil::createText(bool removeAll, double wid)
{
    // The platform has no keyboard tab order and no wheel scrolling of fields, and a field that is
    // not selectable shows no selection: those settings hold as made.
    auto field = platform::make<platform::TextField>();
    // Only fields made after setTextFormat get its format; without one the field keeps the
    // platform's default.
    if (g_textFormat)
        field->setDefaultTextFormat(*g_textFormat);
    field->setAutoSize(platform::AutoSize::Left);
    if (wid != 0) {
        field->setWordWrap(true);
        field->setWidth(wid);
    }
    field->setSelectable(false);
    if (removeAll)
        field->setMouseEnabled(false);
    return field;
}

QString strUtil::clearLine(const QString& text)
{
    // The limit counts characters, so a CR LF pair uses up two of the 500.
    return removeFirst(text, isLineBreak, 500);
}

QString strUtil::clearSpace(const QString& text)
{
    return removeFirst(text, isSpaceChar, 500);
}

std::optional<platform::Date> strUtil::strToDate(const QString& text, int monthAdd)
{
    // Null gives no date, but empty text gives the current moment, since parts that the text lacks
    // are left as they are now. "2024-03-05 10:20:30" with monthAdd -1 sets year 2024, month 2
    // (March) and day 5, then the time 10:20:30.
    if (text.isNull())
        return std::nullopt;
    const auto number = [](const QString& field) { return platform::Value::stringToNumber(field); };
    platform::Date date;
    const qsizetype blank = text.indexOf(u' ');
    if (text.contains(u'-')) {
        const QStringList fields = (blank >= 0 ? text.left(blank) : text.left(30)).split(u'-');
        const double year = number(fields[0]);
        double month = date.month();
        double day = date.date();
        if (fields.size() > 1) {
            const double parsed = number(fields[1]);
            // The month is cut to a whole number before the shift. One that is not a number stays
            // NaN and reaches setFullYear as such.
            month = std::isnan(parsed) ? parsed : std::trunc(parsed) + monthAdd;
        }
        if (fields.size() > 2)
            day = number(fields[2]);
        // All three at once, so that today's day of the month cannot carry into another month.
        date.setFullYear(year, month, day);
    }
    if (text.contains(u':')) {
        // mid(blank) keeps the blank at the front of the hour field, so this relies on
        // stringToNumber passing over it.
        const QStringList fields = (blank >= 0 ? text.mid(blank) : text).split(u':');
        std::optional<double> seconds;
        if (fields.size() == 3)
            seconds = number(fields[2]);
        date.setHours(number(fields[0]), number(fields[1]), seconds);
    }
    return date;
}

bool strUtil::strToBoolean(const QString& text)
{
    return text == QLatin1String("true");
}

// Escaping a text twice changes it again: "a&b" becomes "a&amp;b" and then "a&amp;amp;b".
QString strUtil::replyXmlStr(const QString& text)
{
    // "&" first, so that the entities made after it stay as they are.
    QString out = text;
    out.replace(u'&', QLatin1String("&amp;"));
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    out.replace(u'"', QLatin1String("&quot;"));
    out.replace(u'\'', QLatin1String("&apos;"));
    return out;
}

bool strUtil::equalsIgnoreCase(const QString& a, const QString& b)
{
    return a.toLower() == b.toLower();
}

bool strUtil::isEmail(const QString& text)
{
    if (text.isNull())
        return false;
    // Static, so that the expression is compiled once and not on each call.
    static const QRegularExpression email(
        QStringLiteral("[A-Za-z0-9_.\\-]+@([A-Za-z0-9_\\-]+\\.)+[A-Za-z0-9_]{2,4}"));
    const QString trimmed = trim(text);
    return !trimmed.isEmpty() && email.match(trimmed).hasMatch();
}

bool strUtil::isNumber(const QString& text)
{
    // stringToNumber decides what counts as a number here, not a pattern as in isDouble and
    // isInteger.
    return !text.isNull() && !std::isnan(platform::Value::stringToNumber(text));
}

bool strUtil::isDouble(const QString& text)
{
    // A point needs digits on both sides: "7" and "-1.5" pass, "5.", ".5" and "1e3" do not.
    return trimmedMatches(text, QStringLiteral("[+\\-]?[0-9]+(\\.[0-9]+)?"));
}

bool strUtil::isInteger(const QString& text)
{
    // Checks the form only, so digits too many for an int pass as well.
    return trimmedMatches(text, QStringLiteral("[+\\-]?[0-9]+"));
}

bool strUtil::isEnglish(const QString& text)
{
    return trimmedMatches(text, QStringLiteral("[A-Za-z]+"));
}

bool strUtil::isChinese(const QString& text)
{
    // The range is wider than Chinese: it begins at the Greek capital alpha and takes in kana and
    // the surrogates, so characters beyond U+FFFF pass too. One ASCII letter or digit among them
    // fails the text.
    return everyUnit(text, [](QChar c) { return c.unicode() >= 0x0391 && c.unicode() <= 0xFFE5; });
}

bool strUtil::isDoubleChar(const QString& text)
{
    return everyUnit(text, [](QChar c) { return c.unicode() > 0xFF; });
}

bool strUtil::hasChineseChar(const QString& text)
{
    if (text.isNull())
        return false;
    const QString trimmed = trim(text);
    // One unit above U+00FF is enough here, where isDoubleChar asks it of every unit. Empty text
    // gives false.
    return std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

bool strUtil::hasAccountChar(const QString& text, int len)
{
    // A len below 10 is replaced by 15. The first character comes on top of len, so 12 allows 13
    // characters in all and 5 allows 16.
    if (len < 10)
        len = 15;
    return trimmedMatches(text, QStringLiteral("[A-Za-z0-9][A-Za-z0-9_\\-]{0,%1}").arg(len));
}

bool strUtil::isURL(const QString& text)
{
    return !text.isNull() &&
           matchesWhole(trim(text).toLower(), QStringLiteral("http://[a-z0-9]+\\.[a-z0-9]+[^<>\"]*"));
}

bool strUtil::isWhitespace(const QString& text)
{
    return text.size() == 1 && isSpaceChar(text[0]);
}

QString strUtil::trim(const QString& text)
{
    return rtrim(ltrim(text));
}

QString strUtil::ltrim(const QString& text)
{
    if (text.isNull())
        return {};
    qsizetype begin = 0;
    while (begin < text.size() && isSpaceChar(text[begin]))
        ++begin;
    return text.mid(begin);
}

QString strUtil::rtrim(const QString& text)
{
    if (text.isNull())
        return {};
    qsizetype end = text.size();
    while (end > 0 && isSpaceChar(text[end - 1]))
        --end;
    return text.left(end);
}

bool strUtil::beginsWith(const QString& text, const QString& prefix)
{
    // left returns the whole of a shorter text, which cannot equal the longer prefix, so no length
    // check is needed. An empty prefix fits any text.
    return text.left(prefix.size()) == prefix;
}

bool strUtil::endsWith(const QString& text, const QString& suffix)
{
    return suffix.size() <= text.size() && text.right(suffix.size()) == suffix;
}

QString strUtil::replace(const QString& text, const QString& part, const QString& replacement)
{
    if (!part.isEmpty())
        return QString(text).replace(part, replacement);
    // An empty part puts the replacement between the characters: "abc" and "-" give "a-b-c".
    // QString::replace would also add it at both ends. With an empty replacement, as from remove,
    // the text comes out unchanged.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            out += replacement;
        out += text[i];
    }
    return out;
}

QString strUtil::remove(const QString& text, const QString& part)
{
    return replace(text, part, QString());
}

// Each QChar of the result holds one byte value: U+4E2D becomes 0xE4, 0xB8, 0xAD. U+0000 takes the
// two-unit form, 0xC0 0x80, and the halves of a surrogate pair are encoded separately, three units
// each.
QString strUtil::utf16to8(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0001 && u <= 0x007F) {
            out += c;
        } else if (u > 0x07FF) {
            out += QChar(0xE0 | ((u >> 12) & 0x0F));
            out += QChar(0x80 | ((u >> 6) & 0x3F));
            out += QChar(0x80 | (u & 0x3F));
        } else {
            out += QChar(0xC0 | ((u >> 6) & 0x1F));
            out += QChar(0x80 | (u & 0x3F));
        }
    }
    return out;
}

QString strUtil::utf8to16(const QString& text)
{
    // A sequence cut off at the end reads its missing units as 0.
    const auto unitAt = [&text](qsizetype i) { return i < text.size() ? text[i].unicode() : char16_t(0); };
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // The top four bits give the length of the sequence: up to 7 one unit, 12 and 13 two, 14
        // three. A unit with any other value is dropped without output, be it a stray
        // continuation, a four-byte lead or a unit above 0xFF.
        const int lead = u >> 4;
        if (lead <= 7) {
            out += QChar(u);
        } else if (lead == 12 || lead == 13) {
            const char16_t v = unitAt(++i);
            out += QChar(((u & 0x1F) << 6) | (v & 0x3F));
        } else if (lead == 14) {
            const char16_t v = unitAt(++i);
            const char16_t w = unitAt(++i);
            out += QChar(((u & 0x0F) << 12) | ((v & 0x3F) << 6) | (w & 0x3F));
        }
    }
    return out;
}

QString strUtil::getOmitText(const QString& text, const platform::TextFormat& format, double width,
                             const QString& tail)
{
    platform::TextField& field = measuringField();
    // On the platform's defaults each time, so that no setting of an earlier call stays behind.
    field.setDefaultTextFormat(platform::TextFormat::defaults().merged(format));
    const auto widthOf = [&field](const QString& shown) {
        field.setText(shown);
        return field.textWidth();
    };
    if (widthOf(text) <= width)
        return text;
    // Prefixes are tried from the shortest, with the tail counted in, and the last one that fitted
    // is returned. If not even one character fits, the result is the tail alone, whatever its
    // width.
    for (qsizetype n = 1; n < text.size(); ++n) {
        if (widthOf(text.left(n) + tail) > width)
            return text.left(n - 1) + tail;
    }
    return text;
}

QString strUtil::replaceEx(const QString& text, const QRegularExpression& pattern,
                           const std::function<QString(const QString&)>& callback, Matches matches)
{
    QStringList found;
    if (matches == Matches::All) {
        for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();)
            found += it.next().captured(0);
    } else if (const QRegularExpressionMatch match = pattern.match(text); match.hasMatch()) {
        // A single match adds the whole match first and then its groups, so the callback runs for
        // each of them in that order.
        for (int group = 0; group <= pattern.captureCount(); ++group)
            found += match.captured(group);
    }
    QString out = text;
    for (const QString& m : found) {
        // Each search starts at the front of the text as changed so far, so it can also find its
        // string inside an earlier replacement. A string that is no longer there is passed over
        // without a call.
        const qsizetype at = out.indexOf(m);
        if (at >= 0)
            out.replace(at, m.size(), callback(m));
    }
    return out;
}

} // namespace pub
