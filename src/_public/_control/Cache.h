#pragma once

#include "_public/_control/ICache.h"
#include "platform/io/LocalStore.h"

#include <memory>

namespace pub {

// The app's store "webBase" in private storage; every save is written at once.
class Cache : public ICache
{
public:
    static inline const QString shareName = QStringLiteral("webBase");

    static Cache& getInstance();
    // Reads the store again from the storage folder as it is set now, as a new process would.
    static void resetForTests();

    bool saveData(const platform::Value& value, const QString& key) override;
    void clearData() override;
    platform::Value getData(const QString& key) const override;

private:
    Cache();

    std::unique_ptr<platform::LocalStore> m_store;
};

} // namespace pub
