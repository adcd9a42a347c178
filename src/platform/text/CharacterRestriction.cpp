/*
 * Parses a pattern once into a default answer and an ordered list of code unit ranges; accepts()
 * scans that list, and filtered() asks it for each code unit.
 */
#include "platform/text/CharacterRestriction.h"

#include <algorithm>

namespace platform {

CharacterRestriction::CharacterRestriction(const QString& pattern)
{
    m_acceptsByDefault = pattern.startsWith(u'^');
    bool accept = true;
    const qsizetype n = pattern.size();
    // Reads one character, honouring the escape; advances i past it.
    const auto next = [&](qsizetype& i) {
        // A backslash at the very end has nothing to escape and stands for itself.
        if (pattern[i] == u'\\' && i + 1 < n)
            ++i;
        return pattern[i++].unicode();
    };
    for (qsizetype i = 0; i < n;) {
        if (pattern[i] == u'^') {
            accept = !accept;
            ++i;
            continue;
        }
        const char16_t first = next(i);
        char16_t last = first;
        // A hyphen that ends the pattern is a plain character: "A-" accepts A and the hyphen.
        if (i + 1 < n && pattern[i] == u'-') {
            ++i;
            last = next(i);
        }
        m_entries.push_back(Entry{std::min(first, last), std::max(first, last), accept});
    }
}

bool CharacterRestriction::accepts(QChar c) const
{
    bool accepted = m_acceptsByDefault;
    // Runs through all entries without an early exit: in "A-Z^M" the letter M is accepted by the
    // first and refused by the second.
    for (const Entry& entry : m_entries) {
        if (c.unicode() >= entry.first && c.unicode() <= entry.last)
            accepted = entry.accept;
    }
    return accepted;
}

QString CharacterRestriction::filtered(const QString& text) const
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (accepts(c))
            result.append(c);
    }
    return result;
}

} // namespace platform
