#pragma once

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {
class BitmapData;
}

namespace pc {

// An image skin descriptor: the image name, then "|"-separated fields, a rectangle (a size, or a
// crop with its size), a grid ("9" nine-slice, "r" tiled) and, for an overlay of a composite skin,
// its alignment: "btn.png|img(0,0,120,40)|9(10,10,100,20)". Several parts joined by ":" make a
// composite. A rectangle whose width or height is below one pixel counts as none.
class CssVo
{
public:
    static inline const QString DIS_IMG = QStringLiteral(":");
    static inline const QString DIS_ITEM = QStringLiteral("|");
    static inline const QString IMG = QStringLiteral("img");
    static inline const QString NINE = QStringLiteral("9");
    static inline const QString REPEAT = QStringLiteral("r");

    // The value list of a field, between its first "(" and its last ")": two values give (0, 0, a, b),
    // or with getPoint the offsets (a, b) of no size, or with getAll false none; four or more give
    // (x, y, w, h); any other count gives none.
    static std::optional<QRectF> getCssAry(const QString& text, bool getAll = true, bool getPoint = false);

    explicit CssVo(const QString& descriptor);

    const QString& descriptor() const { return m_descriptor; }
    // The first field.
    QString imgName() const { return m_fields.front(); }
    // Without the marker "img" no picture is loaded.
    bool hasImgMarker() const { return m_descriptor.contains(IMG); }
    bool nine() const { return m_descriptor.contains(DIS_ITEM + NINE); }
    bool repeat() const { return m_descriptor.contains(DIS_ITEM + REPEAT); }

    // The rectangle field: a size (at the origin) or a crop; none without one.
    std::optional<QRectF> rect() const;
    // The placeholder's size: the rectangle field's, else 100 x 50.
    QSize sizeRect() const;
    // The picture as the skin uses it: the crop of four values, white where it leaves the picture,
    // or the picture itself.
    std::shared_ptr<platform::BitmapData> cropped(const std::shared_ptr<platform::BitmapData>& picture) const;
    // The third field's grid, else the middle half of the picture.
    QRectF grid(const QSize& picture) const;

private:
    QString field(qsizetype index) const { return m_fields.value(index); }

    QString m_descriptor;
    QStringList m_fields;
};

} // namespace pc
