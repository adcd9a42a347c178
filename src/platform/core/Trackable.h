#pragma once

#include <memory>

namespace platform {

// An object whose end others can observe: its life token expires in its destructor, so a listener
// table or a callback holding the weak token skips an owner that has gone instead of calling it.
class Trackable
{
public:
    Trackable() : m_life(std::make_shared<char>()) {}
    // A copy is a different object with a life of its own.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> lifeToken() const { return m_life; }

private:
    std::shared_ptr<const void> m_life;
};

} // namespace platform
