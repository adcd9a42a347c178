#pragma once

#include <QtGlobal>

#include <functional>

namespace platform {

// The handle of a call scheduled by callLater or callSoon. Destroying it does not cancel the call;
// a default handle is inert.
class DelayedCall
{
public:
    DelayedCall() = default;

    void cancel();
    // Scheduled and neither run nor cancelled yet.
    bool pending() const;

private:
    friend DelayedCall callLater(double ms, std::function<void()> callback);
    friend DelayedCall callSoon(std::function<void()> callback);
    explicit DelayedCall(quint64 id) : m_id(id) {}

    quint64 m_id = 0;
};

// Runs the callback once, ms later on the clock (a negative delay counts as 0), never synchronously.
DelayedCall callLater(double ms, std::function<void()> callback);
// Runs the callback on the next turn of the Qt event loop, whatever the clock's mode.
DelayedCall callSoon(std::function<void()> callback);

} // namespace platform
