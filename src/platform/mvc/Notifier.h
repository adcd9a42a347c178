#pragma once

#include <QString>

#include <any>

namespace platform {

class Facade;

// Base of commands, mediators and proxies: their way to the process-wide facade.
class Notifier
{
public:
    virtual ~Notifier() = default;

    void sendNotification(const QString& name, std::any body = {}, const QString& type = {}) const;

protected:
    Facade& facade() const;
};

} // namespace platform
