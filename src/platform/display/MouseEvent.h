#pragma once

#include "platform/core/Event.h"

#include <QPointF>
#include <QtCore/qnamespace.h>
#include <memory>
#include <optional>

namespace platform {

class DisplayObject;

// A pointer event. The type names are Event's (MOUSE_DOWN, CLICK, ROLL_OVER, ...). localX/localY are the
// pointer in the space of the object whose listeners run now (the current target), unless the event was
// given a local position of its own.
class MouseEvent : public Event
{
public:
    MouseEvent(QString type, Bubbles bubbles, const QPointF& stagePosition,
               Cancelable cancelable = Cancelable::No);
    std::unique_ptr<Event> clone() const override;

    double stageX() const { return m_stage.x(); }
    double stageY() const { return m_stage.y(); }
    QPointF stagePosition() const { return m_stage; }
    double localX() const { return localPosition().x(); }
    double localY() const { return localPosition().y(); }
    QPointF localPosition() const;
    // Kept as it is for every listener, as an event made by code carries it.
    void setLocalPosition(const QPointF& local) { m_local = local; }

    bool buttonDown() const { return m_buttonDown; }
    void setButtonDown(bool down) { m_buttonDown = down; }
    bool ctrlKey() const { return m_modifiers.testFlag(Qt::ControlModifier); }
    bool shiftKey() const { return m_modifiers.testFlag(Qt::ShiftModifier); }
    bool altKey() const { return m_modifiers.testFlag(Qt::AltModifier); }
    void setModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }

    // Over/out: the object the pointer came from or goes to.
    DisplayObject* relatedObject() const { return m_related.get(); }
    void setRelatedObject(std::shared_ptr<DisplayObject> object) { m_related = std::move(object); }

    // Wheel steps; 0 for other events.
    int delta() const { return m_delta; }
    void setDelta(int delta) { m_delta = delta; }

private:
    QPointF m_stage;
    bool m_buttonDown = false;
    Qt::KeyboardModifiers m_modifiers;
    std::shared_ptr<DisplayObject> m_related;
    std::optional<QPointF> m_local;
    int m_delta = 0;
};

} // namespace platform
