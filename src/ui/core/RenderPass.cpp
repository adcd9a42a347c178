/*
 * Queues component updates and runs them when a stage renders. schedule() first withdraws the
 * component's earlier update of the same kind, then queues the new one and makes sure the stage
 * will send a render event. onRender() takes that stage's share out of the queue, sorts it and
 * calls back into each component's validate(). Entries are shared between m_waiting, m_running and
 * the loop, so a flag set on one is seen wherever it is held.
 */
#include "ui/core/RenderPass.h"

#include "platform/core/Error.h"
#include "platform/core/Event.h"
#include "platform/display/Stage.h"
#include "ui/core/VlComponent.h"

#include <algorithm>

namespace ui {

using platform::Event;

RenderPass& RenderPass::instance()
{
    static RenderPass pass;
    return pass;
}

void RenderPass::schedule(VlComponent& component, Update update, int request)
{
    platform::Stage* const stage = component.stage();
    if (!stage)
        return;
    cancel(component, update);
    m_waiting.push_back(std::make_shared<Waiting>(
        Waiting{component.weak_from_this(), update, request, stage->weak_from_this()}));
    stage->addEventListener(Event::RENDER, this, &RenderPass::onRender);
    stage->invalidate();
}

void RenderPass::cancel(const VlComponent& component, Update update)
{
    const auto same = [&](const std::shared_ptr<Waiting>& waiting) {
        return waiting->update == update && waiting->component.lock().get() == &component;
    };
    // A component put on the stage by a running update schedules its stored request in mid-pass,
    // so an older entry may still be ahead in the loop; it is flagged, not erased.
    for (const auto& running : m_running) {
        if (same(running))
            running->cancelled = true;
    }
    std::erase_if(m_waiting, same);
}

void RenderPass::onRender(Event& event)
{
    auto* const stage = static_cast<platform::Stage*>(event.currentTarget());
    // Entries whose stage is gone match too, so they leave the queue here and the loop skips them.
    const auto onThisStage = [stage](const std::shared_ptr<Waiting>& waiting) {
        const std::shared_ptr<platform::DisplayObject> on = waiting->stage.lock();
        return !on || on.get() == stage;
    };
    // What waits now runs now; what is asked for meanwhile waits for the next delivery.
    Queue running;
    std::copy_if(m_waiting.begin(), m_waiting.end(), std::back_inserter(running), onThisStage);
    std::erase_if(m_waiting, onThisStage);
    // Numbers can tie, because the counter restarts while an off-stage component keeps its old
    // number; ties stay in scheduling order.
    std::stable_sort(running.begin(), running.end(),
                     [](const auto& a, const auto& b) { return a->request < b->request; });
    m_running = running;
    m_rendering = true;
    for (const std::shared_ptr<Waiting>& waiting : running) {
        if (waiting->cancelled || waiting->stage.expired())
            continue;
        const auto component = std::static_pointer_cast<VlComponent>(waiting->component.lock());
        if (component)
            platform::runGuarded([&] { component->validate(waiting->update); });
    }
    m_rendering = false;
    m_counter = 0;
    m_running.clear();
    if (std::none_of(m_waiting.begin(), m_waiting.end(), onThisStage))
        stage->removeEventListener(Event::RENDER, this, &RenderPass::onRender);
}

} // namespace ui
