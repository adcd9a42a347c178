#pragma once

#include "_public/_control/ICache.h"
#include "platform/io/LocalStore.h"

#include <memory>

namespace app {
class AppContext;
}

namespace pub {

// The app's store "webBase" in private storage; every save is written at once.
class Cache : public ICache
{
public:
    static inline const QString shareName = QStringLiteral("webBase");

    // Made with the app context, it reads the store from the storage folder as it is set then.
    static Cache& getInstance();

    bool saveData(const platform::Value& value, const QString& key) override;
    void clearData() override;
    platform::Value getData(const QString& key) const override;

private:
    friend class app::AppContext;
    Cache();

    std::unique_ptr<platform::LocalStore> m_store;
};

} // namespace pub
