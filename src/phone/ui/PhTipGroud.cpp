/*
 * Lays out a box and a pointer on one of its four sides. The setters store their value and rerun
 * layout, which does nothing until init has found both skin parts, so values set earlier take
 * effect then.
 */
#include "phone/ui/PhTipGroud.h"

#include <algorithm>

namespace phone {

PhTipGroud::PhTipGroud(const QString& skinName) : ComponentsBase(skinName) {}

PhTipGroud::~PhTipGroud() = default;

void PhTipGroud::init()
{
    ComponentsBase::init();
    bg = getSprite(QStringLiteral("bg"));
    tag = getSprite(QStringLiteral("tag"));
    layout();
}

void PhTipGroud::setDistance(int value)
{
    _distance = std::max(value, spill);
    layout();
}

void PhTipGroud::setAngle(double value)
{
    if (value == _angle)
        return;
    _angle = value;
    layout();
}

void PhTipGroud::setWidth(double value)
{
    _width = value;
    layout();
}

void PhTipGroud::setHeight(double value)
{
    _height = value;
    layout();
}

void PhTipGroud::layout()
{
    if (!bg || !tag)
        return;
    bg->setWidth(_width);
    bg->setHeight(_height);
    tag->setRotation(_angle);
    // Measured after the rotation, because the cases below use the extents of the turned pointer.
    const double pw = tag->width();
    const double ph = tag->height();
    const double bw = bg->width();
    const double bh = bg->height();
    const double d = _distance;
    // The angle is cut to a whole number and must equal a side's constant; at another angle, such
    // as 45, both parts keep their positions.
    switch (angle()) {
    case TOP:
        bg->setX(0);
        bg->setY(ph + overflow);
        tag->setY(0);
        // In a box 100 wide with a pointer 20 wide, a distance of 90 is held at 75.
        tag->setX(std::min(d, bw - pw + spill));
        break;
    case BOTTOM:
        bg->setX(0);
        bg->setY(0);
        tag->setY(bh + ph + overflow);
        // Turned by 180 degrees, the pointer extends left and up from its origin, so its own size
        // is added on both axes.
        tag->setX(std::min(d + pw, bw + spill));
        break;
    case LEFT:
        bg->setX(pw + overflow);
        bg->setY(0);
        tag->setX(0);
        tag->setY(std::min(d + ph, bh + spill));
        break;
    case RIGHT:
        bg->setX(0);
        bg->setY(0);
        tag->setX(bw + pw + overflow);
        tag->setY(std::min(d, bh - ph + spill));
        break;
    default:
        break;
    }
}

} // namespace phone
