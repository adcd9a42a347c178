#pragma once

#include "platform/core/Trackable.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature> class Callback;

// A single callback bound to its owner's life token: it runs only while the owner lives, so a reply,
// a timer or a window that outlives the object that asked for it calls nothing. The owner is a
// Trackable (or any life token), or an object held by shared_ptr, which a call then keeps whole until
// it returns. Copies share the owner; an empty callback, and one whose owner has gone, do nothing.
template <class... Args> class Callback<void(Args...)>
{
public:
    Callback() = default;

    // call runs while the token has not expired.
    template <std::invocable<Args...> F>
    Callback(std::weak_ptr<const void> life, F call) : m_life(std::move(life)), m_call(std::move(call))
    {
    }
    template <std::invocable<Args...> F>
    Callback(const Trackable* owner, F call) : Callback(owner->lifeToken(), std::move(call))
    {
    }
    template <class Owner, class Class>
    requires std::derived_from<Owner, Trackable> && std::derived_from<Owner, Class>
    Callback(Owner* owner, void (Class::*member)(Args...))
        : Callback(owner->lifeToken(), bind<Class>(owner, member))
    {
    }
    // A shared owner is held for the call: the callback may drop the owner's last holder.
    template <class Owner, std::invocable<Args...> F>
    requires(!std::is_void_v<Owner>) Callback(const std::weak_ptr<Owner>& owner, F call)
        : m_life(owner), m_call([owner, call = std::move(call)](Args... args) {
              if (const auto held = owner.lock())
                  call(std::forward<Args>(args)...);
          })
    {
    }
    template <class Owner, class Class>
    requires std::derived_from<Owner, Class> Callback(const std::weak_ptr<Owner>& owner,
                                                      void (Class::*member)(Args...))
        : Callback(owner, bind<Class>(owner.lock().get(), member))
    {
    }

    // The owner is looked at, not held: a Trackable destroyed by its own callback reads as gone
    // inside the call already.
    void operator()(Args... args) const
    {
        if (m_call && !m_life.expired())
            m_call(std::forward<Args>(args)...);
    }
    // Set, and its owner still there.
    explicit operator bool() const { return m_call && !m_life.expired(); }
    // For a callback that works on this one's behalf and should live as long.
    const std::weak_ptr<const void>& lifeToken() const { return m_life; }

private:
    // Called only while the owner lives, so the raw receiver is safe.
    template <class Class> static auto bind(Class* receiver, void (Class::*member)(Args...))
    {
        return [receiver, member](Args... args) { (receiver->*member)(std::forward<Args>(args)...); };
    }

    std::weak_ptr<const void> m_life;
    std::function<void(Args...)> m_call;
};

template <class Owner, class Class, class... Args>
Callback(Owner*, void (Class::*)(Args...)) -> Callback<void(Args...)>;
template <class Owner, class Class, class... Args>
Callback(std::weak_ptr<Owner>, void (Class::*)(Args...)) -> Callback<void(Args...)>;

} // namespace platform
