/*
 * Splits a skin descriptor at "|" and reads its fields on demand: the second as a rectangle, the
 * third as a grid. getCssAry turns a bracketed list into numbers, and the other methods add the
 * area check and the defaults. Nothing is loaded here; the caller brings the picture or its size.
 */
#include "pc/CssVo.h"

#include "_public/_images/RepeatImage.h"
#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"

namespace pc {

namespace {

// A rectangle of at least one whole pixel each way.
std::optional<QRectF> withArea(const std::optional<QRectF>& rect)
{
    // Only the width and height are tested; the offsets may have any value.
    if (!rect || platform::Value::toInt32(rect->width()) < 1 || platform::Value::toInt32(rect->height()) < 1)
        return std::nullopt;
    return rect;
}

} // namespace

std::optional<QRectF> CssVo::getCssAry(const QString& text, bool getAll, bool getPoint)
{
    // For "img(0,0,120,40)" the brackets are at 3 and 14, so the ten characters from 4 are split
    // into four values. The max below matters when ")" comes before "(": mid would take a negative
    // length as the rest of the text.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    const qsizetype from = open < 0 ? 0 : open + 1;
    const qsizetype to = close < 0 ? text.size() - 1 : close;
    const QStringList items = text.mid(from, std::max<qsizetype>(0, to - from)).split(QLatin1Char(','));
    std::vector<double> values;
    for (const QString& item : items)
        values.push_back(platform::Value::stringToNumber(item));
    if (values.size() >= 4)
        return QRectF(values[0], values[1], values[2], values[3]);
    if (values.size() == 2 && getAll)
        return getPoint ? QRectF(values[0], values[1], 0, 0) : QRectF(0, 0, values[0], values[1]);
    return std::nullopt;
}

CssVo::CssVo(const QString& descriptor) : m_descriptor(descriptor), m_fields(descriptor.split(DIS_ITEM)) {}

std::optional<QRectF> CssVo::rect() const
{
    return m_fields.size() > 1 ? withArea(getCssAry(field(1))) : std::nullopt;
}

QSize CssVo::sizeRect() const
{
    const QRectF size = rect().value_or(QRectF(0, 0, 100, 50));
    return QSize(platform::Value::toInt32(size.width()), platform::Value::toInt32(size.height()));
}

std::shared_ptr<platform::BitmapData>
CssVo::cropped(const std::shared_ptr<platform::BitmapData>& picture) const
{
    // With getAll false a plain size such as "img(120,40)" gives no crop, so the picture is used
    // whole.
    const std::optional<QRectF> crop =
        m_fields.size() > 1 ? withArea(getCssAry(field(1), false)) : std::nullopt;
    return crop ? pub::RepeatImage::getOriginalBitmap(*picture, *crop) : picture;
}

QRectF CssVo::grid(const QSize& picture) const
{
    // An 80 x 40 picture without a grid field gets (20, 10, 40, 20). Unlike the rectangle, a given
    // grid isn't checked for its area.
    const std::optional<QRectF> given = m_fields.size() > 2 ? getCssAry(field(2)) : std::nullopt;
    return given.value_or(
        QRectF(picture.width() / 4.0, picture.height() / 4.0, picture.width() / 2.0, picture.height() / 2.0));
}

} // namespace pc
