/*
 * Builds a skin from a background and overlays, and keeps the overlays aligned to the background's
 * size. init creates the overlays from the remaining parts and listens for size changes; a change
 * asks for an update, which places each overlay again from the text of its part. The canvas
 * reports the background's size as its own and paints an invisible rectangle of that size to catch
 * the pointer.
 */
#include "pc/SkinCanvas.h"

#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "pc/CssVo.h"
#include "platform/display/Graphics.h"

#include <QHash>
#include <QScopedValueRollback>

namespace pc {

using platform::DisplayObject;
using platform::Event;

SkinCanvas::SkinCanvas(QStringList parts, std::shared_ptr<DisplayObject> background)
    : m_parts(std::move(parts)), m_background(std::move(background))
{
}

void SkinCanvas::init()
{
    ComponentSprite::init();
    setMouseChildren(false);
    if (m_background) {
        addChild(m_background);
        m_background->addEventListener(Event::RESIZE, this, &SkinCanvas::onPartResize);
    }
    // The first part describes the background, which the constructor already received; left in, it
    // would be loaded again as an overlay.
    if (!m_parts.isEmpty())
        m_parts.removeFirst();
    for (const QString& part : std::as_const(m_parts)) {
        const std::shared_ptr<DisplayObject> overlay = pub::Skin::librarys().loadImgSkin(part);
        if (!overlay)
            continue;
        overlay->setName(part);
        addChild(overlay);
        overlay->addEventListener(Event::RESIZE, this, &SkinCanvas::onPartResize);
        m_overlays.emplace_back(part, overlay);
    }
    drawPointerArea();
}

double SkinCanvas::width() const
{
    return m_background ? m_background->width() : 0;
}

double SkinCanvas::height() const
{
    return m_background ? m_background->height() : 0;
}

void SkinCanvas::setWidth(double value)
{
    if (m_background)
        m_background->setWidth(value);
    // The overlays wait for the update, while the pointer area takes the new size at once.
    invalidate();
    drawPointerArea();
}

void SkinCanvas::setHeight(double value)
{
    if (m_background)
        m_background->setHeight(value);
    invalidate();
    drawPointerArea();
}

void SkinCanvas::onPartResize(Event&)
{
    if (!m_arranging)
        invalidate();
}

void SkinCanvas::drawPointerArea()
{
    graphics().clear();
    // Alpha 0 keeps the fill unseen while still giving the pointer a shape to hit.
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, width(), height());
    graphics().endFill();
}

void SkinCanvas::update()
{
    // Placing can resize overlays, and their RESIZE events would otherwise ask for another update
    // each time. The old value returns when the scope ends.
    const QScopedValueRollback arranging(m_arranging, true);
    drawPointerArea();
    for (const auto& [part, overlay] : m_overlays)
        place(*overlay, part);
}

void SkinCanvas::place(DisplayObject& overlay, const QString& part) const
{
    // The part's last field; a library symbol's whole name.
    const QString field = part.section(CssVo::DIS_ITEM, -1);
    // The text before the first bracket: "TR(" and its values give "TR", and a field without a
    // bracket is its own code.
    const QString code = field.section(QLatin1Char('('), 0, 0);
    // Missing values count as zeros: a known code then sits flush at its edge, and any other code
    // covers the whole canvas.
    const QRectF values = CssVo::getCssAry(field, true, true).value_or(QRectF());
    const double x = values.x();
    const double y = values.y();
    // Sized before the positions are worked out, since these subtract the overlay's size. Unless
    // both values are non-zero, the overlay keeps its present size.
    if (values.width() != 0 && values.height() != 0) {
        overlay.setWidth(values.width());
        overlay.setHeight(values.height());
    }
    // Across and down: the near edge, the middle and the far edge.
    const double across[] = {x, (width() - overlay.width()) / 2 + x, width() - overlay.width() - x};
    const double down[] = {y, (height() - overlay.height()) / 2 + y, height() - overlay.height() - y};
    // A 200 x 100 canvas, a 40 x 20 overlay and values 10, 5 give across 10, 90, 150 and down 5,
    // 45, 75, so "TR" lands at 150, 5 and "B" at 90, 75.
    const QHash<QString, QPointF> codes = {
        {QStringLiteral("TL"), {across[0], down[0]}}, {QStringLiteral("T"), {across[1], down[0]}},
        {QStringLiteral("TR"), {across[2], down[0]}}, {QStringLiteral("L"), {across[0], down[1]}},
        {QStringLiteral("R"), {across[2], down[1]}},  {QStringLiteral("BL"), {across[0], down[2]}},
        {QStringLiteral("B"), {across[1], down[2]}},  {QStringLiteral("BR"), {across[2], down[2]}},
    };
    const auto at = codes.constFind(code);
    if (at != codes.cend()) {
        overlay.setX(at->x());
        overlay.setY(at->y());
        return;
    }
    // Any other code stretches it, the values being its left, top, right and bottom insets.
    overlay.setX(x);
    overlay.setY(y);
    // Insets 10, 5, 20, 15 on a 200 x 100 canvas give 170 x 80, replacing a size set above.
    overlay.setWidth(width() - x - values.width());
    overlay.setHeight(height() - y - values.height());
}

} // namespace pc
