#pragma once

#include "platform/core/Trackable.h"

#include <QtGlobal>
#include <memory>
#include <vector>

namespace platform {
class DisplayObject;
class Event;
class Stage;
} // namespace platform

namespace ui {

class VlComponent;

// The deferred update cycle of every toolkit component. Each view or layout request takes the
// next number of a counter shared by all components; at the stage's next render delivery, just
// before it draws, the updates waiting on that stage run in the order of their numbers, and the
// counter goes back to 0. A component holds at most one waiting update of each kind: a new
// request moves it to the place of the new number. Components are held weakly: one that is gone
// before its turn is skipped.
class RenderPass : public platform::Trackable
{
public:
    enum class Update { View, Layout };

    static RenderPass& instance();

    // True while the updates of a delivery run.
    bool rendering() const { return m_rendering; }
    // The number of a new request.
    int nextRequest() { return ++m_counter; }
    // The component's update of that kind at the request number, in place of the one it had
    // waiting, in the next render delivery of the stage it is on now.
    void schedule(VlComponent& component, Update update, int request);

private:
    struct Waiting
    {
        std::weak_ptr<platform::DisplayObject> component;
        Update update;
        int request;
        std::weak_ptr<platform::DisplayObject> stage;
        bool cancelled = false;
    };
    using Queue = std::vector<std::shared_ptr<Waiting>>;

    RenderPass() = default;

    void cancel(const VlComponent& component, Update update);
    void onRender(platform::Event& event);

    Queue m_waiting;
    // The updates of the delivery under way; an update moved meanwhile is cancelled there.
    Queue m_running;
    int m_counter = 0;
    bool m_rendering = false;
};

} // namespace ui
