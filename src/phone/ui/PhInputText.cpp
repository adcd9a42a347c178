#include "phone/ui/PhInputText.h"

#include "platform/core/Make.h"
#include "platform/text/TextField.h"

namespace phone {

PhInputText::PhInputText() = default;

PhInputText::~PhInputText() = default;

void PhInputText::init()
{
    Container::init();
    field = platform::make<platform::TextField>();
    field->setType(platform::TextFieldType::Input);
    addChild(field);
}

} // namespace phone
