#pragma once

#include "platform/mvc/Notifier.h"

#include <QString>

#include <any>

namespace platform {

// Holds a piece of the model, registered under its name.
class Proxy : public Notifier
{
public:
    explicit Proxy(QString name = QStringLiteral("Proxy"), std::any data = {})
        : m_name(std::move(name)), m_data(std::move(data))
    {
    }

    const QString& name() const { return m_name; }
    const std::any& data() const { return m_data; }
    void setData(std::any data) { m_data = std::move(data); }

    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    QString m_name;
    std::any m_data;
};

} // namespace platform
