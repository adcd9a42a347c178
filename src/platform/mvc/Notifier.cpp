/*
 * Hands each notification, its body moved along, to the facade instance that is looked up on every
 * call.
 */
#include "platform/mvc/Notifier.h"

#include "platform/mvc/Facade.h"

namespace platform {

void Notifier::sendNotification(const QString& name, std::any body, const QString& type) const
{
    facade().sendNotification(name, std::move(body), type);
}

Facade& Notifier::facade() const
{
    return Facade::getInstance();
}

} // namespace platform
