#pragma once

#include <QString>

#include <memory>

namespace platform {

class ListenerTable;

// The token of a lambda listener. Copies name the same listener; a default token and one whose
// dispatcher has gone are inert.
class Connection
{
public:
    Connection() = default;

    void disconnect();
    bool connected() const;

private:
    friend class EventDispatcher;
    Connection(std::weak_ptr<ListenerTable> table, QString type, quint64 id);

    std::weak_ptr<ListenerTable> m_table;
    QString m_type;
    quint64 m_id = 0;
};

} // namespace platform
