#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>

namespace platform {

// The system's thrown errors: a missing skin symbol, a wrong configuration, a singleton made twice.
// Ordinary failures go through callbacks and events instead.
class Error : public std::exception
{
public:
    explicit Error(QString message);

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// Runs a callback at an event-loop boundary (timer, delayed call): a thrown Error is written to the
// trace, as the original runtime reported uncaught errors, and the loop goes on.
void runGuarded(const std::function<void()>& callback);

} // namespace platform
