/*
 * Runs the initShape hook the first time the object itself is added to a parent, and gives
 * subclasses access to the shared style sheet, bus and configuration. The grid lives in that
 * configuration, so setting it through one shape changes what the others get.
 */
#include "calendar/graphics/ShapeBase.h"

#include "app/data/GlobalSet.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "calendar/events/EventDispatch.h"

namespace calendar {

using platform::Event;

ShapeBase::ShapeBase() = default;

void ShapeBase::init()
{
    platform::Container::init();
    addEventListener(Event::ADDED, this, &ShapeBase::onAdded);
}

void ShapeBase::onAdded(Event& e)
{
    // "added" bubbles up from the children as well; only this object's own first parent counts.
    if (e.target() != this)
        return;
    // Removed before the hook runs, so a later move to another parent does not set the object up
    // again.
    removeEventListener(Event::ADDED, this, &ShapeBase::onAdded);
    initShape();
}

std::shared_ptr<Grids> ShapeBase::cGrid() const
{
    return globalSet().cGrid();
}

void ShapeBase::setCGrid(const std::shared_ptr<Grids>& grid)
{
    globalSet().setCGrid(grid);
}

platform::TextFormat ShapeBase::getTextFormat(const QString& cssName) const
{
    platform::TextFormat format = GetCSS::getInstance().getTextFormat(cssName);
    return app::GlobalSet::getInstance().renewFormat(format);
}

const platform::StyleSheet& ShapeBase::sheet() const
{
    return GetCSS::getInstance().styleSheet();
}

EventDispatch& ShapeBase::eventDispatch() const
{
    return EventDispatch::getInstance();
}

Global& ShapeBase::globalSet() const
{
    return Global::getInstance();
}

} // namespace calendar
