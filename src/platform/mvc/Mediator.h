#pragma once

#include "platform/mvc/Notification.h"
#include "platform/mvc/Notifier.h"

#include <QStringList>

#include <any>

namespace platform {

// Stands between the facade and one view component, registered under its name.
class Mediator : public Notifier
{
public:
    explicit Mediator(QString name = QStringLiteral("Mediator"), std::any viewComponent = {})
        : m_name(std::move(name)), m_viewComponent(std::move(viewComponent))
    {
    }

    const QString& name() const { return m_name; }
    const std::any& viewComponent() const { return m_viewComponent; }
    void setViewComponent(std::any viewComponent) { m_viewComponent = std::move(viewComponent); }

    // Read once, when the mediator is registered.
    virtual QStringList listNotificationInterests() const { return {}; }
    virtual void handleNotification(const Notification&) {}
    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
    std::any m_viewComponent;
};

} // namespace platform
