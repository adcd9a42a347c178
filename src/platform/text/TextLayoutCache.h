#pragma once

#include "platform/text/TextFieldLayout.h"
#include "platform/text/TextFormatRuns.h"

#include <list>
#include <memory>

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

    struct Lookup
    {
        // False for a text not kept.
        bool kept = false;
        Key key;
        std::size_t hash = 0;
    };

    static Lookup lookupOf(const TextFieldLayout::Source& source, double fieldWidth);
    // The most recently used first.
    static std::list<Entry>& entries();
    static std::shared_ptr<const TextFieldLayout> find(const Lookup& lookup);
    // A new layout, kept when the lookup's text is.
    static std::shared_ptr<const TextFieldLayout> made(Lookup lookup, const TextFieldLayout::Source& source,
                                                       double fieldWidth);
};

} // namespace platform
