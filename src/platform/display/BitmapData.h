#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/GraphicsCommand.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class DisplayObject;

enum class Transparency { Opaque, Transparent };
enum class MergeAlpha { No, Yes };

// Pixels in a premultiplied ARGB image. Colours in and out are unpremultiplied: getPixel and setPixel
// take 0xRRGGBB, the *32 forms 0xAARRGGBB; an opaque bitmap keeps alpha at 0xFF. Reads outside give 0
// and writes outside do nothing. After dispose() the bitmap is 0x0 and every call is harmless.
// Shared by the bitmaps and bitmap fills that show it: a change marks them dirty.
class BitmapData
{
public:
    static constexpr int kMaxSide = 8191;
    // Whether a bitmap can have the size: 1..8191 each way, as the runtime allows.
    static bool validSize(int width, int height)
    {
        return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
    }

    // Of a valid size; platform::Error otherwise.
    BitmapData(int width, int height, Transparency transparency = Transparency::Transparent,
               quint32 fillColor = 0xFFFFFFFF);
    // A copy of the image; transparent when it has an alpha channel.
    explicit BitmapData(const QImage& image);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    bool transparent() const { return m_transparent; }
    QRect rect() const { return m_image.rect(); }

    quint32 getPixel(int x, int y) const;
    quint32 getPixel32(int x, int y) const;
    // Keeps the pixel's alpha.
    void setPixel(int x, int y, quint32 rgb);
    void setPixel32(int x, int y, quint32 argb);
    void fillRect(const QRect& rect, quint32 argb);

    // Copies sourceRect of source to destPoint. With an alpha bitmap, the source's alpha is multiplied
    // by the alpha bitmap's, read from alphaPoint on for sourceRect's top-left. MergeAlpha::Yes draws the
    // source over the destination; No replaces the destination's pixels.
    void copyPixels(const BitmapData& source, const QRect& sourceRect, const QPoint& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const QPoint& alphaPoint = {},
                    MergeAlpha mergeAlpha = MergeAlpha::No);

    // Draws a display object (and its descendants, as the renderer draws them) or a bitmap into this
    // bitmap, under a matrix and a colour transform, clipped to clipRect (this bitmap's space).
    // Defined by the renderer (platform/render/BitmapDraw.cpp).
    void draw(DisplayObject& source, const QTransform& matrix = {}, const ColorTransform& colorTransform = {},
              const std::optional<QRectF>& clipRect = {}, Smoothing smoothing = Smoothing::Off);
    void draw(const BitmapData& source, const QTransform& matrix = {},
              const ColorTransform& colorTransform = {}, const std::optional<QRectF>& clipRect = {},
              Smoothing smoothing = Smoothing::Off);

    std::shared_ptr<BitmapData> clone() const;
    void dispose();

    const QImage& image() const { return m_image; }
    // Changes the pixels directly (the renderer's draw); marks the users dirty afterwards. An edit must
    // keep the image's size and format.
    void edit(const std::function<void(QImage& image)>& change);
    // Grows with every change of the pixels.
    quint64 revision() const { return m_revision; }

    // The display objects that show this bitmap, marked dirty when it changes. Each add needs a remove.
    void addUser(DisplayObject* user);
    void removeUser(DisplayObject* user);

private:
    // Takes the image as it is (already premultiplied, or null).
    BitmapData(QImage image, Transparency transparency);
    void changed();
    quint32 premultiplied(quint32 argb) const;

    QImage m_image;
    bool m_transparent;
    quint64 m_revision = 1;
    std::vector<DisplayObject*> m_users;
};

} // namespace platform
