/*
 * Ties a display object to a shared BitmapData, which may be null. Each addUser call on the data
 * is paired with a removeUser, on replacement or destruction, so the data's users match the
 * bitmaps that hold it. Setters mark the content dirty when the value really changes.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/DisplayVisitor.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, PixelSnapping pixelSnapping, Smoothing smoothing)
    : m_bitmapData(std::move(bitmapData)), m_pixelSnapping(pixelSnapping), m_smoothing(smoothing)
{
    if (m_bitmapData)
        m_bitmapData->addUser(this);
}

Bitmap::~Bitmap()
{
    if (m_bitmapData)
        m_bitmapData->removeUser(this);
}

void Bitmap::accept(DisplayVisitor& visitor)
{
    visitor.visit(*this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> bitmapData)
{
    if (bitmapData == m_bitmapData)
        return;
    // Unregister before the assignment below, which overwrites the handle to the old data and may
    // release its last reference.
    if (m_bitmapData)
        m_bitmapData->removeUser(this);
    m_bitmapData = std::move(bitmapData);
    if (m_bitmapData)
        m_bitmapData->addUser(this);
    markDirty(DirtyFlag::Content);
}

void Bitmap::setSmoothing(Smoothing smoothing)
{
    if (smoothing == m_smoothing)
        return;
    m_smoothing = smoothing;
    markDirty(DirtyFlag::Content);
}

void Bitmap::setPixelSnapping(PixelSnapping snapping)
{
    if (snapping == m_pixelSnapping)
        return;
    m_pixelSnapping = snapping;
    markDirty(DirtyFlag::Content);
}

QRectF Bitmap::contentBounds() const
{
    return m_bitmapData ? QRectF(m_bitmapData->rect()) : QRectF();
}

} // namespace platform
