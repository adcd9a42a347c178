#include "app/view/effect/GridsEffect.h"

#include "app/ApplicationFacade.h"
#include "app/view/GridMediator.h"
#include "app/view/component/edit/NoteShow.h"
#include "calendar/calendar/Grids.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EventDispatch.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Callback.h"
#include "platform/tween/Tween.h"

namespace app {

namespace {

std::weak_ptr<GridMediator> lookUpGridMediator()
{
    return std::dynamic_pointer_cast<GridMediator>(
        ApplicationFacade::getInstance().retrieveMediator(GridMediator::NAME));
}

// Runs the member once the tween has ended, while the slide still exists.
platform::TweenOptions then(const platform::Callback<void()>& done)
{
    return {.onComplete = [done] { done(); }};
}

} // namespace

GridsEffect::GridsEffect()
    : scrWidth(phone::PhoneInfo::getInstance().scrWidth), gridMediator(lookUpGridMediator())
{
}

GridsEffect::~GridsEffect() = default;

void GridsEffect::start(bool, bool prevPage, const std::optional<platform::Date>& date)
{
    const auto mediator = gridMediator.lock();
    if (!mediator || !mediator->grids())
        return;
    this->prevPage = prevPage;
    _date = date;
    m_running = true;
    const double out = kOutGap + scrWidth;
    // The grid to come waits beside the screen, its shadow out of view too, so that its picture is
    // drawn while this one leaves.
    mediator->prepareGrids(prevPage, date, beside(kOutGap));
    // Takes the grid's x over from a running slide, whose completion goes with it.
    platform::Tween::to(mediator->grids(), SLIDE_TIME, {{"x", prevPage ? out : -out}},
                        then(platform::Callback(this, &GridsEffect::slideIn)));
}

void GridsEffect::slideIn()
{
    const auto mediator = gridMediator.lock();
    if (!mediator)
        return;
    mediator->changeGrids(prevPage, _date);
    const auto& grids = mediator->grids();
    grids->setX(beside(0));
    platform::Tween::to(grids, SLIDE_TIME, {{"x", 0}}, then(platform::Callback(this, &GridsEffect::shown)));
}

double GridsEffect::beside(double gap) const
{
    return (prevPage ? -1 : 1) * (double(scrWidth) + gap);
}

void GridsEffect::shown()
{
    m_running = false;
    if (const auto mediator = gridMediator.lock())
        mediator->noteShow()->setVisible(true);
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::ControlEvent(calendar::ControlEvent::GRID_SHOW_END, false));
}

} // namespace app
