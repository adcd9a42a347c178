/*
 * Hands out finished layouts, reusing one when text, formats and widths are equal. A request
 * becomes a Lookup, find() tries the kept entries, and made() lays out anew when nothing matches.
 * Entries live in a list ordered by last use, while two maps hold iterators into it, so the three
 * must change together; moving an entry to the front leaves its iterator valid.
 */
#include "platform/text/TextLayoutCache.h"

#include <QCoreApplication>
#include <QHash>

namespace platform {

namespace {

// Long texts are seldom shown twice; these bound the memory the layouts hold.
constexpr qsizetype maxLength = 200;
constexpr std::size_t maxKept = 256;

// What most often tells equal texts apart in a month: size, colour and weight of each run.
std::size_t hashOf(const TextFormat& format, std::size_t seed)
{
    // Formats that differ in other fields, such as the font, hash alike. find() compares the whole
    // key, so this costs time, not correctness.
    return qHashMulti(seed, format.size.value_or(0), format.color.value_or(0), format.bold.value_or(false));
}

} // namespace

void TextLayoutCache::Kept::pushFront(Entry entry)
{
    entries.push_front(std::move(entry));
    // Read back from the list, as entry has been moved from.
    byHash.emplace(entries.front().hash, entries.begin());
    byLayout.emplace(entries.front().layout.get(), entries.begin());
}

// Several entries may share a hash, so the mapping with this very position is looked for.
void TextLayoutCache::Kept::unhash(Position position)
{
    auto [first, last] = byHash.equal_range(position->hash);
    for (; first != last; ++first) {
        if (first->second == position) {
            byHash.erase(first);
            return;
        }
    }
}

void TextLayoutCache::Kept::erase(Position position)
{
    unhash(position);
    byLayout.erase(position->layout.get());
    entries.erase(position);
}

void TextLayoutCache::Kept::rekey(Position position, std::size_t hash, Key key)
{
    // Done before the hash changes, as the old hash leads to the old mapping. byLayout stays as it
    // is, since the layout is the same object.
    unhash(position);
    position->hash = hash;
    position->key = std::move(key);
    byHash.emplace(hash, position);
}

TextLayoutCache::Kept& TextLayoutCache::kept()
{
    static Kept* kept = [] {
        auto* made = new Kept;
        // Layouts hold font engines, which must go before the application does.
        qAddPostRoutine(clear);
        return made;
    }();
    return *kept;
}

void TextLayoutCache::clear()
{
    Kept& all = kept();
    all.byHash.clear();
    all.byLayout.clear();
    all.entries.clear();
}

TextLayoutCache::Lookup TextLayoutCache::lookupOf(const TextFieldLayout::Source& source, double fieldWidth)
{
    // A field being edited shows a new text at each key.
    Lookup lookup;
    if (source.text.size() > maxLength || !source.preedit.isEmpty())
        return lookup;
    lookup.kept = true;
    lookup.key = Key{source.text, source.formats, source.emptyFormat, source.wrapWidth, fieldWidth};
    std::size_t hash = qHashMulti(0, source.text, fieldWidth, source.wrapWidth.value_or(-1));
    hash = hashOf(source.emptyFormat, hash);
    for (const TextFormatRuns::Run& run : source.formats.runs())
        hash = hashOf(run.format, qHashMulti(hash, run.begin, run.end));
    lookup.hash = hash;
    return lookup;
}

std::shared_ptr<const TextFieldLayout> TextLayoutCache::find(const Lookup& lookup)
{
    if (!lookup.kept)
        return nullptr;
    Kept& all = kept();
    auto [first, last] = all.byHash.equal_range(lookup.hash);
    for (; first != last; ++first) {
        const Position entry = first->second;
        if (entry->key == lookup.key) {
            all.entries.splice(all.entries.begin(), all.entries, entry);
            return entry->layout;
        }
    }
    return nullptr;
}

std::shared_ptr<const TextFieldLayout>
TextLayoutCache::made(Lookup lookup, const TextFieldLayout::Source& source, double fieldWidth)
{
    auto layout = std::make_shared<TextFieldLayout>(source);
    layout->align(fieldWidth);
    if (lookup.kept) {
        Kept& all = kept();
        all.pushFront(Entry{lookup.hash, std::move(lookup.key), layout});
        // The last entry is the one unused longest. Its layout lives on while a field holds it.
        if (all.entries.size() > maxKept)
            all.erase(std::prev(all.entries.end()));
    }
    return layout;
}

std::shared_ptr<const TextFieldLayout> TextLayoutCache::laidOut(const TextFieldLayout::Source& source,
                                                                double fieldWidth)
{
    Lookup lookup = lookupOf(source, fieldWidth);
    if (auto found = find(lookup))
        return found;
    return made(std::move(lookup), source, fieldWidth);
}

// The layout must come from this source, wrap width included, since align() moves lines but does
// not break them again.
std::shared_ptr<const TextFieldLayout>
TextLayoutCache::realigned(const std::shared_ptr<const TextFieldLayout>& layout,
                           const TextFieldLayout::Source& source, double fieldWidth)
{
    Lookup lookup = lookupOf(source, fieldWidth);
    if (auto found = find(lookup))
        return found;
    Kept& all = kept();
    const auto own = all.byLayout.find(layout.get());
    const bool isKept = own != all.byLayout.end();
    // Shared with no other field (the cache holds one more reference to a kept one), it is aligned
    // where it is; a kept one moves to the new width.
    const long others = isKept ? 2 : 1;
    // The caller's reference counts 1 and the cache's another 1. With any other count, 0 for a
    // null layout included, a new layout is made, so the lines of other holders do not move.
    if (layout.use_count() != others)
        return made(std::move(lookup), source, fieldWidth);
    std::const_pointer_cast<TextFieldLayout>(layout)->align(fieldWidth);
    if (isKept) {
        const Position entry = own->second;
        if (lookup.kept) {
            // find() has failed for this key, so no second entry with it arises.
            all.rekey(entry, lookup.hash, std::move(lookup.key));
            all.entries.splice(all.entries.begin(), all.entries, entry);
        } else {
            // The entry's key still names the old width, so it must go; the caller's reference
            // keeps the layout alive.
            all.erase(entry);
        }
    }
    return layout;
}

} // namespace platform
