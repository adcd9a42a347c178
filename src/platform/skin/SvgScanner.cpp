/*
 * Walks one cursor forward over a text view, turning characters into doubles. Reading a number and
 * skipping separators are separate steps, so callers alternate them, as the whole-list parser
 * does. A failed read puts the cursor back where it began. The text is only viewed, so it must
 * outlive the scanner.
 */
#include "platform/skin/SvgScanner.h"

#include <cmath>

namespace platform {

namespace {

// ASCII only, whereas QChar::isDigit also accepts other Unicode digits.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

void SvgScanner::skipSpaces()
{
    while (!atEnd() && m_text[m_pos].isSpace())
        ++m_pos;
}

void SvgScanner::skipSeparators()
{
    skipSpaces();
    if (peek() == QLatin1Char(',')) {
        ++m_pos;
        skipSpaces();
    }
}

// Looks ahead without moving: "-.5" passes, a lone "-" or "." does not.
bool SvgScanner::atNumber() const
{
    qsizetype i = m_pos;
    if (i < m_text.size() && (m_text[i] == QLatin1Char('+') || m_text[i] == QLatin1Char('-')))
        ++i;
    if (i < m_text.size() && m_text[i] == QLatin1Char('.'))
        ++i;
    return i < m_text.size() && isDigit(m_text[i]);
}

std::optional<double> SvgScanner::number()
{
    if (!atNumber())
        return std::nullopt;
    const qsizetype start = m_pos;
    if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-'))
        ++m_pos;
    // At the end peek() gives a null character, which is no digit, so this loop stops there.
    while (isDigit(peek()))
        ++m_pos;
    if (peek() == QLatin1Char('.')) {
        ++m_pos;
        while (isDigit(peek()))
            ++m_pos;
    }
    if (peek() == QLatin1Char('e') || peek() == QLatin1Char('E')) {
        // An exponent only when digits follow; otherwise the "e" is not ours.
        qsizetype i = m_pos + 1;
        if (i < m_text.size() && (m_text[i] == QLatin1Char('+') || m_text[i] == QLatin1Char('-')))
            ++i;
        // In "2em" the cursor stays on "e" and the value is 2.
        if (i < m_text.size() && isDigit(m_text[i])) {
            m_pos = i;
            while (isDigit(peek()))
                ++m_pos;
        }
    }
    bool ok = false;
    const double value = m_text.sliced(start, m_pos - start).toDouble(&ok);
    // An overflow such as "1e999" is refused here.
    if (!ok || !std::isfinite(value)) {
        m_pos = start;
        return std::nullopt;
    }
    return value;
}

std::optional<double> SvgScanner::fraction()
{
    std::optional<double> value = number();
    // The sign must follow directly: "50%" gives 0.5, "50 %" gives 50. Nothing is clamped.
    if (value && peek() == QLatin1Char('%')) {
        ++m_pos;
        *value /= 100;
    }
    return value;
}

std::optional<std::vector<double>> SvgScanner::numbers(QStringView text)
{
    SvgScanner scanner(text);
    std::vector<double> values;
    scanner.skipSpaces();
    while (!scanner.atEnd()) {
        const std::optional<double> value = scanner.number();
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        scanner.skipSeparators();
    }
    // Empty or blank text gives an empty list, not none.
    return values;
}

} // namespace platform
