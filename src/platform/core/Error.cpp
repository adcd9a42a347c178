/*
 * Keeps a UTF-8 copy of the message so that what() returns a lasting pointer; runGuarded() lets
 * exceptions other than Error pass through.
 */
#include "platform/core/Error.h"

#include "platform/core/Trace.h"

namespace platform {

Error::Error(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

void runGuarded(const std::function<void()>& callback)
{
    try {
        callback();
    } catch (const Error& error) {
        trace(QStringLiteral("Error: ") + error.message());
    }
}

} // namespace platform
