#pragma once

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/render/ImageLayer.h"

#include <QRect>
#include <QTransform>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace platform {

class TextFieldLayout;

// The results of filtering lately seen small pictures. Many objects draw equal pixels through equal
// filters (the titles of a month's cells), and a new object has no kept picture of its own: those
// take the result made before instead of running the filters again.
class FilteredLayers
{
public:
    // Paints onto a clear picture of the layer's size, in its pixels.
    using Drawing = std::function<void(QPainter&)>;

    // What the drawing of a lone unfocused text field is made from. The shared layout stands for its text
    // and formats (it is not aligned anew while held), so equal ones draw equal pixels.
    struct TextContent
    {
        std::shared_ptr<const TextFieldLayout> layout;
        // Field to layer pixels.
        QTransform matrix;
        QRectF box;
        QPointF scroll;
        bool background = false;
        quint32 backgroundColor = 0;
        bool border = false;
        quint32 borderColor = 0;

        bool operator==(const TextContent& other) const;
    };

    FilteredLayers();
    ~FilteredLayers();
    FilteredLayers(const FilteredLayers&) = delete;
    FilteredLayers& operator=(const FilteredLayers&) = delete;

    // The layer over area (target pixels) that drawing makes, through the pixel transform and then the
    // filters. A small filtered one is drawn on one scratch picture that all of them share: only when
    // no result of equal pixels is kept does it get a picture of its own. With the content it is drawn
    // from, a result kept for equal content is taken without drawing.
    ImageLayer draw(const QRect& area, const ColorTransform& pixels, const std::vector<BitmapFilter>& filters,
                    const Drawing& drawing, const std::optional<TextContent>& content = std::nullopt);
    // As applyFilters does.
    void apply(ImageLayer& layer, const std::vector<BitmapFilter>& filters);
    // How often filters have run on a layer, no kept result serving: the dearest part of drawing
    // something for the first time.
    quint64 runs() const { return m_runs; }

private:
    void run(ImageLayer& layer, const std::vector<BitmapFilter>& filters);

    struct Kept
    {
        std::size_t hash;
        QImage source;
        std::vector<BitmapFilter> filters;
        QImage result;
        QPoint shift;
        std::optional<TextContent> content;
    };
    struct Scratch;

    // The kept result for the top-left size pixels of image, moved to the front; null if none.
    const Kept* find(std::size_t hash, const QImage& image, const QSize& size,
                     const std::vector<BitmapFilter>& filters);
    // The kept result drawn from equal content at this size, moved to the front; null if none.
    const Kept* find(const TextContent& content, const QSize& size, const std::vector<BitmapFilter>& filters);
    void keep(std::size_t hash, const QImage& source, const std::vector<BitmapFilter>& filters,
              const ImageLayer& result, const QPoint& offset,
              std::optional<TextContent> content = std::nullopt);

    // The most recently used first.
    std::list<Kept> m_kept;
    // Made on first use; busy while a drawing is on it, when a layer nested in it gets its own.
    std::unique_ptr<Scratch> m_scratch;
    bool m_scratchBusy = false;
    quint64 m_runs = 0;
};

} // namespace platform
