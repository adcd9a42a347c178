/*
 * Removes or looks up one listener by type and id through a weak pointer, so a token never keeps
 * the table alive.
 */
#include "platform/core/Connection.h"

#include "platform/core/ListenerTable.h"

namespace platform {

Connection::Connection(std::weak_ptr<ListenerTable> table, QString type, quint64 id)
    : m_table(std::move(table)), m_type(std::move(type)), m_id(id)
{
}

void Connection::disconnect()
{
    if (const auto table = m_table.lock())
        table->removeId(m_type, m_id);
    // Later calls on this token find no table.
    m_table.reset();
}

bool Connection::connected() const
{
    const auto table = m_table.lock();
    return table && table->containsId(m_type, m_id);
}

} // namespace platform
