/*
 * Gathers changes behind one pending flag and turns them into a single update(). Setters store
 * their value and call invalidate(), which raises the flag and asks the stage for a render;
 * onRender() or invalidateNow() lowers it and updates.
 */
#include "_public/_ui/ComponentSprite.h"

#include "platform/display/Stage.h"

namespace pub {

using platform::Event;

void ComponentSprite::init()
{
    Container::init();
    addEventListener(Event::ADDED_TO_STAGE, this, &ComponentSprite::onAddedToStage);
    addEventListener(Event::RENDER, this, &ComponentSprite::onRender);
    invalidate();
}

void ComponentSprite::invalidate()
{
    m_updatePending = true;
    if (platform::Stage* onStage = stage())
        onStage->invalidate();
}

void ComponentSprite::invalidateNow()
{
    m_updatePending = false;
    update();
}

void ComponentSprite::onAddedToStage(Event&)
{
    // A request made off the stage could only raise the flag, so it is passed on here.
    if (m_updatePending)
        stage()->invalidate();
}

void ComponentSprite::onRender(Event&)
{
    // Other objects' requests deliver the render too.
    if (!m_updatePending)
        return;
    // Lowered before the update, so an invalidate() made inside update() stays pending.
    m_updatePending = false;
    update();
}

void ComponentSprite::setWidth(double value)
{
    _width = value;
    invalidate();
    dispatchEvent(Event(Event::RESIZE));
}

void ComponentSprite::setHeight(double value)
{
    _height = value;
    invalidate();
    dispatchEvent(Event(Event::RESIZE));
}

void ComponentSprite::setEnabled(bool value)
{
    if (value == _enabled)
        return;
    _enabled = value;
    setMouseEnabled(value);
    setMouseChildren(value);
    invalidate();
}

} // namespace pub
