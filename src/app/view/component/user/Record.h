#pragma once

namespace app {

// The record-type codes of the account server.
struct Record
{
    // Sent with a login.
    static constexpr unsigned INTO = 2;
};

} // namespace app
