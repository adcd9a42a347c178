#include "phone/ui/PhColorPicker.h"

#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhInputText.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/text/TextField.h"

namespace phone {

using platform::Event;
using platform::Value;

PhColorPicker::PhColorPicker()
    : _width(double(PhoneInfo::getInstance().scrWidth) - 20),
      _height(0.8 * PhoneInfo::getInstance().scrHeight)
{
}

PhColorPicker::~PhColorPicker() = default;

void PhColorPicker::addToStage()
{
    if (shown)
        return;
    shown = true;
    if (!textShow)
        build();
}

void PhColorPicker::build()
{
    textShow = addChild(platform::make<PhInputText>());
    btn = addChild(platform::make<ButtonGroud>(
        ButtonGroud::records({{QStringLiteral("确定"), ENTER}, {QStringLiteral("取消"), QStringLiteral("close")}})));
    btn->addEventListener(Event::CLICK, this, &PhColorPicker::onBtnClick);
}

void PhColorPicker::setColorStr(const QString& value)
{
    colorDigits = value.contains(COL_MARK) ? value.mid(COL_MARK.size()) : value;
    if (textShow)
        textShow->textField().setText(COL_MARK + colorDigits);
}

quint32 PhColorPicker::color() const
{
    return Value(Value::stringToNumber(QStringLiteral("0x") + colorDigits)).toUint32();
}

void PhColorPicker::close()
{
    if (!shown)
        return;
    // callRemove may drop the last owner of the picker.
    const auto keep = shared_from_this();
    shown = false;
    callRemove();
}

void PhColorPicker::onBtnClick(Event&)
{
    // The row has set selectObj before this listener runs.
    if (btn->selectObj.get(QStringLiteral("id")).toString() == ENTER)
        dispatchEvent(Event(SELECT));
    close();
}

} // namespace phone
