#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Two-phase construction: constructors only set field values, then make<T>() calls init(). Each override
// calls its base's init() first, so a hook called from a base's init() reaches the most derived override.
class Initializable
{
public:
    virtual ~Initializable() = default;

protected:
    virtual void init() {}

    template <class T, class... Args> friend std::shared_ptr<T> make(Args&&... args);
};

template <class T, class... Args> std::shared_ptr<T> make(Args&&... args)
{
    static_assert(std::is_base_of_v<Initializable, T>, "make<T> is for classes with an init() chain");
    // make_shared first, so that init() may already use shared_from_this().
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<Initializable&>(*object).init();
    return object;
}

} // namespace platform
