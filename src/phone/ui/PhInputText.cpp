/*
 * Wraps one themed text input, set 5 px in from the corner, and passes text and size on to it. The
 * text and size methods reach straight into the input that init makes, so init has to run first. A
 * height from the caller wraps the text, while −1 falls back to the small height and to what
 * autoHei asks for. With autoHei on, the input's own change event drives onChange, which switches
 * between the small and the tall height.
 */
#include "phone/ui/PhInputText.h"

#include "platform/core/Make.h"
#include "platform/text/TextField.h"
#include "ui/controls/VlTextInput.h"
#include "ui/skin/VlConfig.h"

namespace phone {

using platform::Event;

namespace {

constexpr double kInset = 10;
// Above the font size, for one line.
constexpr double kLineRoom = 20;
constexpr double kShrink = 10;

} // namespace

PhInputText::PhInputText() = default;

PhInputText::~PhInputText() = default;

void PhInputText::init()
{
    Container::init();
    _textField = platform::make<ui::VlTextInput>();
    _textField->setSkinID(ui::VlConfig::getInstance().getStyleValue(CSS_NAME, QStringLiteral("txt")));
    _textField->setX(kInset / 2);
    _textField->setY(kInset / 2);
    _textField->setWidth(_width);
    _textField->setHeight(smallHeight());
    addChild(_textField);
}

QString PhInputText::text() const
{
    return _textField->text();
}

void PhInputText::setText(const QString& value)
{
    _textField->setText(value);
}

void PhInputText::setWidth(double value)
{
    _width = value;
    _textField->setWidth(value);
}

double PhInputText::height() const
{
    return _textField->height();
}

void PhInputText::setHeight(double value)
{
    _height = value;
    if (value == -1) {
        // Runs again to undo the wrapping that an explicit height turned on; with autoHei off the
        // field goes back to one line.
        setAutoHei(_autoHei);
        _textField->setHeight(smallHeight());
    } else {
        setWrapped(true);
        _textField->setHeight(value);
    }
}

void PhInputText::setAutoHei(bool value)
{
    _autoHei = value;
    if (value)
        _textField->addEventListener(Event::CHANGE, this, &PhInputText::onChange);
    else
        _textField->removeEventListener(Event::CHANGE, this, &PhInputText::onChange);
    setWrapped(value);
}

double PhInputText::smallHeight() const
{
    // A font size of 24 gives 44; a format without a size gives 20.
    return _textField->textField().defaultTextFormat().size.value_or(0) + kLineRoom;
}

void PhInputText::setWrapped(bool value)
{
    platform::TextField& field = _textField->textField();
    field.setMultiline(value);
    field.setWordWrap(value);
}

void PhInputText::onChange(Event&)
{
    const int lines = _textField->textField().numLines();
    // Only the step between one line and more resizes the input, so a third line changes nothing;
    // with maxHei 100 the tall height is 90.
    if (!_moreLine && lines >= 2) {
        _moreLine = true;
        _textField->setHeight(maxHei - kShrink);
        dispatchEvent(Event(Event::CHANGE));
    } else if (_moreLine && lines == 1) {
        _moreLine = false;
        _textField->setHeight(smallHeight());
    }
}

} // namespace phone
