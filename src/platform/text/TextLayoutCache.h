#pragma once

#include "platform/text/TextFieldLayout.h"
#include "platform/text/TextFormatRuns.h"

#include <list>
#include <memory>
#include <unordered_map>

namespace platform {

// The layouts of lately shown short texts, by what they show and the field width they are aligned to.
// Fields that show equal text in equal formats (the day numbers of a month, labels made again) share
// one layout instead of shaping the text again. A layout handed out is never changed while another
// holder shares it.
class TextLayoutCache
{
public:
    // The layout of the source aligned to a field of this width.
    static std::shared_ptr<const TextFieldLayout> laidOut(const TextFieldLayout::Source& source,
                                                          double fieldWidth);
    // The same source's layout for a field of a new width: the kept one for that width, or this one
    // aligned anew when nothing else holds it.
    static std::shared_ptr<const TextFieldLayout>
    realigned(const std::shared_ptr<const TextFieldLayout>& layout, const TextFieldLayout::Source& source,
              double fieldWidth);
    // Forgets every kept layout (fields keep the ones they hold).
    static void clear();

private:
    struct Key
    {
        QString text;
        TextFormatRuns formats;
        TextFormat emptyFormat;
        std::optional<double> wrapWidth;
        double fieldWidth = 0;

        bool operator==(const Key&) const = default;
    };
    struct Entry
    {
        std::size_t hash;
        Key key;
        std::shared_ptr<TextFieldLayout> layout;
    };
    using Position = std::list<Entry>::iterator;

    // The kept layouts, the most recently used first, found by the hash of their key and by the layout.
    struct Kept
    {
        std::list<Entry> entries;
        std::unordered_multimap<std::size_t, Position> byHash;
        std::unordered_map<const TextFieldLayout*, Position> byLayout;

        void pushFront(Entry entry);
        void erase(Position position);
        // The entry takes a new key.
        void rekey(Position position, std::size_t hash, Key key);
        void unhash(Position position);
    };

    struct Lookup
    {
        // False for a text not kept.
        bool kept = false;
        Key key;
        std::size_t hash = 0;
    };

    static Lookup lookupOf(const TextFieldLayout::Source& source, double fieldWidth);
    static Kept& kept();
    static std::shared_ptr<const TextFieldLayout> find(const Lookup& lookup);
    // A new layout, kept when the lookup's text is.
    static std::shared_ptr<const TextFieldLayout> made(Lookup lookup, const TextFieldLayout::Source& source,
                                                       double fieldWidth);
};

} // namespace platform
