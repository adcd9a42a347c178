#pragma once

#include "platform/core/Event.h"

#include <QPointF>
#include <QtCore/qnamespace.h>
#include <memory>

namespace platform {

class DisplayObject;

// A pointer event. The type names are Event's (MOUSE_DOWN, CLICK, ROLL_OVER, ...). localX/localY are the
// pointer in the space of the object whose listeners run now (the current target).
class MouseEvent : public Event
{
public:
    MouseEvent(QString type, Bubbles bubbles, const QPointF& stagePosition);
    std::unique_ptr<Event> clone() const override;

    double stageX() const { return m_stage.x(); }
    double stageY() const { return m_stage.y(); }
    QPointF stagePosition() const { return m_stage; }
    double localX() const { return localPosition().x(); }
    double localY() const { return localPosition().y(); }
    QPointF localPosition() const;

    bool buttonDown() const { return m_buttonDown; }
    void setButtonDown(bool down) { m_buttonDown = down; }
    bool ctrlKey() const { return m_modifiers.testFlag(Qt::ControlModifier); }
    bool shiftKey() const { return m_modifiers.testFlag(Qt::ShiftModifier); }
    bool altKey() const { return m_modifiers.testFlag(Qt::AltModifier); }
    void setModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }

    // Over/out: the object the pointer came from or goes to.
    DisplayObject* relatedObject() const { return m_related.get(); }
    void setRelatedObject(std::shared_ptr<DisplayObject> object) { m_related = std::move(object); }

private:
    QPointF m_stage;
    bool m_buttonDown = false;
    Qt::KeyboardModifiers m_modifiers;
    std::shared_ptr<DisplayObject> m_related;
};

} // namespace platform
