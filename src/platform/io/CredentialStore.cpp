/*
 * Keeps one credential store for the whole process, made on first use; setInstance() destroys the
 * one before, so a reference from instance() must not be kept across it.
 */
#include "platform/io/CredentialStore.h"

#include "platform/io/KeychainCredentialStore.h"

namespace platform {

namespace {

std::unique_ptr<CredentialStore>& current()
{
    static std::unique_ptr<CredentialStore> store;
    return store;
}

} // namespace

CredentialStore& CredentialStore::instance()
{
    if (!current())
        current() = std::make_unique<KeychainCredentialStore>();
    return *current();
}

void CredentialStore::setInstance(std::unique_ptr<CredentialStore> store)
{
    current() = std::move(store);
}

} // namespace platform
