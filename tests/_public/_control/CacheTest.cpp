#include "_public/_control/Cache.h"

#include "_public/_control/CacheFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using platform::Value;
using pub::Cache;

namespace {

using CacheTest = CacheFixture;

TEST_F(CacheTest, AKeyNeverSavedIsUndefined)
{
    EXPECT_TRUE(Cache::getInstance().getData("brisloomUser").isUndefined());
}

TEST_F(CacheTest, SavedValuesKeepTheirTypesAcrossARestart)
{
    Value record = Value::object();
    record.set("currentMode", "list");
    record.set("count", 3);
    EXPECT_TRUE(Cache::getInstance().saveData(record, "qxCache"));
    EXPECT_TRUE(Cache::getInstance().saveData(12, "cacheLogin"));
    EXPECT_TRUE(QFileInfo::exists(storage.filePath("webBase.amf")));

    resetApp();
    const Value read = Cache::getInstance().getData("qxCache");
    ASSERT_TRUE(read.isObject());
    EXPECT_EQ(read.get("currentMode").toString(), "list");
    EXPECT_TRUE(read.get("count").isInt());
    EXPECT_EQ(read.get("count").toInt32(), 3);
    EXPECT_EQ(Cache::getInstance().getData("cacheLogin").toInt32(), 12);
}

TEST_F(CacheTest, ClearDataEmptiesTheStoreOnDisk)
{
    Cache::getInstance().saveData("x", "brisloomPW");
    Cache::getInstance().clearData();
    resetApp();
    EXPECT_TRUE(Cache::getInstance().getData("brisloomPW").isUndefined());
}

} // namespace
