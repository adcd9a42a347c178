/*
 * Turns CSS text into one property map per class, and such a map into a TextFormat. parseCSS walks
 * the text by character, gathers selector and body text, and hands each complete flat block to
 * classNames and parseDeclarations, whose results go into m_styles. getStyle reads from that map,
 * while transform is static and works on whichever Style it is given. Its readers look properties
 * up under the spelling that camelCase produces, so the two must stay in step.
 */
#include "platform/css/StyleSheet.h"

#include <cmath>

namespace platform {

namespace {

// "font-size" -> "fontSize": every "-" goes and the character after it turns upper-case.
QString camelCase(QStringView name)
{
    QString result;
    result.reserve(name.size());
    bool upper = false;
    for (const QChar c : name) {
        if (c == u'-') {
            upper = true;
            continue;
        }
        result.append(upper ? c.toUpper() : c);
        upper = false;
    }
    return result;
}

// Strips one pair of matching quotes; a mismatched pair stays. The size test comes first because
// front() needs a non-empty view, and a lone quote would match itself and give a negative slice
// length.
QString unquoted(QStringView value)
{
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'');
    if (quoted && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// Cuts at the first colon, so "src: a:b" keeps "a:b" as its value. Pieces without a colon or with
// an empty name are passed over, and a property given twice keeps the later value.
Style parseDeclarations(QStringView body)
{
    Style style;
    for (const QStringView declaration : body.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = camelCase(declaration.first(colon).trimmed());
        if (!name.isEmpty())
            style.insert(name, unquoted(declaration.sliced(colon + 1).trimmed()));
    }
    return style;
}

// The class names of a selector list: ".a, b" names "a" and "b".
QStringList classNames(QStringView selectors)
{
    QStringList names;
    for (const QStringView selector : selectors.split(u',')) {
        QStringView name = selector.trimmed();
        if (name.startsWith(u'.'))
            name = name.sliced(1);
        if (!name.isEmpty())
            names.append(name.toString());
    }
    return names;
}

// Readers of one property; each gives nothing for a missing or unreadable value.

std::optional<QString> readText(const Style& style, const QString& key)
{
    // A missing key yields an empty string here, so absent and blank properties take the same
    // exit. The trim also removes blanks that stood inside quotes, which parsing leaves in place.
    const QString value = style.value(key).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

// A number, optionally in pixels ("12", "12.5px", "-2px").
std::optional<double> readLength(const Style& style, const QString& key)
{
    const std::optional<QString> text = readText(style, key);
    if (!text)
        return std::nullopt;
    QStringView number(*text);
    // Trimming again after the chop lets "12 px" read as 12; a bare "px" becomes empty and fails
    // the conversion.
    if (number.endsWith(u"px", Qt::CaseInsensitive))
        number.chop(2);
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Only ASCII digits of the base: the number parser also takes signs, spaces and other scripts' digits.
bool isDigits(QStringView digits, int base)
{
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool decimal = u >= u'0' && u <= u'9';
        const bool hex = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!decimal && !(base == 16 && hex))
            return false;
    }
    return true;
}

// "#RRGGBB", "0x" with up to six hex digits, or a plain decimal number up to 0xFFFFFF.
std::optional<quint32> readColor(const Style& style, const QString& key)
{
    const std::optional<QString> text = readText(style, key);
    if (!text)
        return std::nullopt;
    QStringView digits(*text);
    int base = 10;
    if (digits.startsWith(u'#')) {
        digits = digits.sliced(1);
        if (digits.size() != 6)
            return std::nullopt;
        base = 16;
    } else if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        digits = digits.sliced(2);
        if (digits.size() > 6)
            return std::nullopt;
        base = 16;
    }
    // Must run before toUInt, which itself takes a "0x" prefix in base 16: "#0xABCD" has six
    // characters after the "#" and would pass. A bare "0x" ends here too, as no digits are left.
    if (!isDigits(digits, base))
        return std::nullopt;
    bool ok = false;
    // Six hex digits cannot exceed 0xFFFFFF, so the upper limit acts on decimals: 16711680 gives
    // 0xFF0000, 16777216 gives nothing.
    const quint32 value = digits.toUInt(&ok, base);
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return value;
}

// A keyword switch: `on` gives true, `off` false, anything else nothing.
std::optional<bool> readSwitch(const Style& style, const QString& key, QStringView on, QStringView off)
{
    const std::optional<QString> text = readText(style, key);
    if (text && text->compare(on, Qt::CaseInsensitive) == 0)
        return true;
    if (text && text->compare(off, Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<TextFormat::Align> readAlign(const Style& style, const QString& key)
{
    const std::optional<QString> text = readText(style, key);
    if (!text)
        return std::nullopt;
    const QString value = text->toLower();
    if (value == u"left")
        return TextFormat::Align::Left;
    if (value == u"center")
        return TextFormat::Align::Center;
    if (value == u"right")
        return TextFormat::Align::Right;
    if (value == u"justify")
        return TextFormat::Align::Justify;
    return std::nullopt;
}

} // namespace

void StyleSheet::parseCSS(const QString& text)
{
    // One pass, no recursion or backtracking: linear in the text whatever it holds.
    QString selectors;
    QString body;
    // depth counts open braces; nested records that a second one opened inside the current block
    // and holds until the outermost closes. In ".a { x: 1; .b { y: 2 } }" depth goes 1, 2, 1, 0
    // and nothing is stored.
    qsizetype depth = 0;
    bool nested = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            if (end < 0)
                break;
            i = end + 1;
        } else if (c == u'{') {
            nested = nested || depth > 0;
            ++depth;
        } else if (c == u'}') {
            if (depth == 0) {
                selectors.clear();
            } else if (--depth == 0) {
                if (!nested) {
                    // An empty body still stores an empty style, so ".a {}" wipes an earlier "a"
                    // while its name stays listed.
                    const Style style = parseDeclarations(body);
                    for (const QString& name : classNames(selectors))
                        m_styles.insert(name, style);
                }
                selectors.clear();
                body.clear();
                nested = false;
            }
        } else {
            (depth == 0 ? selectors : body).append(c);
        }
    }
}

Style StyleSheet::getStyle(const QString& name) const
{
    return m_styles.value(name);
}

// Sorted by name, as QMap orders its keys, not in the order of the text.
QStringList StyleSheet::styleNames() const
{
    return m_styles.keys();
}

TextFormat StyleSheet::transform(const Style& style)
{
    TextFormat format;
    format.font = readText(style, QStringLiteral("fontFamily"));
    format.size = readLength(style, QStringLiteral("fontSize"));
    // A zero or negative font size counts as unset; the other lengths keep their sign, so a
    // negative indent passes.
    if (format.size && *format.size <= 0)
        format.size.reset();
    format.color = readColor(style, QStringLiteral("color"));
    format.bold = readSwitch(style, QStringLiteral("fontWeight"), u"bold", u"normal");
    format.italic = readSwitch(style, QStringLiteral("fontStyle"), u"italic", u"normal");
    format.underline = readSwitch(style, QStringLiteral("textDecoration"), u"underline", u"none");
    format.align = readAlign(style, QStringLiteral("textAlign"));
    format.leading = readLength(style, QStringLiteral("leading"));
    format.letterSpacing = readLength(style, QStringLiteral("letterSpacing"));
    format.leftMargin = readLength(style, QStringLiteral("marginLeft"));
    format.rightMargin = readLength(style, QStringLiteral("marginRight"));
    format.indent = readLength(style, QStringLiteral("textIndent"));
    format.blockIndent = readLength(style, QStringLiteral("blockIndent"));
    return format;
}

} // namespace platform
