#pragma once

#include "platform/io/CredentialStore.h"

namespace platform {

// The system's keychain through QtKeychain (Secret Service on Linux, Keychain on iOS, Keystore on
// Android), under the service name "brisloom". Where no keychain service runs, writes fail and reads
// report none: the plaintext fallback QtKeychain offers is never enabled.
class KeychainCredentialStore : public CredentialStore
{
public:
    void read(const QString& account, ReadHandler done) override;
    void write(const QString& account, const QString& secret, DoneHandler done) override;
    void remove(const QString& account, DoneHandler done) override;
};

} // namespace platform
