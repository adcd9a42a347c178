#pragma once

#include "platform/core/Connection.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Timer.h"
#include "platform/core/Trackable.h"
#include "platform/display/Container.h"
#include "platform/display/PointerCapture.h"

#include <QString>
#include <functional>
#include <memory>

namespace phone {

// Classifies a press on a sprite by how long it lasts and whether the pointer moves, in ticks of the
// period: "focus" at the first tick, "clickFocus" at a release after it, "clickLong" at tick
// longClickNum, "eventLose" at any move. A release before the first tick gives "focus" at once and
// "clickFocus" half a second later.
//
// Listening and dispatching go to the sprite itself: the events are plain events sent on it, and a
// user may listen on either object. Without a target nothing is heard or sent.
class ClickFocus : public platform::Trackable
{
public:
    static inline const QString FOCUS = QStringLiteral("focus");
    static inline const QString CLICK = QStringLiteral("clickFocus");
    static inline const QString CLICK_LONG = QStringLiteral("clickLong");
    static inline const QString EVENT_LOSE = QStringLiteral("eventLose");

    // How long after a release before the first tick its click comes.
    static constexpr double kLateClickDelay = 500;

    explicit ClickFocus(const std::shared_ptr<platform::Container>& tar, unsigned time = 100);
    ~ClickFocus() override;

    // Stops, lets the sprite go and drops a click still waiting.
    void clear();

    template <class Owner, class Class, class E>
    void addEventListener(const QString& type, Owner* owner, void (Class::*member)(E&),
                          platform::UseCapture capture = platform::UseCapture::No, int priority = 0)
    {
        if (const auto target = m_target.lock())
            target->addEventListener(type, owner, member, capture, priority);
    }
    template <class Owner, class Class, class E>
    void removeEventListener(const QString& type, Owner* owner, void (Class::*member)(E&),
                             platform::UseCapture capture = platform::UseCapture::No)
    {
        if (const auto target = m_target.lock())
            target->removeEventListener(type, owner, member, capture);
    }
    platform::Connection on(const QString& type, std::function<void(platform::Event&)> listener);
    bool hasEventListener(const QString& type) const;
    // False without a target, or when a listener prevented the default.
    bool dispatchEvent(platform::Event&& event);

    // The tick that reports a long click.
    unsigned longClickNum = 10;

private:
    void onPress(platform::Event& e);
    void onTick(platform::Event& e);
    void moved();
    void lifted();

    std::weak_ptr<platform::Container> m_target;
    platform::Timer m_timer;
    unsigned m_tickCount = 0;
    bool m_focusShown = false;
    platform::PointerCapture m_capture;
    platform::DelayedCall m_lateClick;
};

} // namespace phone
