#include "platform/io/MemoryCredentialStore.h"

#include "platform/core/DelayedCall.h"

namespace platform {

namespace {

// The work is done at once and only the report waits, so a store destroyed meanwhile is never used.
template <class Handler, class Result> void report(Handler done, Result result)
{
    if (done)
        callSoon([done = std::move(done), result = std::move(result)] { done(result); });
}

} // namespace

void MemoryCredentialStore::read(const QString& account, ReadHandler done)
{
    const auto found = m_secrets.constFind(account);
    report(std::move(done),
           found == m_secrets.cend() ? std::optional<QString>() : std::optional<QString>(*found));
}

void MemoryCredentialStore::write(const QString& account, const QString& secret, DoneHandler done)
{
    m_secrets.insert(account, secret);
    report(std::move(done), true);
}

void MemoryCredentialStore::remove(const QString& account, DoneHandler done)
{
    report(std::move(done), m_secrets.remove(account) > 0);
}

} // namespace platform
