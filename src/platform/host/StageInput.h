#pragma once

#include "platform/display/Stage.h"

#include <QPointF>
#include <QString>
#include <QVariant>
#include <QtCore/qnamespace.h>

#include <memory>

namespace platform {

class TextField;

// Pointer, keys and input-method editing on their way into a stage, for the host window and the
// headless stage alike. Keys go to the stage first (the focused object and up); when no listener
// prevents the default, the focused text field edits with them. Input-method events go to the focused
// input field.
//
// Each entry runs guarded, as timers and loads do: an Error a listener throws is traced and the rest
// of that input is dropped, and the app goes on.
class StageInput
{
public:
    explicit StageInput(Stage& stage);

    void pointerDown(const QPointF& position, Qt::KeyboardModifiers modifiers = {});
    void pointerMove(const QPointF& position, Qt::KeyboardModifiers modifiers = {});
    void pointerUp(const QPointF& position, Qt::KeyboardModifiers modifiers = {});

    // keyCode: a Keyboard value (KeyMap's); text: what the key types. A key whose listener threw counts
    // as prevented: the field does not edit with it and the back key does not leave.
    DefaultAction keyDown(quint32 keyCode, const QString& text = {}, Qt::KeyboardModifiers modifiers = {});
    DefaultAction keyUp(quint32 keyCode, const QString& text = {}, Qt::KeyboardModifiers modifiers = {});
    // Ignored when no input field has focus.
    void inputMethod(const QString& preeditText, const QString& commitText, int replacementStart = 0,
                     int replacementLength = 0);
    // The focused field's answer (cursor rectangle in stage pixels); invalid when no input field has focus.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

    // The focused text field, if it takes input. Shared: an edit's listeners may drop the field.
    std::shared_ptr<TextField> editingField() const;

private:
    std::shared_ptr<TextField> focusedField() const;

    Stage& m_stage;
};

} // namespace platform
