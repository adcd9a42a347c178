/*
 * Forwards host input to a stage held by reference, which must outlive this object. Pointer calls
 * go straight to the stage, keys reach it before the focused text field, and input-method events
 * go to the field alone. Focus is never cached: focusedField() asks the stage each time, and
 * editingField() narrows the answer to fields of Input type.
 */
#include "platform/host/StageInput.h"

#include "platform/core/Error.h"
#include "platform/text/TextField.h"

namespace platform {

namespace {

// Only the first UTF-16 unit counts: "ab" gives 97.
quint32 charCodeOf(const QString& text)
{
    return text.isEmpty() ? 0 : text.front().unicode();
}

} // namespace

StageInput::StageInput(Stage& stage) : m_stage(stage) {}

std::shared_ptr<TextField> StageInput::focusedField() const
{
    // shared_from_this() makes the raw pointer an owner, so the field outlives an edit whose
    // listeners drop it. A focused object of another type casts to null.
    DisplayObject* focus = m_stage.focus();
    return focus ? std::dynamic_pointer_cast<TextField>(focus->shared_from_this()) : nullptr;
}

std::shared_ptr<TextField> StageInput::editingField() const
{
    std::shared_ptr<TextField> field = focusedField();
    return field && field->type() == TextFieldType::Input ? field : nullptr;
}

void StageInput::pointerDown(const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    runGuarded([&] { m_stage.pointerDown(position, modifiers); });
}

void StageInput::pointerMove(const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    runGuarded([&] { m_stage.pointerMove(position, modifiers); });
}

void StageInput::pointerUp(const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    runGuarded([&] { m_stage.pointerUp(position, modifiers); });
}

DefaultAction StageInput::keyDown(quint32 keyCode, const QString& text, Qt::KeyboardModifiers modifiers)
{
    // Overwritten only at the end of the guarded block, so a throw from a listener or from the
    // field's edit leaves Prevented.
    DefaultAction action = DefaultAction::Prevented;
    runGuarded([&] {
        const DefaultAction dispatched = m_stage.keyDown(keyCode, charCodeOf(text), modifiers);
        // Looked up again: a key listener may have moved the focus.
        if (dispatched == DefaultAction::Allowed) {
            // Not editingField(): a focused field of another type is handed the key too.
            if (const auto field = focusedField())
                field->keyPress(keyCode, text, modifiers);
        }
        action = dispatched;
    });
    return action;
}

DefaultAction StageInput::keyUp(quint32 keyCode, const QString& text, Qt::KeyboardModifiers modifiers)
{
    DefaultAction action = DefaultAction::Prevented;
    runGuarded([&] { action = m_stage.keyUp(keyCode, charCodeOf(text), modifiers); });
    return action;
}

void StageInput::inputMethod(const QString& preeditText, const QString& commitText, int replacementStart,
                             int replacementLength)
{
    runGuarded([&] {
        if (const auto field = editingField())
            field->inputMethod(preeditText, commitText, replacementStart, replacementLength);
    });
}

QVariant StageInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto field = editingField();
    return field ? field->inputMethodQuery(query) : QVariant();
}

} // namespace platform
