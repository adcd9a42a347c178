#pragma once

#include <QPointF>
#include <functional>
#include <memory>

namespace platform {

class DisplayObject;

// Where the stage's pointer is and has been, in stage pixels and clock milliseconds: what gestures are
// worked out from.
struct PointerTrack
{
    // Where the press under way, or the last one, went down.
    QPointF pressPosition;
    QPointF position;
    // The last move's time; the press's until a move follows it.
    double lastMoveTime = 0;
    // Where the pointer was when the last frame ended; the press position until a frame ends after it.
    QPointF framePosition;

    // How far the pointer went since the last frame ended.
    QPointF frameDelta() const { return position - framePosition; }
};

// What a capture tells its owner; either may be left empty.
struct PointerHandler
{
    std::function<void(const PointerTrack&)> moved = {};
    std::function<void(const PointerTrack&)> lifted = {};
};

// The token of a pointer capture (Stage::capturePointer). The capture ends with the lift, when its owner
// leaves the stage or is gone, on release(), and when the token is dropped; only the lift is told. A
// default token, and one whose stage has gone, is inactive.
class PointerCapture
{
public:
    PointerCapture() = default;
    PointerCapture(PointerCapture&& other) noexcept;
    // Ends the capture this token held.
    PointerCapture& operator=(PointerCapture&& other) noexcept;
    ~PointerCapture();

    bool active() const;
    void release();

private:
    friend class Stage;

    struct Entry
    {
        std::weak_ptr<DisplayObject> owner;
        PointerHandler handler;
        bool ended = false;

        bool live() const { return !ended && !owner.expired(); }
    };

    explicit PointerCapture(std::weak_ptr<Entry> entry) : m_entry(std::move(entry)) {}

    std::weak_ptr<Entry> m_entry;
};

} // namespace platform
