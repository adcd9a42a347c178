/*
 * Checks how the hash map treats existing keys, absent values and null keys. Add works only on a
 * key without an entry and update only on a key that has one, and both return whether they changed
 * anything. Both refuse std::nullopt as a value, and both throw on a null key.
 */
#include "utils/JbHashMap.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

using utils::JbHashMap;

namespace {

TEST(JbHashMapTest, AddStoresOnlyNewKeysWithAValue)
{
    JbHashMap<QString, std::shared_ptr<int>> map;
    const auto one = std::make_shared<int>(1);
    EXPECT_TRUE(map.add(QStringLiteral("a"), one));
    EXPECT_FALSE(map.add(QStringLiteral("a"), std::make_shared<int>(2))) << "a key with an entry";
    EXPECT_EQ(map.getValue(QStringLiteral("a")), one);
    EXPECT_FALSE(map.add(QStringLiteral("b"), std::nullopt)) << "the absent value";
    EXPECT_FALSE(map.has(QStringLiteral("b")));

    EXPECT_TRUE(map.add(QStringLiteral("n"), nullptr)) << "null is a value";
    EXPECT_TRUE(map.has(QStringLiteral("n")));
    // The result has two layers: the optional tells whether there is an entry, and the pointer
    // inside it is the stored null. The outer one must be checked before it is dereferenced.
    ASSERT_TRUE(map.getValue(QStringLiteral("n")));
    EXPECT_EQ(*map.getValue(QStringLiteral("n")), nullptr);
    EXPECT_EQ(map.length(), 2);
}

TEST(JbHashMapTest, UpdateAndRemoveTouchOnlyExistingEntries)
{
    JbHashMap<QString, int> map;
    map.add(QStringLiteral("a"), 1);
    EXPECT_FALSE(map.update(QStringLiteral("b"), 2));
    EXPECT_FALSE(map.has(QStringLiteral("b")));
    EXPECT_TRUE(map.update(QStringLiteral("a"), 3));
    EXPECT_EQ(map.getValue(QStringLiteral("a")), 3);
    EXPECT_FALSE(map.update(QStringLiteral("a"), std::nullopt));

    EXPECT_EQ(map.remove(QStringLiteral("b")), std::nullopt);
    EXPECT_EQ(map.length(), 1);
    // Remove hands back the value it took out, here the 3 set by the update and not the original
    // 1.
    EXPECT_EQ(map.remove(QStringLiteral("a")), 3);
    EXPECT_EQ(map.length(), 0);
}

TEST(JbHashMapTest, KeysAreIdentitiesAndANullKeyIsRefused)
{
    // Both numbers are 0, so only their addresses can tell the two keys apart.
    int first = 0;
    int second = 0;
    JbHashMap<const int*, QString> map;
    map.add(&first, QStringLiteral("first"));
    map.add(&second, QStringLiteral("second"));
    EXPECT_EQ(map.getValue(&second), QStringLiteral("second"));
    EXPECT_THROW(map.add(nullptr, QStringLiteral("x")), platform::Error);
    EXPECT_THROW(map.update(nullptr, QStringLiteral("x")), platform::Error);

    // Walking a copy, the map may change underneath.
    map.eachKey([&map](const int* key) { map.remove(key); });
    EXPECT_EQ(map.length(), 0);
    // The map is empty by now, so it gets an entry again to give clear something to remove.
    map.add(&first, QStringLiteral("again"));
    map.clear();
    EXPECT_EQ(map.length(), 0);
    EXPECT_TRUE(map.dictionary().empty());
}

} // namespace
