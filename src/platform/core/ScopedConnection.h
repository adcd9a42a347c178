/*
 * Holds one Connection and disconnects it on destruction; a move hands the connection over and
 * leaves the source with an empty one.
 */
#pragma once

#include "platform/core/Connection.h"

#include <utility>

namespace platform {

// Disconnects its lambda listener when it goes out of scope.
class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : m_connection(std::move(connection)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : m_connection(std::exchange(other.m_connection, {}))
    {
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        // Ends the listener held so far before its connection is replaced. A self-move is skipped,
        // as it would disconnect the very listener being kept.
        if (this != &other) {
            m_connection.disconnect();
            m_connection = std::exchange(other.m_connection, {});
        }
        return *this;
    }
    ~ScopedConnection() { m_connection.disconnect(); }

    void disconnect() { m_connection.disconnect(); }
    bool connected() const { return m_connection.connected(); }

private:
    Connection m_connection;
};

} // namespace platform
