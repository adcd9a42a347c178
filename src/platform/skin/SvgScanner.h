#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace platform {

// Reads SVG's number lists: numbers with optional sign, fraction and exponent, separated by white space
// and at most one comma, or by nothing where the next sign or point makes the break ("10-5", "1.5.5").
class SvgScanner
{
public:
    explicit SvgScanner(QStringView text) : m_text(text) {}

    // Skips white space and one comma.
    void skipSeparators();
    void skipSpaces();
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    QChar take() { return atEnd() ? QChar() : m_text[m_pos++]; }
    // Whether a number starts here.
    bool atNumber() const;
    // None when no number starts here (the position stays).
    std::optional<double> number();
    // A number with an optional "%", as a fraction of one.
    std::optional<double> fraction();
    qsizetype position() const { return m_pos; }

    // The whole text as a list of numbers; none when anything else is in it.
    static std::optional<std::vector<double>> numbers(QStringView text);

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace platform
