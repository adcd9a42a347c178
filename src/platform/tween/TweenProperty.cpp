/*
 * Turns the name of a display property into the getter and setter through which a tween reads and
 * writes it, by searching a fixed table. TweenProperty's by-name constructors come through here,
 * so an unknown name throws while the property list is being built, before any tween exists.
 */
#include "platform/tween/TweenProperty.h"

#include "platform/core/Error.h"

#include <QLatin1StringView>
#include <utility>

namespace platform {

DisplayTweenAccessors displayTweenAccessors(const QString& name)
{
    static const std::pair<QLatin1StringView, DisplayTweenAccessors> table[] = {
        {QLatin1StringView("x"), {&DisplayObject::x, &DisplayObject::setX}},
        {QLatin1StringView("y"), {&DisplayObject::y, &DisplayObject::setY}},
        {QLatin1StringView("alpha"), {&DisplayObject::alpha, &DisplayObject::setAlpha}},
        {QLatin1StringView("scaleX"), {&DisplayObject::scaleX, &DisplayObject::setScaleX}},
        {QLatin1StringView("scaleY"), {&DisplayObject::scaleY, &DisplayObject::setScaleY}},
        {QLatin1StringView("rotation"), {&DisplayObject::rotation, &DisplayObject::setRotation}},
        {QLatin1StringView("width"), {&DisplayObject::width, &DisplayObject::setWidth}},
        {QLatin1StringView("height"), {&DisplayObject::height, &DisplayObject::setHeight}},
    };
    for (const auto& [known, accessors] : table) {
        // The match is case-sensitive: "scaleX" is found, while "scalex" falls through to the
        // throw.
        if (known == name)
            return accessors;
    }
    throw Error(QStringLiteral("Tween: display objects have no property \"%1\"").arg(name));
}

} // namespace platform
