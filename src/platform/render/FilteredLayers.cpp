/*
 * Filters small pictures and reuses earlier results from a list ordered by last use. Drawing a
 * layer can look for a result twice: by text content before anything is painted, then by the
 * pixels painted on the shared scratch picture. Only when both miss do the filters run and the
 * outcome is stored. A layer that is already painted goes through the pixel lookup alone. Results
 * are stored with their shift from the unfiltered position, so one result serves equal pixels
 * anywhere on the target.
 */
#include "platform/render/FilteredLayers.h"

#include "platform/render/ImageFilters.h"
#include "platform/render/PainterGuard.h"

#include <QHash>
#include <QPainter>
#include <cstring>

namespace platform {

namespace {

// Larger pictures are few and kept by their objects; these bound the memory to a few megabytes.
constexpr int scratchSide = 128;
// Compared with an area, not with sides: apply still keeps a 256 by 64 layer (16384 pixels), while
// draw sends it past the scratch picture.
constexpr qsizetype maxPixels = scratchSide * scratchSide;
constexpr std::size_t maxKept = 128;

std::size_t rowBytesOf(const QSize& size)
{
    // Four bytes a pixel, leaving out any padding at the end of a scan line, which must not affect
    // hashes or comparisons.
    return std::size_t(size.width()) * 4;
}

// Of the top-left size pixels of the image.
std::size_t hashOf(const QImage& image, const QSize& size)
{
    std::size_t hash = qHash(size.width()) ^ qHash(size.height());
    for (int y = 0; y < size.height(); ++y)
        hash = qHashBits(image.constScanLine(y), rowBytesOf(size), hash);
    return hash;
}

bool samePixels(const QImage& kept, const QImage& image, const QSize& size)
{
    // The image may be the larger scratch picture, so only the kept picture's size is checked
    // against size.
    if (kept.size() != size || kept.format() != image.format())
        return false;
    for (int y = 0; y < size.height(); ++y) {
        if (std::memcmp(kept.constScanLine(y), image.constScanLine(y), rowBytesOf(size)) != 0)
            return false;
    }
    return true;
}

// Exactly: a fraction of a pixel moves the glyphs' edges.
bool sameMatrix(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21() &&
           a.m22() == b.m22() && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32() &&
           a.m33() == b.m33();
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    // QRectF's own == is a fuzzy comparison and could take slightly different boxes for equal.
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

} // namespace

bool FilteredLayers::TextContent::operator==(const TextContent& other) const
{
    // The layout is compared by pointer, so separate layouts with the same text count as
    // different.
    return layout == other.layout && sameMatrix(matrix, other.matrix) && sameRect(box, other.box) &&
           scroll.x() == other.scroll.x() && scroll.y() == other.scroll.y() &&
           background == other.background && backgroundColor == other.backgroundColor &&
           border == other.border && borderColor == other.borderColor;
}

// One painter held open on the picture: beginning one costs more than drawing a title.
struct FilteredLayers::Scratch
{
    Scratch() : image(transparentImage(QSize(scratchSide, scratchSide))), painter(&image) {}

    // Declared before the painter so that it is built first and destroyed last, as the painter
    // needs its device throughout.
    QImage image;
    QPainter painter;
};

FilteredLayers::FilteredLayers() = default;
FilteredLayers::~FilteredLayers() = default;

ImageLayer FilteredLayers::draw(const QRect& area, const ColorTransform& pixels,
                                const std::vector<BitmapFilter>& filters, const Drawing& drawing,
                                const std::optional<TextContent>& content)
{
    // A drawing nested in another finds the scratch picture busy and must not clear it, so it
    // takes this route too. Kept results can still serve here, through apply.
    if (filters.empty() || !pixels.isIdentity() || m_scratchBusy || area.width() > scratchSide ||
        area.height() > scratchSide) {
        ImageLayer layer{transparentImage(area.size()), area.topLeft()};
        {
            QPainter painter(&layer.image);
            drawing(painter);
        }
        applyColorTransform(layer.image, pixels);
        apply(layer, filters);
        return layer;
    }
    const QSize size = area.size();
    if (content) {
        if (const Kept* kept = find(*content, size, filters))
            return ImageLayer{kept->result, area.topLeft() + kept->shift};
    }
    if (!m_scratch)
        m_scratch = std::make_unique<Scratch>();
    QImage& image = m_scratch->image;
    // Only the layer's corner is cleared and read: the drawing is clipped to it.
    uchar* const bits = image.bits();
    for (int y = 0; y < size.height(); ++y)
        std::memset(bits + y * image.bytesPerLine(), 0, rowBytesOf(size));
    {
        struct Busy
        {
            explicit Busy(bool& flag) : flag(flag) { flag = true; }
            // Runs even when the drawing throws, so the scratch picture cannot stay marked as
            // busy.
            ~Busy() { flag = false; }
            bool& flag;
        } busy(m_scratchBusy);
        PainterGuard guard(m_scratch->painter);
        drawing(m_scratch->painter);
    }
    const std::size_t hash = hashOf(image, size);
    if (const Kept* kept = find(hash, image, size, filters))
        return ImageLayer{kept->result, area.topLeft() + kept->shift};
    // A copy of its own is needed, because the next drawing overwrites the scratch pixels.
    ImageLayer layer{image.copy(QRect(QPoint(), size)), area.topLeft()};
    const QImage source = layer.image;
    run(layer, filters);
    keep(hash, source, filters, layer, area.topLeft(), content);
    return layer;
}

void FilteredLayers::apply(ImageLayer& layer, const std::vector<BitmapFilter>& filters)
{
    if (filters.empty() || layer.image.isNull() ||
        qsizetype(layer.image.width()) * layer.image.height() > maxPixels) {
        run(layer, filters);
        return;
    }
    const std::size_t hash = hashOf(layer.image, layer.image.size());
    if (const Kept* kept = find(hash, layer.image, layer.image.size(), filters)) {
        layer.image = kept->result;
        layer.offset += kept->shift;
        return;
    }
    // Shares the unfiltered pixels with the layer; QImage copies on write, so they stay intact as
    // the lookup key while the filters change the layer.
    const QImage source = layer.image;
    const QPoint offset = layer.offset;
    run(layer, filters);
    keep(hash, source, filters, layer, offset);
}

void FilteredLayers::run(ImageLayer& layer, const std::vector<BitmapFilter>& filters)
{
    ++m_runs;
    applyFilters(layer, filters);
}

const FilteredLayers::Kept* FilteredLayers::find(std::size_t hash, const QImage& image, const QSize& size,
                                                 const std::vector<BitmapFilter>& filters)
{
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
        // The cheap hash test rules out most entries, and the pixel comparison comes last to
        // settle equal hashes.
        if (kept->hash == hash && kept->filters == filters && samePixels(kept->source, image, size)) {
            // Splicing relinks the node without copying the pictures. The returned pointer holds
            // until keep drops the entry.
            m_kept.splice(m_kept.begin(), m_kept, kept);
            return &m_kept.front();
        }
    }
    return nullptr;
}

const FilteredLayers::Kept* FilteredLayers::find(const TextContent& content, const QSize& size,
                                                 const std::vector<BitmapFilter>& filters)
{
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
        // The content first: it tells most results apart, and cheapest.
        if (kept->content && *kept->content == content && kept->source.size() == size &&
            kept->filters == filters) {
            m_kept.splice(m_kept.begin(), m_kept, kept);
            return &m_kept.front();
        }
    }
    return nullptr;
}

void FilteredLayers::keep(std::size_t hash, const QImage& source, const std::vector<BitmapFilter>& filters,
                          const ImageLayer& result, const QPoint& offset, std::optional<TextContent> content)
{
    // A layer at 10, 20 that the filters move to 6, 16 is kept with shift -4, -4; an equal one at
    // 50, 50 then comes out at 46, 46.
    m_kept.push_front(Kept{hash, source, filters, result.image, result.offset - offset, std::move(content)});
    // One entry is added per call, so dropping the last, least recently used one is enough to hold
    // the limit.
    if (m_kept.size() > maxKept)
        m_kept.pop_back();
}

} // namespace platform
