/*
 * Exercises callbacks bound to the life of an owner: they run while the owner lives and turn into
 * no-ops once it is destroyed. A table of binding styles goes through one shared set of checks,
 * and single cases cover an empty callback, an owner ended from inside its own call, and delayed
 * calls whose owner dies before they are due. What runs is appended to a string list that outlives
 * the owners, so it can still be read after they are gone.
 */
#include "platform/core/Callback.h"

#include "platform/core/Clock.h"
#include "platform/core/DelayedCall.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

class Base : public Trackable
{
public:
    explicit Base(QStringList& heard) : m_heard(heard) {}
    void hear(const QString& what) { m_heard.append(what); }

protected:
    QStringList& m_heard;
};

// The member belongs to the base; the owner is the derived object.
class Owner : public Base
{
public:
    using Base::Base;
};

// Held by shared_ptr, not Trackable.
class Shared : public std::enable_shared_from_this<Shared>
{
public:
    explicit Shared(QStringList& heard) : m_heard(heard) {}
    void hear(const QString& what) { m_heard.append(what); }
    // The callback drops the last holder of its own owner.
    void dropSelf(const QString& what)
    {
        // From here the object lives only if the running callback holds it. Reading m_name on the
        // next line would otherwise touch a destroyed object.
        m_self.reset();
        m_heard.append(what + QStringLiteral(" from ") + m_name);
    }

    // Set to the object itself, this forms a cycle that keeps it alive until dropSelf breaks it.
    std::shared_ptr<Shared> m_self;
    QString m_name = QStringLiteral("shared");

private:
    QStringList& m_heard;
};

// Each way of binding a callback, with the owner made and destroyed by the case.
struct Binding
{
    const char* name;
    // The binder hands the owner back through the second parameter as its only strong reference,
    // so that resetting it destroys the owner. A binder that captured the shared_ptr in its
    // callback would keep the owner alive and fail the checks.
    std::function<Callback<void(const QString&)>(QStringList& heard, std::shared_ptr<void>& owner)> bind;
};

const Binding bindings[] = {
    {"trackable and member",
     [](QStringList& heard, std::shared_ptr<void>& owner) {
         auto o = std::make_shared<Owner>(heard);
         owner = o;
         // The signature is deduced from the member, here one inherited from Base, while the
         // pointer passed is an Owner.
         return Callback(o.get(), &Owner::hear);
     }},
    {"trackable and lambda",
     [](QStringList& heard, std::shared_ptr<void>& owner) {
         auto o = std::make_shared<Owner>(heard);
         owner = o;
         return Callback<void(const QString&)>(o.get(),
                                               [&heard](const QString& what) { heard.append(what); });
     }},
    {"shared owner and member",
     [](QStringList& heard, std::shared_ptr<void>& owner) {
         auto o = std::make_shared<Shared>(heard);
         owner = o;
         return Callback(o->weak_from_this(), &Shared::hear);
     }},
    {"token and lambda",
     [](QStringList& heard, std::shared_ptr<void>& owner) {
         // The char is only a lifetime token; the lambda does its work through heard.
         owner = std::make_shared<char>();
         return Callback<void(const QString&)>(owner, [&heard](const QString& what) { heard.append(what); });
     }},
};

TEST(CallbackTest, RunsWhileItsOwnerLivesAndNeverAfter)
{
    for (const Binding& binding : bindings) {
        SCOPED_TRACE(binding.name);
        QStringList heard;
        std::shared_ptr<void> owner;
        const Callback<void(const QString&)> callback = binding.bind(heard, owner);
        // Copied while the owner lives, so that both callbacks must notice its end.
        const Callback<void(const QString&)> copy = callback;
        EXPECT_TRUE(callback);
        callback(QStringLiteral("one"));
        copy(QStringLiteral("two"));
        EXPECT_EQ(heard, QStringList({"one", "two"}));

        owner.reset();
        EXPECT_FALSE(callback);
        EXPECT_FALSE(copy);
        callback(QStringLiteral("late"));
        copy(QStringLiteral("late"));
        EXPECT_EQ(heard, QStringList({"one", "two"}));
    }
}

TEST(CallbackTest, EmptyCallbackDoesNothing)
{
    const Callback<void()> empty;
    EXPECT_FALSE(empty);
    empty();
}

TEST(CallbackTest, SharedOwnerEndedByItsOwnCallbackStaysWholeUntilItReturns)
{
    QStringList heard;
    auto owner = std::make_shared<Shared>(heard);
    owner->m_self = owner;
    const Callback callback(owner->weak_from_this(), &Shared::dropSelf);
    const std::weak_ptr<Shared> weak = owner;
    // After this the object is held only by its own m_self.
    owner.reset();

    callback(QStringLiteral("reply"));
    EXPECT_EQ(heard, QStringList{"reply from shared"});
    EXPECT_TRUE(weak.expired());
}

// As a listener's: code that ends a Trackable owner from its callback sees it gone at once.
TEST(CallbackTest, TrackableOwnerEndedByItsOwnCallbackReadsAsGoneInsideTheCall)
{
    QStringList heard;
    auto owner = std::make_unique<Owner>(heard);
    // Declared before it is assigned because the lambda below refers to it by reference.
    Callback<void()> callback;
    callback = Callback<void()>(owner.get(), [&] {
        owner.reset();
        heard.append(callback ? QStringLiteral("still there") : QStringLiteral("gone"));
    });
    callback();
    EXPECT_EQ(heard, QStringList{"gone"});
}

TEST(CallbackTest, DelayedCallOfAnOwnerDestroyedMeanwhileRunsNothing)
{
    Clock::useVirtual();
    QStringList heard;
    auto early = std::make_unique<Owner>(heard);
    auto late = std::make_unique<Owner>(heard);
    callLater(100, Callback<void()>(early.get(), [&heard] { heard.append(QStringLiteral("early")); }));
    callLater(100, Callback<void()>(late.get(), [&heard] { heard.append(QStringLiteral("late")); }));
    // Both calls are due at 100, and only the first has lost its owner. The second must still run
    // when the clock passes that time.
    early.reset();
    Clock::advance(200);
    Clock::useReal();
    EXPECT_EQ(heard, QStringList{"late"});
}

} // namespace
