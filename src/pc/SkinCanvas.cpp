#include "pc/SkinCanvas.h"

#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "pc/CssVo.h"
#include "platform/display/Graphics.h"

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
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, width(), height());
    graphics().endFill();
}

void SkinCanvas::update()
{
    const QScopedValueRollback arranging(m_arranging, true);
    drawPointerArea();
    for (const auto& [part, overlay] : m_overlays)
        place(*overlay, part);
}

void SkinCanvas::place(DisplayObject& overlay, const QString& part) const
{
    // The part's last field; a library symbol's whole name.
    const QString field = part.section(CssVo::DIS_ITEM, -1);
    const QString code = field.section(QLatin1Char('('), 0, 0);
    const QRectF values = CssVo::getCssAry(field, true, true).value_or(QRectF());
    const double x = values.x();
    const double y = values.y();
    if (values.width() != 0 && values.height() != 0) {
        overlay.setWidth(values.width());
        overlay.setHeight(values.height());
    }
    const double W = width();
    const double H = height();
    const double w = overlay.width();
    const double h = overlay.height();
    const double left = x;
    const double centre = (W - w) / 2 + x;
    const double right = W - w - x;
    const double top = y;
    const double middle = (H - h) / 2 + y;
    const double bottom = H - h - y;
    const QHash<QString, QPointF> codes = {
        {QStringLiteral("TL"), {left, top}},     {QStringLiteral("T"), {centre, top}},
        {QStringLiteral("TR"), {right, top}},    {QStringLiteral("L"), {left, middle}},
        {QStringLiteral("R"), {right, middle}},  {QStringLiteral("BL"), {left, bottom}},
        {QStringLiteral("B"), {centre, bottom}}, {QStringLiteral("BR"), {right, bottom}},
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
    overlay.setWidth(W - x - values.width());
    overlay.setHeight(H - y - values.height());
}

} // namespace pc
