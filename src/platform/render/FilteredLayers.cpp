#include "platform/render/FilteredLayers.h"

#include "platform/render/ImageFilters.h"

#include <QHash>

namespace platform {

namespace {

// Larger pictures are few and kept by their objects; these bound the memory to a few megabytes.
constexpr qsizetype maxPixels = 128 * 128;
constexpr std::size_t maxKept = 128;

std::size_t hashOf(const QImage& image)
{
    std::size_t hash = qHash(image.width()) ^ qHash(image.height());
    const auto rowBytes = std::size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        hash = qHashBits(image.constScanLine(y), rowBytes, hash);
    return hash;
}

} // namespace

void FilteredLayers::apply(ImageLayer& layer, const std::vector<BitmapFilter>& filters)
{
    if (filters.empty() || layer.image.isNull() ||
        qsizetype(layer.image.width()) * layer.image.height() > maxPixels) {
        applyFilters(layer, filters);
        return;
    }
    const std::size_t hash = hashOf(layer.image);
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
        if (kept->hash == hash && kept->filters == filters && kept->source == layer.image) {
            m_kept.splice(m_kept.begin(), m_kept, kept);
            layer.image = kept->result;
            layer.offset += kept->shift;
            return;
        }
    }
    const QImage source = layer.image;
    const QPoint offset = layer.offset;
    applyFilters(layer, filters);
    m_kept.push_front(Kept{hash, source, filters, layer.image, layer.offset - offset});
    if (m_kept.size() > maxKept)
        m_kept.pop_back();
}

} // namespace platform
