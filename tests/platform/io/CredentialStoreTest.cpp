/*
 * Exercises the credential stores through their callback interface, where each operation reports
 * on a later turn of the event loop. A helper turns such an operation into a plain return value,
 * so the tests read as a sequence of steps. The memory store covers the normal behaviour, and the
 * keychain store covers the default instance and the case without a keyring.
 */
#include "platform/io/CredentialStore.h"

#include "support/WaitFor.h"
#include "platform/io/KeychainCredentialStore.h"
#include "platform/io/MemoryCredentialStore.h"

#include <gtest/gtest.h>

using platform::CredentialStore;
using platform::KeychainCredentialStore;
using platform::MemoryCredentialStore;

namespace {

// Runs one operation and waits for its report, which must not come inside the call.
template <class Result, class Start> Result complete(Start start)
{
    // Empty means not reported yet. For reads the Result is itself optional, so "reported, nothing
    // found" stays distinct from "no report".
    std::optional<Result> result;
    start([&](Result r) { result = std::move(r); });
    EXPECT_FALSE(result.has_value()) << "reported inside the call";
    EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
    // After a timeout this yields a default value, so the test records the failure and goes on
    // without reading an empty optional.
    return result.value_or(Result{});
}

using Secret = std::optional<QString>;

TEST(CredentialStoreTest, MemoryBackendKeepsRemovesAndReportsLater)
{
    MemoryCredentialStore store;
    EXPECT_EQ(complete<Secret>([&](auto done) { store.read("10086", done); }), std::nullopt);
    EXPECT_TRUE(complete<bool>([&](auto done) { store.write("10086", "密码123", done); }));
    EXPECT_EQ(complete<Secret>([&](auto done) { store.read("10086", done); }), QString("密码123"));
    EXPECT_EQ(complete<Secret>([&](auto done) { store.read("10010", done); }), std::nullopt);
    EXPECT_TRUE(complete<bool>([&](auto done) { store.remove("10086", done); }));
    EXPECT_EQ(complete<Secret>([&](auto done) { store.read("10086", done); }), std::nullopt);
    // The entry is already gone, so a second removal reports false.
    EXPECT_FALSE(complete<bool>([&](auto done) { store.remove("10086", done); }));
}

TEST(CredentialStoreTest, AStoreGoneBeforeItsReportIsNeverTouched)
{
    bool reported = false;
    {
        MemoryCredentialStore store;
        // The store dies at the end of this block, before the event loop has run, yet its report
        // must still arrive.
        store.write("10086", "pw", [&](bool) { reported = true; });
    }
    EXPECT_TRUE(waitFor([&] { return reported; }));
}

TEST(CredentialStoreTest, TheSharedStoreCanBeReplacedForTests)
{
    auto memory = std::make_unique<MemoryCredentialStore>();
    // The raw pointer is taken before the move empties the owner, and is used only for comparing
    // identity.
    CredentialStore* replacement = memory.get();
    CredentialStore::setInstance(std::move(memory));
    EXPECT_EQ(&CredentialStore::instance(), replacement);
    // Null brings the keychain store back, which also keeps the replacement from leaking into
    // later tests.
    CredentialStore::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<KeychainCredentialStore*>(&CredentialStore::instance()), nullptr);
}

// Without a session bus no keyring service can answer; a plaintext fallback would still "succeed".
TEST(CredentialStoreTest, WithoutAKeyringServiceNothingIsRemembered)
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "a session bus is there; this test never writes to a real keyring";
    KeychainCredentialStore store;
    EXPECT_FALSE(complete<bool>([&](auto done) { store.write("brisloom-test", "secret", done); }));
    EXPECT_EQ(complete<Secret>([&](auto done) { store.read("brisloom-test", done); }), std::nullopt);
}

} // namespace
