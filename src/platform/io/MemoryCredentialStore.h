#pragma once

#include "platform/io/CredentialStore.h"

#include <QHash>

namespace platform {

// Secrets in memory only, for tests; completes on the next turn of the event loop like the keychain.
class MemoryCredentialStore : public CredentialStore
{
public:
    void read(const QString& account, ReadHandler done) override;
    void write(const QString& account, const QString& secret, DoneHandler done) override;
    void remove(const QString& account, DoneHandler done) override;

private:
    QHash<QString, QString> m_secrets;
};

} // namespace platform
