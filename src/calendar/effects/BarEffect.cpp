/*
 * Puts a note bar in its place, either by setting the given properties directly or by a tween that
 * drops and fades it in. Animation needs both global switches and the caller's consent; one
 * refusal is enough to place the bar at once.
 */
#include "calendar/effects/BarEffect.h"

#include "calendar/config/Global.h"
#include "calendar/graphics/NoteBase.h"
#include "platform/tween/Tween.h"

#include <QRandomGenerator>

namespace calendar {

using platform::Tween;
using platform::TweenProps;

BarEffect::BarEffect(const std::shared_ptr<NoteBase>& target, const Effect& effect, bool useAnimate)
{
    const Global& global = Global::getInstance();
    if (!(global.useAnimate() && global.barAnimate() && useAnimate)) {
        if (effect.width)
            target->setWidth(*effect.width);
        if (effect.height)
            target->setHeight(*effect.height);
        if (effect.x)
            target->setX(*effect.x);
        if (effect.y)
            target->setY(*effect.y);
        if (effect.alpha)
            target->setAlpha(*effect.alpha);
        return;
    }
    TweenProps<NoteBase> props{{"alpha", 1}};
    const std::pair<const char*, std::optional<double>> keys[] = {
        {"width", effect.width}, {"height", effect.height}, {"x", effect.x}, {"y", effect.y}};
    for (const auto& [name, value] : keys) {
        if (value)
            props.push_back({name, *value});
    }
    // With a target y of 120 the bar starts at 70 and the tween brings it down to 120.
    target->setY((effect.y ? *effect.y : target->y()) - DROP);
    target->setAlpha(0);
    // The random delay keeps bars laid out together from moving in step.
    Tween::to(target, DEFAULT_TIME, std::move(props), {.delay = QRandomGenerator::global()->bounded(MAX_DELAY)});
}

QList<BarEffect::Place>& BarEffect::yCatch()
{
    // One list shared by all callers; the reference lets them change it in place.
    static QList<Place> places;
    return places;
}

} // namespace calendar
