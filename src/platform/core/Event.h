#pragma once

#include <QString>

#include <memory>

namespace platform {

class EventDispatcher;

enum class EventPhase { Capturing = 1, AtTarget = 2, Bubbling = 3 };
enum class Bubbles { No, Yes };
enum class Cancelable { No, Yes };

// An event of the runtime. Typed events derive from it, carry their own fields and override clone().
class Event
{
public:
    static inline const QString ADDED = QStringLiteral("added");
    static inline const QString REMOVED = QStringLiteral("removed");
    static inline const QString ADDED_TO_STAGE = QStringLiteral("addedToStage");
    static inline const QString REMOVED_FROM_STAGE = QStringLiteral("removedFromStage");
    static inline const QString ENTER_FRAME = QStringLiteral("enterFrame");
    static inline const QString RENDER = QStringLiteral("render");
    static inline const QString RESIZE = QStringLiteral("resize");
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString CLOSE = QStringLiteral("close");
    static inline const QString CLOSING = QStringLiteral("closing");
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    static inline const QString TIMER = QStringLiteral("timer");
    static inline const QString TIMER_COMPLETE = QStringLiteral("timerComplete");
    static inline const QString MOUSE_DOWN = QStringLiteral("mouseDown");
    static inline const QString MOUSE_UP = QStringLiteral("mouseUp");
    static inline const QString MOUSE_MOVE = QStringLiteral("mouseMove");
    static inline const QString CLICK = QStringLiteral("click");
    static inline const QString MOUSE_OVER = QStringLiteral("mouseOver");
    static inline const QString MOUSE_OUT = QStringLiteral("mouseOut");
    static inline const QString ROLL_OVER = QStringLiteral("rollOver");
    static inline const QString ROLL_OUT = QStringLiteral("rollOut");

    explicit Event(QString type, Bubbles bubbles = Bubbles::No, Cancelable cancelable = Cancelable::No);
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    // A copy of the event with its own fields; a dispatcher dispatches a clone when an event that has
    // already been dispatched is dispatched again.
    virtual std::unique_ptr<Event> clone() const;

    // The runtime's text form: "[ClassName type="…" bubbles=false cancelable=false eventPhase=2]".
    QString formatToString(const QString& className) const;

    const QString& type() const { return m_type; }
    bool bubbles() const { return m_bubbles == Bubbles::Yes; }
    bool cancelable() const { return m_cancelable == Cancelable::Yes; }
    EventPhase eventPhase() const { return m_phase; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    // Only a cancelable event can be prevented.
    void preventDefault();
    bool isDefaultPrevented() const { return m_defaultPrevented; }
    // Stops after the current dispatcher's listeners.
    void stopPropagation() { m_propagationStopped = true; }
    // Stops after the current listener.
    void stopImmediatePropagation();
    bool isPropagationStopped() const { return m_propagationStopped; }
    bool isImmediatePropagationStopped() const { return m_immediatePropagationStopped; }

private:
    friend class EventDispatcher;
    void resetRouting();

    QString m_type;
    Bubbles m_bubbles;
    Cancelable m_cancelable;
    EventPhase m_phase = EventPhase::AtTarget;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_defaultPrevented = false;
    bool m_propagationStopped = false;
    bool m_immediatePropagationStopped = false;
};

} // namespace platform
