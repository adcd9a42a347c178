#include "phone/data/PhoneInfo.h"

#include "app/AppContext.h"

namespace phone {

PhoneInfo& PhoneInfo::getInstance()
{
    return app::AppContext::instance().get<PhoneInfo>();
}

} // namespace phone
