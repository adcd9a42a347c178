/*
 * Hands each call straight to one LocalStore opened under shareName, which the cache owns for its
 * whole life and which does the actual storing.
 */
#include "_public/_control/Cache.h"

#include "app/AppContext.h"

namespace pub {

Cache::Cache() : m_store(std::make_unique<platform::LocalStore>(shareName)) {}

Cache& Cache::getInstance()
{
    return app::AppContext::instance().get<Cache>();
}

bool Cache::saveData(const platform::Value& value, const QString& key)
{
    return m_store->set(key, value);
}

void Cache::clearData()
{
    m_store->clear();
}

platform::Value Cache::getData(const QString& key) const
{
    return m_store->get(key);
}

} // namespace pub
