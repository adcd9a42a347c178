#pragma once

#include <QString>

#include <any>

namespace platform {

// A named message through the facade, with an optional body and type.
class Notification
{
public:
    explicit Notification(QString name, std::any body = {}, QString type = {})
        : m_name(std::move(name)), m_body(std::move(body)), m_type(std::move(type))
    {
    }

    const QString& name() const { return m_name; }
    const std::any& body() const { return m_body; }
    const QString& type() const { return m_type; }

private:
    QString m_name;
    std::any m_body;
    QString m_type;
};

} // namespace platform
