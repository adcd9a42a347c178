/*
 * Keeps the formats of a text in step with edits to it. Changes work in one way: splitAt() cuts
 * runs at both ends of the range, the whole runs between are removed or changed, and
 * joinEqualNeighbours() restores the rule that neighbours differ. Lookups rely on the runs being
 * sorted and without gaps.
 */
#include "platform/text/TextFormatRuns.h"

#include <algorithm>

namespace platform {

// Gives the last run that starts at or before the index. A negative index or empty runs would wrap
// the result round, so neither may be passed.
std::size_t TextFormatRuns::runIndex(int index) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                        [](int i, const Run& run) { return i < run.begin; });
    return std::size_t(after - m_runs.begin()) - 1;
}

const TextFormat& TextFormatRuns::at(int index) const
{
    Q_ASSERT(!m_runs.empty());
    return m_runs[runIndex(std::clamp(index, 0, length() - 1))].format;
}

// Splitting [0, 5) at 2 gives [0, 2) and [2, 5) and returns 1. At or past the end it returns the
// run count, which serves as an end bound.
std::size_t TextFormatRuns::splitAt(int index)
{
    if (index >= length())
        return m_runs.size();
    const std::size_t i = runIndex(index);
    if (m_runs[i].begin == index)
        return i;
    Run tail = m_runs[i];
    tail.begin = index;
    m_runs[i].end = index;
    m_runs.insert(m_runs.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
    return i + 1;
}

void TextFormatRuns::joinEqualNeighbours()
{
    std::vector<Run> joined;
    joined.reserve(m_runs.size());
    for (Run& run : m_runs) {
        if (run.begin == run.end)
            continue;
        if (!joined.empty() && joined.back().format == run.format)
            joined.back().end = run.end;
        else
            joined.push_back(std::move(run));
    }
    m_runs = std::move(joined);
}

void TextFormatRuns::replace(int begin, int end, int count, const TextFormat& format)
{
    const std::size_t first = splitAt(begin);
    // Cut second, so that a run inserted here lies behind first and leaves that index right.
    const std::size_t last = splitAt(end);
    m_runs.erase(m_runs.begin() + std::ptrdiff_t(first), m_runs.begin() + std::ptrdiff_t(last));
    // Replacing [2, 5) by 1 character gives 1 - 3 = -2, so a run that began at 5 begins at 3.
    const int shift = count - (end - begin);
    for (auto run = m_runs.begin() + std::ptrdiff_t(first); run != m_runs.end(); ++run) {
        run->begin += shift;
        run->end += shift;
    }
    if (count > 0)
        m_runs.insert(m_runs.begin() + std::ptrdiff_t(first), Run{begin, begin + count, format});
    joinEqualNeighbours();
}

void TextFormatRuns::apply(int begin, int end, const TextFormat& overlay)
{
    const std::size_t first = splitAt(begin);
    const std::size_t last = splitAt(end);
    for (std::size_t i = first; i < last; ++i)
        m_runs[i].format = m_runs[i].format.merged(overlay);
    joinEqualNeighbours();
}

TextFormat TextFormatRuns::common(int begin, int end) const
{
    Q_ASSERT(begin < end && end <= length());
    const std::size_t first = runIndex(begin);
    const std::size_t last = runIndex(end - 1);
    TextFormat result = m_runs[first].format;
    for (std::size_t i = first + 1; i <= last; ++i)
        result = result.common(m_runs[i].format);
    return result;
}

} // namespace platform
