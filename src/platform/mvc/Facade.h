#pragma once

#include "platform/core/Error.h"
#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Notification.h"
#include "platform/mvc/Proxy.h"

#include <QHash>
#include <QString>

#include <any>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

// The one entry point of the MVC layer: commands by notification name, named mediators and proxies,
// and the delivery of notifications to them.
//
// One facade serves the process. An app derives from it, registers its commands in
// initializeController() and reaches it through getInstanceAs<AppFacade>(); the hook runs once the
// facade is in place, so it may already use getInstance().
class Facade
{
public:
    virtual ~Facade();
    Facade(const Facade&) = delete;
    Facade& operator=(const Facade&) = delete;

    // The facade in use; a plain one is made when none is yet.
    static Facade& getInstance();

    // The facade in use as an F; a new F is made when none is yet (F's default constructor must be
    // reachable from Facade). Throws Error when the facade in use is of another class.
    template <class F>
    static F& getInstanceAs()
    {
        static_assert(std::is_base_of_v<Facade, F>);
        if (!current())
            install(std::unique_ptr<Facade>(new F));
        F* facade = dynamic_cast<F*>(current());
        if (!facade)
            throw Error(QStringLiteral("the facade in use is of another class"));
        return *facade;
    }

    // Drops the facade with everything registered in it; the next getInstance() makes a new one.
    static void resetForTests();

    // A second registration under one name replaces the factory; an empty factory is ignored.
    void registerCommand(const QString& notificationName, CommandFactory factory);
    void removeCommand(const QString& notificationName);
    bool hasCommand(const QString& notificationName) const;

    // A mediator (or proxy) whose name is already registered is ignored. onRegister() runs once it
    // can be retrieved; onRemove() once it can no longer be.
    void registerMediator(std::shared_ptr<Mediator> mediator);
    std::shared_ptr<Mediator> retrieveMediator(const QString& name) const;
    std::shared_ptr<Mediator> removeMediator(const QString& name);
    bool hasMediator(const QString& name) const;

    void registerProxy(std::shared_ptr<Proxy> proxy);
    std::shared_ptr<Proxy> retrieveProxy(const QString& name) const;
    std::shared_ptr<Proxy> removeProxy(const QString& name);
    bool hasProxy(const QString& name) const;

    // Synchronous: the command registered for the name runs first, then the interested mediators in
    // order of registration. Mediators registered meanwhile wait for the next notification; one
    // removed meanwhile is not called any more.
    void sendNotification(const QString& name, std::any body = {}, const QString& type = {});

protected:
    Facade() = default;

    virtual void initializeController() {}

private:
    struct MediatorEntry
    {
        std::shared_ptr<Mediator> mediator;
        QStringList interests;
    };

    static Facade* current();
    static void install(std::unique_ptr<Facade> facade);

    std::vector<MediatorEntry>::const_iterator findMediator(const QString& name) const;

    QHash<QString, CommandFactory> m_commands;
    std::vector<MediatorEntry> m_mediators; // in order of registration
    QHash<QString, std::shared_ptr<Proxy>> m_proxies;
};

} // namespace platform
