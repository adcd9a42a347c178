#pragma once

#include <QChar>
#include <QString>

#include <vector>

namespace platform {

// The characters a user may enter into a field, written as the runtime writes them: characters and
// ranges ("A-Z0-9"), "^" switching between accepting and excluding what follows (a leading "^" starts
// from every character), "\" taking the next character literally. Later entries win. An empty
// pattern accepts nothing.
class CharacterRestriction
{
public:
    explicit CharacterRestriction(const QString& pattern);

    bool accepts(QChar c) const;
    // The text without the characters it does not accept.
    QString filtered(const QString& text) const;

private:
    struct Entry
    {
        char16_t first;
        char16_t last;
        bool accept;
    };

    bool m_acceptsByDefault = false;
    std::vector<Entry> m_entries;
};

} // namespace platform
