/*
 * Holds an image that callers read, write, fill and copy between, and tells the display objects
 * showing it when it changes. Single colours go through premultiplied() on the way in and
 * qUnpremultiply on the way out, so storage stays premultiplied. A write that reaches the image
 * ends in changed(), which raises the revision and marks the registered users dirty. dispose()
 * leaves a null image, whose empty rect makes later bounds checks turn calls into no-ops.
 */
#include "platform/display/BitmapData.h"

#include "platform/core/Error.h"
#include "platform/display/DisplayObject.h"

#include <QColor>
#include <algorithm>

namespace platform {

namespace {

QRgb rawAt(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Source over, on premultiplied pixels.
QRgb over(QRgb source, QRgb destination)
{
    // Premultiplied source colours already carry their alpha, so only the destination is scaled.
    // With source alpha 128, keep is 127 and an opaque destination's alpha gives (255 * 127 + 127)
    // / 255 = 127, so the sum is 255 again.
    const int keep = 255 - qAlpha(source);
    const auto mix = [keep](int s, int d) { return s + (d * keep + 127) / 255; };
    return qRgba(mix(qRed(source), qRed(destination)), mix(qGreen(source), qGreen(destination)),
                 mix(qBlue(source), qBlue(destination)), mix(qAlpha(source), qAlpha(destination)));
}

} // namespace

BitmapData::BitmapData(int width, int height, Transparency transparency, quint32 fillColor)
    : m_transparent(transparency == Transparency::Transparent)
{
    if (!validSize(width, height))
        throw Error(QStringLiteral("Invalid bitmap size %1x%2").arg(width).arg(height));
    m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(premultiplied(fillColor));
}

// The flag comes from the original image, since the converted format has an alpha channel whatever
// was passed in.
BitmapData::BitmapData(const QImage& image) : m_transparent(image.hasAlphaChannel())
{
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        throw Error(QStringLiteral("Invalid bitmap image %1x%2").arg(image.width()).arg(image.height()));
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

BitmapData::~BitmapData() = default;

quint32 BitmapData::premultiplied(quint32 argb) const
{
    // 0x80FF0000 is stored as 0x80800000 in a transparent bitmap and as 0xFFFF0000 in an opaque
    // one.
    return qPremultiply(m_transparent ? argb : argb | 0xFF000000u);
}

quint32 BitmapData::getPixel(int x, int y) const
{
    return getPixel32(x, y) & 0xFFFFFF;
}

quint32 BitmapData::getPixel32(int x, int y) const
{
    if (!m_image.rect().contains(x, y))
        return 0;
    return qUnpremultiply(rawAt(m_image, x, y));
}

void BitmapData::setPixel(int x, int y, quint32 rgb)
{
    if (!m_image.rect().contains(x, y))
        return;
    // A pixel of alpha 0 stays 0 whatever rgb is, because premultiplying by 0 drops the colour.
    const quint32 alpha = qAlpha(rawAt(m_image, x, y));
    setPixel32(x, y, alpha << 24 | (rgb & 0xFFFFFF));
}

void BitmapData::setPixel32(int x, int y, quint32 argb)
{
    if (!m_image.rect().contains(x, y))
        return;
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = premultiplied(argb);
    changed();
}

void BitmapData::fillRect(const QRect& rect, quint32 argb)
{
    const QRect area = rect & m_image.rect();
    if (area.isEmpty())
        return;
    const QRgb value = premultiplied(argb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, value);
    }
    changed();
}

void BitmapData::copyPixels(const BitmapData& source, const QRect& sourceRect, const QPoint& destPoint,
                            const BitmapData* alphaBitmap, const QPoint& alphaPoint, MergeAlpha mergeAlpha)
{
    const QRect from = sourceRect & source.rect();
    if (from.isEmpty() || m_image.isNull())
        return;
    // Copying within one bitmap reads the pixels as they were.
    const QImage pixels = &source == this ? m_image.copy() : source.m_image;
    // Taken from the unclipped sourceRect, so clipping doesn't move the picture: with a left edge
    // of -2 and destPoint x 10 the shift is 12, and source column 0 lands in column 12.
    const QPoint shift = destPoint - sourceRect.topLeft();
    const QPoint alphaShift = alphaPoint - sourceRect.topLeft();
    bool wrote = false;
    for (int y = from.top(); y <= from.bottom(); ++y) {
        const int dy = y + shift.y();
        if (dy < 0 || dy >= height())
            continue;
        QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(dy));
        for (int x = from.left(); x <= from.right(); ++x) {
            const int dx = x + shift.x();
            if (dx < 0 || dx >= width())
                continue;
            QRgb pixel = rawAt(pixels, x, y);
            if (alphaBitmap) {
                // Outside the alpha bitmap getPixel32 gives 0, so the source pixel becomes fully
                // transparent there.
                const int mask = qAlpha(alphaBitmap->getPixel32(x + alphaShift.x(), y + alphaShift.y()));
                const auto scale = [mask](int c) { return (c * mask + 127) / 255; };
                pixel = qRgba(scale(qRed(pixel)), scale(qGreen(pixel)), scale(qBlue(pixel)),
                              scale(qAlpha(pixel)));
            }
            if (mergeAlpha == MergeAlpha::Yes)
                pixel = over(pixel, line[dx]);
            // An opaque target gets the plain colour at alpha 0xFF: 0x80800000 becomes 0xFFFF0000.
            line[dx] = m_transparent ? pixel : premultiplied(qUnpremultiply(pixel));
            wrote = true;
        }
    }
    if (wrote)
        changed();
}

BitmapData::BitmapData(QImage image, Transparency transparency)
    : m_image(std::move(image)), m_transparent(transparency == Transparency::Transparent)
{
}

std::shared_ptr<BitmapData> BitmapData::clone() const
{
    // make_shared could not reach the private constructor, which, unlike the public ones, also
    // accepts the null image of a disposed bitmap.
    return std::shared_ptr<BitmapData>(
        new BitmapData(m_image.copy(), m_transparent ? Transparency::Transparent : Transparency::Opaque));
}

void BitmapData::dispose()
{
    if (m_image.isNull())
        return;
    m_image = QImage();
    changed();
}

void BitmapData::edit(const std::function<void(QImage& image)>& change)
{
    if (m_image.isNull())
        return;
    change(m_image);
    changed();
}

void BitmapData::changed()
{
    ++m_revision;
    for (DisplayObject* user : m_users)
        user->markDirty(DirtyFlag::Content);
}

void BitmapData::addUser(DisplayObject* user)
{
    // Users are raw pointers that changed() dereferences, so one must be removed before it is
    // destroyed. Adding twice needs removing twice, as removeUser erases a single entry.
    m_users.push_back(user);
}

void BitmapData::removeUser(DisplayObject* user)
{
    const auto found = std::find(m_users.begin(), m_users.end(), user);
    if (found != m_users.end())
        m_users.erase(found);
}

} // namespace platform
