#pragma once

#include "platform/text/TextFormat.h"

#include <vector>

namespace platform {

// The formats of a text as runs over ranges of UTF-16 code units. The runs cover the text without gaps,
// each holds a complete format, and neighbours always differ.
class TextFormatRuns
{
public:
    struct Run
    {
        int begin;
        int end;
        TextFormat format;

        bool operator==(const Run&) const = default;
    };

    bool operator==(const TextFormatRuns&) const = default;

    int length() const { return m_runs.empty() ? 0 : m_runs.back().end; }
    const std::vector<Run>& runs() const { return m_runs; }

    // The format of the character at the index; past the end, the last character's. The text must not
    // be empty.
    const TextFormat& at(int index) const;
    // The characters [begin, end) replaced by `count` characters in `format`.
    void replace(int begin, int end, int count, const TextFormat& format);
    // The fields that `overlay` sets, over [begin, end).
    void apply(int begin, int end, const TextFormat& overlay);
    // The fields that hold one value over the whole of [begin, end), a non-empty range.
    TextFormat common(int begin, int end) const;

private:
    // The index of the run that holds the character.
    std::size_t runIndex(int index) const;
    // Makes a run start at the index and returns that run's index.
    std::size_t splitAt(int index);
    void joinEqualNeighbours();

    std::vector<Run> m_runs;
};

} // namespace platform
