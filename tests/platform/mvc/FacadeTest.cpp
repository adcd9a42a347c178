/*
 * Exercises the facade as the hub between commands, mediators and proxies, including what happens
 * when handlers change registrations or send further notifications during a delivery. The helper
 * classes append a line to one shared log from their callbacks, and comparing that log as a whole
 * list checks the order of events along with the events themselves. The facade is process-wide
 * state, so the fixture resets it before taking its reference and again on teardown. The instance
 * test works without the fixture and does its own resets, since it has to choose which facade type
 * gets installed first.
 */
#include "platform/mvc/Facade.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Command;
using platform::Facade;
using platform::Mediator;
using platform::Notification;
using platform::Proxy;

namespace {

using Log = QStringList;

// Gives an int body as digits, a body of another type as "?", and no body as an empty string, so
// the log can tell the three apart.
QString bodyText(const Notification& note)
{
    // The pointer form of any_cast returns null for an empty or differently typed body, where the
    // value form would throw.
    if (const int* number = std::any_cast<int>(&note.body()))
        return QString::number(*number);
    return note.body().has_value() ? "?" : "";
}

// Logs "name:notification[:body]" for each notification and runs an optional action on it.
class LogMediator : public Mediator
{
public:
    // The log is held by reference, so it has to outlive the mediator, even one that only the
    // facade still owns.
    LogMediator(const QString& name, QStringList interests, Log& log)
        : Mediator(name), m_interests(std::move(interests)), m_log(log)
    {
    }

    // Empty unless a test sets it. It runs after the notification has been logged, so whatever the
    // action logs comes later in the list.
    std::function<void(const Notification&)> onNote;

    QStringList listNotificationInterests() const override { return m_interests; }
    void handleNotification(const Notification& note) override
    {
        const QString body = bodyText(note);
        // The second colon appears only with a body: mediator "a" logs "a:x" for a bare "x" and
        // "a:x:5" when the body is 5.
        m_log << name() + ":" + note.name() + (body.isEmpty() ? "" : ":" + body);
        if (onNote)
            onNote(note);
    }
    void onRegister() override { m_log << name() + " registered, found " + found(); }
    void onRemove() override { m_log << name() + " removed, found " + found(); }

private:
    // Asks the facade from inside the callback, so the log shows that a mediator can already be
    // looked up in onRegister and no longer in onRemove.
    QString found() const { return facade().hasMediator(name()) ? "yes" : "no"; }

    QStringList m_interests;
    Log& m_log;
};

class FacadeTest : public ::testing::Test
{
protected:
    // gtest calls this before the fixture's members are destroyed, so mediators and proxies let go
    // by the reset can still reach the log.
    void TearDown() override { Facade::resetForTests(); }

    // Static, so it can run as a member initializer before the fixture is complete. Resetting
    // first keeps a facade installed elsewhere from being picked up.
    static Facade& freshFacade()
    {
        Facade::resetForTests();
        return Facade::getInstance();
    }

    std::shared_ptr<LogMediator> mediator(const QString& name, QStringList interests)
    {
        return std::make_shared<LogMediator>(name, std::move(interests), log);
    }

    // Bound once for each test, as gtest builds a new fixture object every time. A reset in the
    // middle of a test would leave this reference behind.
    Facade& facade = freshFacade();
    Log log;
};

// Counts its own executions: a command kept between notifications would count past one.
class CountingCommand : public Command
{
public:
    explicit CountingCommand(Log& log) : m_log(log) {}
    void execute(const Notification& note) override
    {
        // Counted before logging, so a new command reports run 1.
        ++m_runs;
        // The last three values go in with one arg() call, which doesn't search inserted text for
        // further place markers. An empty body and type still leave their separators: a bare "go"
        // logs "run 1 go" followed by two spaces.
        m_log << QString("run %1 %2 %3 %4").arg(m_runs).arg(note.name(), bodyText(note), note.type());
    }

private:
    int m_runs = 0;
    Log& m_log;
};

TEST_F(FacadeTest, EachNotificationRunsAFreshCommand)
{
    int made = 0;
    // The factory is what gets registered, not a command, and made counts how often it is called.
    facade.registerCommand("go", [&] {
        ++made;
        return std::make_unique<CountingCommand>(log);
    });
    EXPECT_TRUE(facade.hasCommand("go"));

    facade.sendNotification("go", 7, "fast");
    facade.sendNotification("go");
    facade.sendNotification("other");
    // Three notifications give two calls, because nothing is registered for "other".
    EXPECT_EQ(made, 2);
    EXPECT_EQ(log, (Log{"run 1 go 7 fast", "run 1 go  "}));

    // Registering the same name again replaces the factory. This one returns null, which the
    // facade has to accept as nothing to run; the log line shows that it was asked.
    facade.registerCommand("go", [&] {
        log << "replacement";
        return nullptr;
    });
    facade.sendNotification("go");
    facade.removeCommand("go");
    facade.sendNotification("go");
    EXPECT_FALSE(facade.hasCommand("go"));
    EXPECT_EQ(log.last(), "replacement");
    // Still 2, so the first factory was not called again after being replaced.
    EXPECT_EQ(made, 2);
}

TEST_F(FacadeTest, CommandRunsFirstThenInterestedMediatorsInRegistrationOrder)
{
    facade.registerMediator(mediator("zeta", {"x", "y"}));
    facade.registerMediator(mediator("alpha", {"x"}));
    facade.registerMediator(mediator("mid", {"y"}));
    facade.registerCommand("x", [&] { return std::make_unique<CountingCommand>(log); });
    // Drops the "registered" lines, leaving only deliveries to compare.
    log.clear();

    facade.sendNotification("x", 1);
    facade.sendNotification("y", 2);
    facade.sendNotification("z", 3);
    // The names are not in alphabetical order, so delivery sorted by name would fail here: "x"
    // goes to zeta before alpha. Nothing listens to "z", so it leaves no line. The command's line
    // ends in a space because the type is empty.
    EXPECT_EQ(log, (Log{"run 1 x 1 ", "zeta:x:1", "alpha:x:1", "zeta:y:2", "mid:y:2"}));
}

TEST_F(FacadeTest, MediatorRegistrationAndRemoval)
{
    auto first = mediator("StageMediator", {"skinLoadEnd"});
    first->setViewComponent(42);
    facade.registerMediator(first);
    // The name is taken, so this mediator is ignored: the first stays in place and the second gets
    // no onRegister call.
    facade.registerMediator(mediator("StageMediator", {"skinLoadEnd"}));
    facade.registerMediator(nullptr);

    EXPECT_EQ(facade.retrieveMediator("StageMediator"), first);
    EXPECT_EQ(std::any_cast<int>(facade.retrieveMediator("StageMediator")->viewComponent()), 42);
    EXPECT_EQ(facade.retrieveMediator("missing"), nullptr);
    // A single line shows that neither the duplicate nor the null registration called back.
    EXPECT_EQ(log, (Log{"StageMediator registered, found yes"}));

    EXPECT_EQ(facade.removeMediator("StageMediator"), first);
    // Removing an unknown name returns null, and the log below shows that onRemove is not called a
    // second time.
    EXPECT_EQ(facade.removeMediator("StageMediator"), nullptr);
    EXPECT_FALSE(facade.hasMediator("StageMediator"));
    facade.sendNotification("skinLoadEnd");
    EXPECT_EQ(log, (Log{"StageMediator registered, found yes", "StageMediator removed, found no"}));

    // A mediator made without a name registers under the framework's default.
    facade.registerMediator(std::make_shared<Mediator>());
    EXPECT_TRUE(facade.hasMediator("Mediator"));
}

TEST_F(FacadeTest, InterestsAreReadOnceAtRegistration)
{
    auto m = mediator("m", {"x"});
    facade.registerMediator(m);
    auto later = mediator("m", {"y"}); // same name: ignored, so "y" never reaches anybody
    facade.registerMediator(later);
    log.clear();
    facade.sendNotification("y");
    facade.sendNotification("x");
    EXPECT_EQ(log, (Log{"m:x"}));
}

TEST_F(FacadeTest, MediatorsChangedDuringANotificationTakeEffectAfterIt)
{
    auto a = mediator("a", {"x"});
    auto b = mediator("b", {"x"});
    auto c = mediator("c", {"x"});
    auto added = mediator("added", {"x"});
    int round = 0;
    // The round counter limits the changes to the first send, so the second one shows the settled
    // list of mediators.
    a->onNote = [&](const Notification&) {
        if (++round == 1) {
            facade.removeMediator("b");
            facade.registerMediator(added);
        }
    };
    // Watches c without owning it, so its destruction can be observed.
    std::weak_ptr<Mediator> selfRemoving = c;
    c->onNote = [&](const Notification&) { facade.removeMediator("c"); };
    facade.registerMediator(a);
    facade.registerMediator(b);
    facade.registerMediator(c);
    // With the test's own pointers gone, the facade's side holds b and c alone. As c removes
    // itself inside its own handler, delivery has to keep it alive until that handler returns.
    b.reset();
    c.reset();
    log.clear();

    facade.sendNotification("x");
    // Mediator b is removed before its turn and gets nothing, added arrives too late for this
    // notification, and c is served before it goes.
    EXPECT_EQ(log, (Log{"a:x", "b removed, found no", "added registered, found yes", "c:x",
                        "c removed, found no"}));
    // Once the send is over, no reference to c may remain.
    EXPECT_TRUE(selfRemoving.expired());

    log.clear();
    facade.sendNotification("x");
    EXPECT_EQ(log, (Log{"a:x", "added:x"}));
}

TEST_F(FacadeTest, MediatorReplacedUnderItsNameDuringANotificationIsNotCalled)
{
    auto a = mediator("a", {"x"});
    auto old = mediator("b", {"x"});
    a->onNote = [&](const Notification&) {
        facade.removeMediator("b");
        // The new mediator has the same name and interest as the old one, so a check by name alone
        // would wrongly deliver to it.
        facade.registerMediator(mediator("b", {"x"}));
    };
    facade.registerMediator(a);
    facade.registerMediator(old);
    log.clear();

    facade.sendNotification("x");
    // Neither b logs "x": the old one is gone, and the new one joined after delivery began.
    EXPECT_EQ(log, (Log{"a:x", "b removed, found no", "b registered, found yes"}));
}

TEST_F(FacadeTest, NotificationsSentFromHandlersAreDeliveredAtOnce)
{
    auto a = mediator("a", {"x"});
    auto b = mediator("b", {"x", "y"});
    // Capturing the pointer by reference avoids a cycle in which the mediator's own action would
    // keep it alive.
    a->onNote = [&](const Notification&) { a->sendNotification("y", 5); };
    facade.registerMediator(a);
    facade.registerMediator(b);
    log.clear();

    facade.sendNotification("x");
    // The nested "y" is finished before a's handler returns, so b sees "y" ahead of the "x" that
    // was sent first.
    EXPECT_EQ(log, (Log{"a:x", "b:y:5", "b:x"}));
}

// A proxy that reports when it is registered, as a loading proxy does once its work is done.
class ReadyProxy : public Proxy
{
public:
    explicit ReadyProxy(Log& log) : Proxy("ReadyProxy", QString("sheet")), m_log(log) {}
    void onRegister() override
    {
        m_log << "proxy registered";
        // Sent after the log line and while registration is still running, so listeners have to be
        // registered before this proxy.
        sendNotification("ready");
    }
    void onRemove() override { m_log << "proxy removed"; }

private:
    Log& m_log;
};

// What a start-up command does: registers a view mediator with the body, then a proxy.
class StartCommand : public Command
{
public:
    explicit StartCommand(Log& log) : m_log(log) {}
    void execute(const Notification& note) override
    {
        auto view = std::make_shared<LogMediator>("view", QStringList{"ready"}, m_log);
        // The body is passed on as the std::any it is, so the test can read the int 99 back from
        // the view component.
        view->setViewComponent(note.body());
        // The view goes first because the proxy announces "ready" during its own registration. In
        // the other order that notification would find no listener.
        facade().registerMediator(view);
        facade().registerProxy(std::make_shared<ReadyProxy>(m_log));
    }

private:
    Log& m_log;
};

TEST_F(FacadeTest, CommandRegistersMediatorAndProxyThatTalkThroughTheFacade)
{
    facade.registerCommand("startup", [&] { return std::make_unique<StartCommand>(log); });
    facade.sendNotification("startup", 99);

    EXPECT_EQ(log, (Log{"view registered, found yes", "proxy registered", "view:ready"}));
    EXPECT_EQ(std::any_cast<int>(facade.retrieveMediator("view")->viewComponent()), 99);
}

TEST_F(FacadeTest, ProxyRegistrationAndRemoval)
{
    auto proxy = std::make_shared<ReadyProxy>(log);
    facade.registerProxy(proxy);
    facade.registerProxy(std::make_shared<ReadyProxy>(log));
    facade.registerProxy(nullptr);
    // One line for three calls: a duplicate name and a null proxy are both ignored. The "ready"
    // sent by the proxy has no listener in this test.
    EXPECT_EQ(log, (Log{"proxy registered"}));

    EXPECT_EQ(facade.retrieveProxy("ReadyProxy"), proxy);
    EXPECT_EQ(std::any_cast<QString>(facade.retrieveProxy("ReadyProxy")->data()), "sheet");
    EXPECT_EQ(facade.retrieveProxy("missing"), nullptr);

    EXPECT_EQ(facade.removeProxy("ReadyProxy"), proxy);
    EXPECT_EQ(facade.removeProxy("ReadyProxy"), nullptr);
    EXPECT_FALSE(facade.hasProxy("ReadyProxy"));
    EXPECT_EQ(log, (Log{"proxy registered", "proxy removed"}));
}

// An app facade: its commands are in place as soon as it is.
class AppFacade : public Facade
{
public:
    AppFacade() = default;
    // Shared by all instances, so the test sets it to zero before counting.
    static int initializations;

protected:
    void initializeController() override
    {
        ++initializations;
        // The hook runs on an installed facade, so code it reaches may already use the instance.
        Facade::getInstance().registerCommand("startup", [] { return nullptr; });
    }
};
int AppFacade::initializations = 0;

class OtherFacade : public Facade
{
public:
    OtherFacade() = default;
};

TEST(FacadeInstanceTest, AppFacadeIsInstalledOnceAndResetForTests)
{
    // Starts with nothing installed, because the first request decides the type of the facade.
    Facade::resetForTests();
    AppFacade::initializations = 0;

    // This call installs the app facade. The later requests, typed or plain, have to return the
    // same object without running its initialization again.
    AppFacade& app = Facade::getInstanceAs<AppFacade>();
    EXPECT_EQ(&Facade::getInstanceAs<AppFacade>(), &app);
    EXPECT_EQ(&Facade::getInstance(), &app);
    EXPECT_EQ(AppFacade::initializations, 1);
    EXPECT_TRUE(app.hasCommand("startup"));
    // The installed facade is not an OtherFacade, so the request throws instead of replacing it.
    EXPECT_THROW(Facade::getInstanceAs<OtherFacade>(), platform::Error);

    auto held = std::make_shared<Mediator>("held");
    std::weak_ptr<Mediator> watch = held;
    // Moved in, so that the facade is the only owner and the expiry below proves that the reset
    // released it.
    app.registerMediator(std::move(held));

    Facade::resetForTests();
    EXPECT_TRUE(watch.expired());
    // With nothing installed, the plain request creates a base Facade, without the app's commands
    // or the earlier mediators.
    Facade& fresh = Facade::getInstance();
    EXPECT_EQ(dynamic_cast<AppFacade*>(&fresh), nullptr);
    EXPECT_FALSE(fresh.hasCommand("startup"));
    EXPECT_FALSE(fresh.hasMediator("held"));
    // A plain facade now holds the place, so the app type can't be installed over it without
    // another reset.
    EXPECT_THROW(Facade::getInstanceAs<AppFacade>(), platform::Error);
    Facade::resetForTests();
}

} // namespace
