#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/display/PointerCapture.h"

#include <QPointF>
#include <limits>
#include <memory>
#include <optional>

namespace platform {
class Container;
class DisplayObject;
} // namespace platform

namespace phone {

// Turns a press on the target, the moves after it and the release, wherever they happen, into the
// TouchDragEvents "touchBegin" (the first move), "touchMove" (each later move) and "touchEnd" (the
// release, also after a press without a move), dispatched on the control.
//
// A drag of more than 10 px from the first move switches the pointer input of a sprite target and of
// its children off until the gesture ends, so that it never ends in a click inside it; the gesture
// then gives the target back the input it had before the press, at the release also when the control
// has let the target go meanwhile. A gesture ends without "touchEnd" when the target leaves the stage
// or the control lets it go.
class TouchDragControl : public platform::EventDispatcher
{
public:
    enum class UseMove { No, Yes };

    // A drag up to this far from the first move still ends in a click.
    static constexpr double kClickWobble = 10;
    // The speed of a release whose gesture had no timed move: slower than any fling.
    static constexpr int kNoTimedMove = std::numeric_limits<int>::max();

    // Without the use of moves, moves after the first are not followed: no drag vector, no timing,
    // no "touchMove".
    explicit TouchDragControl(const std::shared_ptr<platform::DisplayObject>& target = nullptr,
                              UseMove useMove = UseMove::Yes);
    ~TouchDragControl() override;

    std::shared_ptr<platform::DisplayObject> target() const { return m_target.lock(); }
    // Null is ignored; a previous target is let go first.
    void setTarget(const std::shared_ptr<platform::DisplayObject>& value);
    // On: the control lets its target go when the target leaves the stage. Read when a target is set.
    void setProxyDisopse(bool value) { m_proxyDisopse = value; }
    // Lets the target go; a gesture under way ends without "touchEnd".
    void clearEvent();

    // The latest pointer position minus startPoing, in stage pixels.
    QPointF dragPoint;
    // Where the pointer was at the first move of the gesture.
    QPointF startPoing;
    // Milliseconds from the gesture's last timed move (a move after the first) to its release.
    int speed = 0;

private:
    struct SavedInput
    {
        std::weak_ptr<platform::Container> sprite;
        bool mouseEnabled;
        bool mouseChildren;
    };

    void onPress(platform::Event& e);
    void onTargetLeft(platform::Event& e);
    void moved(const platform::PointerTrack& track);
    void lifted(const platform::PointerTrack& track);
    void switchInputOff();
    void restoreInput();

    std::weak_ptr<platform::DisplayObject> m_target;
    const UseMove m_useMove;
    bool m_proxyDisopse = false;
    bool m_moving = false;
    // The gesture under way is no longer reported.
    bool m_silenced = false;
    // Of this gesture only: a release never borrows an earlier gesture's time.
    std::optional<double> m_lastMoveTime;
    // What a drag switched off, to give back when the gesture ends.
    std::optional<SavedInput> m_savedInput;
    platform::PointerCapture m_capture;
};

} // namespace phone
