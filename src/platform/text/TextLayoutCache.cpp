#include "platform/text/TextLayoutCache.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace platform {

namespace {

// Long texts are seldom shown twice; these bound the memory the layouts hold.
constexpr qsizetype maxLength = 200;
constexpr std::size_t maxKept = 256;

} // namespace

std::list<TextLayoutCache::Entry>& TextLayoutCache::entries()
{
    static std::list<Entry>* kept = [] {
        auto* list = new std::list<Entry>;
        // Layouts hold font engines, which must go before the application does.
        qAddPostRoutine(clear);
        return list;
    }();
    return *kept;
}

void TextLayoutCache::clear()
{
    entries().clear();
}

TextLayoutCache::Lookup TextLayoutCache::lookupOf(const TextFieldLayout::Source& source, double fieldWidth)
{
    // A field being edited shows a new text at each key.
    Lookup lookup;
    if (source.text.size() > maxLength || !source.preedit.isEmpty())
        return lookup;
    lookup.kept = true;
    lookup.key = Key{source.text, source.formats, source.emptyFormat, source.wrapWidth, fieldWidth};
    lookup.hash = qHashMulti(0, source.text, fieldWidth, source.wrapWidth.value_or(-1),
                             source.formats.runs().size(), source.emptyFormat.size.value_or(0));
    return lookup;
}

std::shared_ptr<const TextFieldLayout> TextLayoutCache::find(const Lookup& lookup)
{
    if (!lookup.kept)
        return nullptr;
    std::list<Entry>& kept = entries();
    for (auto entry = kept.begin(); entry != kept.end(); ++entry) {
        if (entry->hash == lookup.hash && entry->key == lookup.key) {
            kept.splice(kept.begin(), kept, entry);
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
        std::list<Entry>& kept = entries();
        kept.push_front(Entry{lookup.hash, std::move(lookup.key), layout});
        if (kept.size() > maxKept)
            kept.pop_back();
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

std::shared_ptr<const TextFieldLayout>
TextLayoutCache::realigned(const std::shared_ptr<const TextFieldLayout>& layout,
                           const TextFieldLayout::Source& source, double fieldWidth)
{
    Lookup lookup = lookupOf(source, fieldWidth);
    if (auto found = find(lookup))
        return found;
    std::list<Entry>& kept = entries();
    const auto own =
        std::find_if(kept.begin(), kept.end(), [&](const Entry& entry) { return entry.layout == layout; });
    // Shared with no other field (the cache holds one more reference to a kept one), it is aligned
    // where it is; a kept one moves to the new width.
    const long others = own == kept.end() ? 1 : 2;
    if (layout.use_count() != others)
        return made(std::move(lookup), source, fieldWidth);
    std::const_pointer_cast<TextFieldLayout>(layout)->align(fieldWidth);
    if (own != kept.end()) {
        if (lookup.kept) {
            own->hash = lookup.hash;
            own->key = std::move(lookup.key);
            kept.splice(kept.begin(), kept, own);
        } else {
            kept.erase(own);
        }
    }
    return layout;
}

} // namespace platform
