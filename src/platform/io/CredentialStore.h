#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Protected storage for secrets by account name. Every operation completes later, from the event loop;
// handlers may be empty. A read that fails for any reason reports none.
class CredentialStore
{
public:
    using ReadHandler = std::function<void(std::optional<QString>)>;
    using DoneHandler = std::function<void(bool ok)>;

    virtual ~CredentialStore() = default;

    virtual void read(const QString& account, ReadHandler done) = 0;
    virtual void write(const QString& account, const QString& secret, DoneHandler done) = 0;
    virtual void remove(const QString& account, DoneHandler done) = 0;

    // The system keychain unless replaced.
    static CredentialStore& instance();
    // For tests; null goes back to the system keychain.
    static void setInstance(std::unique_ptr<CredentialStore> store);
};

} // namespace platform
