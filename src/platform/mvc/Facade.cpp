/*
 * Keeps commands, mediators and proxies in containers behind one process-wide pointer, and routes
 * notifications by name. getInstanceAs() fills the pointer through install() on first use.
 * Registration and removal finish their change to the containers before onRegister() or onRemove()
 * runs, so these hooks can call back into the facade.
 */
#include "platform/mvc/Facade.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Not destroyed at exit: the facade lives for the process, and its mediators' views must not be torn
// down after the application object.
Facade*& slot()
{
    static Facade* facade = nullptr;
    return facade;
}

} // namespace

Facade::~Facade() = default;

Facade& Facade::getInstance()
{
    return getInstanceAs<Facade>();
}

Facade* Facade::current()
{
    return slot();
}

void Facade::install(std::unique_ptr<Facade> facade)
{
    // The slot takes over ownership and is filled before the hook runs; with an empty slot, a
    // getInstance() inside initializeController() would install a second facade.
    slot() = facade.release();
    slot()->initializeController();
}

void Facade::resetForTests()
{
    // Out of the slot first, so that destructors that reach for the facade find a fresh one.
    std::unique_ptr<Facade> old(std::exchange(slot(), nullptr));
}

void Facade::registerCommand(const QString& notificationName, CommandFactory factory)
{
    if (!factory)
        return;
    m_commands.insert(notificationName, std::move(factory));
}

void Facade::removeCommand(const QString& notificationName)
{
    m_commands.remove(notificationName);
}

bool Facade::hasCommand(const QString& notificationName) const
{
    return m_commands.contains(notificationName);
}

std::vector<Facade::MediatorEntry>::const_iterator Facade::findMediator(const QString& name) const
{
    // The mediator is asked for its name at each search, so that name must not change while it is
    // registered.
    return std::find_if(m_mediators.begin(), m_mediators.end(),
                        [&](const MediatorEntry& entry) { return entry.mediator->name() == name; });
}

void Facade::registerMediator(std::shared_ptr<Mediator> mediator)
{
    if (!mediator || hasMediator(mediator->name()))
        return;
    // Interests are read once, here. A mediator that later lists other names has to be removed and
    // registered again for them to count.
    QStringList interests = mediator->listNotificationInterests();
    m_mediators.push_back({mediator, std::move(interests)});
    mediator->onRegister();
}

std::shared_ptr<Mediator> Facade::retrieveMediator(const QString& name) const
{
    const auto it = findMediator(name);
    return it == m_mediators.end() ? nullptr : it->mediator;
}

std::shared_ptr<Mediator> Facade::removeMediator(const QString& name)
{
    const auto it = findMediator(name);
    if (it == m_mediators.end())
        return nullptr;
    // This copy keeps the mediator alive past erase(), which also makes the iterator invalid.
    std::shared_ptr<Mediator> mediator = it->mediator;
    m_mediators.erase(it);
    mediator->onRemove();
    return mediator;
}

bool Facade::hasMediator(const QString& name) const
{
    return findMediator(name) != m_mediators.end();
}

void Facade::registerProxy(std::shared_ptr<Proxy> proxy)
{
    if (!proxy || hasProxy(proxy->name()))
        return;
    m_proxies.insert(proxy->name(), proxy);
    proxy->onRegister();
}

std::shared_ptr<Proxy> Facade::retrieveProxy(const QString& name) const
{
    return m_proxies.value(name);
}

std::shared_ptr<Proxy> Facade::removeProxy(const QString& name)
{
    // take() yields a null pointer for an unknown name, so nothing is called and null is returned.
    std::shared_ptr<Proxy> proxy = m_proxies.take(name);
    if (proxy)
        proxy->onRemove();
    return proxy;
}

bool Facade::hasProxy(const QString& name) const
{
    return m_proxies.contains(name);
}

void Facade::sendNotification(const QString& name, std::any body, const QString& type)
{
    const Notification note(name, std::move(body), type);

    // Snapshot before anything runs: handlers may register and remove mediators.
    std::vector<std::shared_ptr<Mediator>> interested;
    // The copied pointers also keep each mediator alive until the delivery ends, even if a handler
    // removes it.
    for (const MediatorEntry& entry : m_mediators) {
        if (entry.interests.contains(name))
            interested.push_back(entry.mediator);
    }

    const auto command = m_commands.constFind(name);
    if (command != m_commands.constEnd()) {
        // The factory is copied: the command may replace or remove its own registration.
        const CommandFactory factory = command.value();
        // A factory may return null, and then no command runs. The instance is destroyed at the
        // end of this statement, before the first mediator is called.
        if (const std::unique_ptr<Command> instance = factory())
            instance->execute(note);
    }

    for (const std::shared_ptr<Mediator>& mediator : interested) {
        // Comparing the pointer and not just the name matters when a mediator was replaced
        // meanwhile: the old one is skipped, and the new one under the same name is not called for
        // this notification.
        if (retrieveMediator(mediator->name()) == mediator)
            mediator->handleNotification(note);
    }
}

} // namespace platform
