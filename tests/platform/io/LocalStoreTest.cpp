#include "platform/io/LocalStore.h"

#include "platform/codec/Amf3Writer.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using platform::Folders;
using platform::LocalStore;
using platform::TraceCapture;
using platform::Value;

namespace {

class LocalStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { Folders::setStorageFolder(m_tmp.filePath("private")); }
    void TearDown() override { Folders::reset(); }

    static Value record()
    {
        Value cache = Value::object();
        cache.set("currentMode", "list");
        cache.set("currentFile", "新建日程.qxf");
        Value list = Value::array();
        list.push(1);
        list.push(2.5);
        list.push(Value::null());
        cache.set("list", list);
        cache.set("when", Value::date(1709600000000.0));
        cache.set("flag", true);
        return cache;
    }

    TempFolder m_tmp;
};

TEST_F(LocalStoreTest, ValuesKeepTheirTypesAcrossANewInstance)
{
    {
        LocalStore store("webBase");
        ASSERT_TRUE(store.set("qxCache", record()));
        ASSERT_TRUE(store.set("brisloomUser", "<i u=\"10086\" pw=\"\"/>"));
        ASSERT_TRUE(store.set("cacheLogin", 17));
    }
    EXPECT_TRUE(QFileInfo::exists(m_tmp.filePath("private/webBase.amf")));

    const LocalStore reopened("webBase");
    const Value cache = reopened.get("qxCache");
    ASSERT_TRUE(cache.isObject());
    EXPECT_EQ(cache.get("currentMode").toString(), "list");
    EXPECT_EQ(cache.get("currentFile").toString(), "新建日程.qxf");
    ASSERT_TRUE(cache.get("list").isArray());
    EXPECT_EQ(cache.get("list").length(), 3);
    EXPECT_EQ(cache.get("list").at(1).toNumber(), 2.5);
    EXPECT_TRUE(cache.get("list").at(2).isNull());
    ASSERT_TRUE(cache.get("when").isDate());
    EXPECT_EQ(cache.get("when").dateValue(), 1709600000000.0);
    EXPECT_TRUE(cache.get("flag").isBool());
    EXPECT_EQ(reopened.get("brisloomUser").toString(), "<i u=\"10086\" pw=\"\"/>");
    EXPECT_TRUE(reopened.get("cacheLogin").isInt());
    EXPECT_EQ(reopened.get("cacheLogin").toInt32(), 17);
    EXPECT_TRUE(reopened.get("neverSaved").isUndefined());
}

TEST_F(LocalStoreTest, RemoveAndClearReachTheFile)
{
    {
        LocalStore store("webBase");
        store.set("a", 1);
        store.set("b", 2);
        ASSERT_TRUE(store.remove("a"));
    }
    {
        LocalStore store("webBase");
        EXPECT_FALSE(store.contains("a"));
        EXPECT_EQ(store.get("b").toInt32(), 2);
        ASSERT_TRUE(store.clear());
    }
    EXPECT_FALSE(LocalStore("webBase").contains("b"));
}

TEST_F(LocalStoreTest, TheStoreHoldsSnapshotsSoMemoryNeverDiffersFromTheFile)
{
    LocalStore store("webBase");
    Value cache = record();
    store.set("qxCache", cache);

    // A change through the caller's handle stays outside until it is set again.
    cache.set("synDate", "2024-3-5 9点");
    EXPECT_TRUE(store.get("qxCache").get("synDate").isUndefined());
    EXPECT_TRUE(LocalStore("webBase").get("qxCache").get("synDate").isUndefined());

    // So does a change to a value read back.
    store.get("qxCache").set("currentMode", "month");
    EXPECT_EQ(store.get("qxCache").get("currentMode").toString(), "list");

    store.set("qxCache", cache);
    EXPECT_EQ(LocalStore("webBase").get("qxCache").get("synDate").toString(), "2024-3-5 9点");
}

TEST_F(LocalStoreTest, SharedRecordsInsideAValueStayShared)
{
    LocalStore store("webBase");
    Value shared = Value::object();
    Value pair = Value::array();
    pair.push(shared);
    pair.push(shared);
    store.set("pair", pair);

    const Value read = LocalStore("webBase").get("pair");
    Value first = read.at(0);
    first.set("x", 1);
    EXPECT_EQ(read.at(1).get("x").toInt32(), 1);
}

TEST_F(LocalStoreTest, AnUnreadableOrDamagedFileGivesAnEmptyStoreAndOneTraceLine)
{
    const QByteArray whole = platform::Amf3Writer::write(record());
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"garbage", QByteArray("\xff\xfe not amf at all", 18)},
        {"cut off", whole.left(whole.size() / 2)},
        {"not an object", platform::Amf3Writer::write(Value("just text"))},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_tmp.write("private/webBase.amf", c.bytes);
        TraceCapture traces;
        LocalStore store("webBase");
        EXPECT_TRUE(store.get("qxCache").isUndefined());
        EXPECT_EQ(traces.lines().size(), 1);

        // The next write replaces the damaged file.
        ASSERT_TRUE(store.set("cacheLogin", 3));
        EXPECT_EQ(LocalStore("webBase").get("cacheLogin").toInt32(), 3);
    }
}

TEST_F(LocalStoreTest, AFolderInPlaceOfTheFileIsUnreadableAndUnwritable)
{
    m_tmp.write("private/webBase.amf/inside", "x");
    TraceCapture traces;
    LocalStore store("webBase");
    EXPECT_EQ(traces.lines().size(), 1);
    EXPECT_FALSE(store.set("a", 1));
    EXPECT_EQ(traces.lines().size(), 2);
}

TEST_F(LocalStoreTest, AMissingFileIsAQuietEmptyStore)
{
    TraceCapture traces;
    LocalStore store("webBase");
    EXPECT_TRUE(store.get("qxCache").isUndefined());
    EXPECT_TRUE(traces.lines().isEmpty());
}

} // namespace
