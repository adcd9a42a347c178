/*
 * Turns the label's field into an editable one and keeps a second field, the hint, directly
 * beneath it. Edits, composition and setText do not touch the hint themselves: they invalidate the
 * view, and updateView decides from the text and the preedit string whether the hint is a child at
 * all. The hint is made in initialize, which must therefore run before a hint or a skin is set.
 */
#include "ui/controls/VlTextInput.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "ui/skins/IVlTextInputSkin.h"
#include "ui/skins/VlSkinManager.h"

namespace ui {

using platform::Event;
using platform::TextField;

VlTextInput::VlTextInput() = default;

VlTextInput::~VlTextInput() = default;

void VlTextInput::initialize()
{
    // The label goes first, as the lines below already use its text field.
    VlLabel::initialize();
    setEditable(true);
    textField().addEventListener(Event::CHANGE, this, &VlTextInput::onChange);
    textField().addEventListener(TextField::COMPOSITION_CHANGE, this, &VlTextInput::onComposition);
    _hintTxt = platform::make<TextField>();
    _hintTxt->setMouseEnabled(false);
    addChildBelow(_hintTxt, textField());
    addEventListener(Event::MOUSE_DOWN, this, &VlTextInput::onMouseDown);
}

QString VlTextInput::hint() const
{
    return _hintTxt->text();
}

void VlTextInput::setHint(const QString& value)
{
    _hintTxt->setText(value);
}

bool VlTextInput::editable() const
{
    // Both must hold: an input field made unselectable through textField() counts as not editable.
    return textField().type() == platform::TextFieldType::Input && textField().selectable();
}

void VlTextInput::setEditable(bool value)
{
    textField().setType(value ? platform::TextFieldType::Input : platform::TextFieldType::Dynamic);
    textField().setSelectable(value);
}

void VlTextInput::setText(const QString& value)
{
    VlLabel::setText(value);
    invalidateView();
    invalidateLayout();
}

void VlTextInput::setSkinID(const QString& skinID)
{
    setSkin(VlSkinManager::getTextInputSkin(skinID));
}

IVlTextInputSkin* VlTextInput::inputSkin() const
{
    return dynamic_cast<IVlTextInputSkin*>(skin().get());
}

void VlTextInput::setSkin(std::shared_ptr<IVlSkinBase> value)
{
    VlLabel::setSkin(std::move(value));
    // A skin of another kind, or one without a hint style, leaves the hint in the style it had.
    if (const IVlTextInputSkin* bound = inputSkin(); bound && bound->hintStyle())
        bound->hintStyle()->applyStyle(*_hintTxt);
    invalidateView();
}

void VlTextInput::updateLayout()
{
    // The label places its field first; the hint then copies that final box, so that it stands
    // exactly where typed text will. The hint style's layout comes last and can adjust the copy.
    VlLabel::updateLayout();
    _hintTxt->setWidth(textField().width());
    _hintTxt->setHeight(textField().height());
    _hintTxt->setX(textField().x());
    _hintTxt->setY(textField().y());
    if (const IVlTextInputSkin* bound = inputSkin(); bound && bound->hintStyle())
        bound->hintStyle()->applyLayout(*_hintTxt);
}

void VlTextInput::updateView()
{
    VlLabel::updateView();
    // The preedit string stands where the hint would.
    if (text().isEmpty() && textField().preeditText().isEmpty())
        addChildBelow(_hintTxt, textField());
    else
        removeChildSafely(_hintTxt);
}

void VlTextInput::onChange(Event& event)
{
    invalidateView();
    invalidateLayout();
    // Heard once, from the input: the field's own event goes no further up.
    event.stopPropagation();
    dispatchEvent(Event(Event::CHANGE, platform::Bubbles::Yes));
}

void VlTextInput::onComposition(Event&)
{
    // Composing need not change the text, so the hint would stay under the preedit string without
    // this.
    invalidateView();
}

void VlTextInput::onMouseDown(platform::MouseEvent&)
{
    if (platform::Stage* const onStage = stage())
        onStage->setFocus(&textField());
}

} // namespace ui
