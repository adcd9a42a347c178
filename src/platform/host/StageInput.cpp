#include "platform/host/StageInput.h"

#include "platform/text/TextField.h"

namespace platform {

namespace {

quint32 charCodeOf(const QString& text)
{
    return text.isEmpty() ? 0 : text.front().unicode();
}

} // namespace

StageInput::StageInput(Stage& stage) : m_stage(stage) {}

std::shared_ptr<TextField> StageInput::focusedField() const
{
    DisplayObject* focus = m_stage.focus();
    return focus ? std::dynamic_pointer_cast<TextField>(focus->shared_from_this()) : nullptr;
}

std::shared_ptr<TextField> StageInput::editingField() const
{
    std::shared_ptr<TextField> field = focusedField();
    return field && field->type() == TextFieldType::Input ? field : nullptr;
}

DefaultAction StageInput::keyDown(quint32 keyCode, const QString& text, Qt::KeyboardModifiers modifiers)
{
    const DefaultAction action = m_stage.keyDown(keyCode, charCodeOf(text), modifiers);
    // Looked up again: a key listener may have moved the focus.
    if (action == DefaultAction::Allowed) {
        if (const auto field = focusedField())
            field->keyPress(keyCode, text, modifiers);
    }
    return action;
}

DefaultAction StageInput::keyUp(quint32 keyCode, const QString& text, Qt::KeyboardModifiers modifiers)
{
    return m_stage.keyUp(keyCode, charCodeOf(text), modifiers);
}

void StageInput::inputMethod(const QString& preeditText, const QString& commitText, int replacementStart,
                             int replacementLength)
{
    if (const auto field = editingField())
        field->inputMethod(preeditText, commitText, replacementStart, replacementLength);
}

QVariant StageInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto field = editingField();
    return field ? field->inputMethodQuery(query) : QVariant();
}

} // namespace platform
