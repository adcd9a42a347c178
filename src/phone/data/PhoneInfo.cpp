#include "phone/data/PhoneInfo.h"

namespace phone {

PhoneInfo& PhoneInfo::getInstance()
{
    static PhoneInfo instance;
    return instance;
}

void PhoneInfo::resetForTests()
{
    getInstance() = PhoneInfo();
}

} // namespace phone
