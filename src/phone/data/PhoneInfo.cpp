/*
 * Keeps the shared screen size in step with the stage that carries the current layer. Setting a
 * layer drops the old connections, then follows its stage at once or after it arrives there.
 */
#include "phone/data/PhoneInfo.h"

#include "app/AppContext.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace phone {

using platform::Event;

PhoneInfo& PhoneInfo::getInstance()
{
    return app::AppContext::instance().get<PhoneInfo>();
}

void PhoneInfo::setCurrentStage(const std::shared_ptr<platform::Container>& value)
{
    _currentStage = value;
    // Dropped even for a null layer, so a former stage no longer writes the size.
    m_arrival.disconnect();
    m_resize.disconnect();
    if (!value)
        return;
    if (value->stage())
        followStage();
    else
        m_arrival = value->on(Event::ADDED_TO_STAGE, [this](Event&) { followStage(); });
}

void PhoneInfo::followStage()
{
    m_arrival.disconnect();
    const auto layer = currentStage();
    platform::Stage* const stage = layer ? layer->stage() : nullptr;
    if (!stage)
        return;
    // Only later resizes are written; the present size must already be stored by the caller.
    m_resize = stage->on(Event::RESIZE, [this, stage](Event&) {
        scrWidth = unsigned(stage->stageWidth());
        scrHeight = unsigned(stage->stageHeight());
    });
}

} // namespace phone
