#pragma once

#include "platform/display/BitmapFilter.h"
#include "platform/render/ImageLayer.h"

#include <list>
#include <vector>

namespace platform {

// The results of filtering lately seen small pictures. Many objects draw equal pixels through equal
// filters (the titles of a month's cells), and a new object has no kept picture of its own: those
// take the result made before instead of running the filters again.
class FilteredLayers
{
public:
    // As applyFilters does.
    void apply(ImageLayer& layer, const std::vector<BitmapFilter>& filters);

private:
    struct Kept
    {
        std::size_t hash;
        QImage source;
        std::vector<BitmapFilter> filters;
        QImage result;
        QPoint shift;
    };

    // The most recently used first.
    std::list<Kept> m_kept;
};

} // namespace platform
