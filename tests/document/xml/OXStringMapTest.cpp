/*
 * Tests COXStringMap, a hash table from text keys to text values that ignores letter case unless
 * told otherwise. ExpectedBucket computes the hash separately, so that Hash is checked against a
 * second calculation. The other tests store with SetAt, read back with Lookup, and cover
 * replacing, copying, resetting and walking the entries. The letter-case setting affects both
 * hashing and comparison, so it is made before entries are added where keys must stay distinct.
 */
#include "document/xml/OXStringMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

namespace {

// h = h * 33 + c over the characters as signed bytes, modulo the bucket count.
std::int32_t ExpectedBucket(const std::string& key, std::int32_t buckets)
{
    // Unsigned arithmetic wraps at 32 bits without undefined behaviour. The cast through signed
    // char makes 0xE9 count as -23 whether or not the platform's char is signed.
    std::uint32_t h = 0;
    for (const char c : key)
        h = h * 33 +
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    return static_cast<std::int32_t>(h % static_cast<std::uint32_t>(buckets));
}

TEST(XmlStringMap, StartsEmptyCaseInsensitiveWith67Buckets)
{
    COXStringMap map;
    EXPECT_EQ(map.GetBucketCount(), 67);
    EXPECT_FALSE(map.IsCaseSensitive());
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetFirst(), nullptr);
}

// For "ab", 97 * 33 + 98 is 3299, and 3299 modulo 67 is bucket 16.
TEST(XmlStringMap, HashOfKeys)
{
    COXStringMap map;
    ASSERT_TRUE(map.InitHashTable(67));
    EXPECT_EQ(map.Hash(""), 0);
    EXPECT_EQ(map.Hash("ab"), (97 * 33 + 98) % 67);
    EXPECT_EQ(map.Hash("amp"), ExpectedBucket("amp", 67));
    // Bytes above 0x7F count as negative values.
    EXPECT_EQ(map.Hash("\xE9t\xFF"), ExpectedBucket("\xE9t\xFF", 67));
    // In a case-insensitive map an upper-case letter counts as its lower-case one.
    EXPECT_EQ(map.Hash("AmP"), map.Hash("amp"));
    map.SetCaseSensitive(true);
    EXPECT_EQ(map.Hash("AmP"), ExpectedBucket("AmP", 67));
}

TEST(XmlStringMap, CaseInsensitiveKeysFindTheSameEntry)
{
    COXStringMap map;
    ASSERT_TRUE(map.SetAt("Quot", "\""));
    const char* value = nullptr;
    EXPECT_TRUE(map.Lookup("QUOT", value));
    EXPECT_STREQ(value, "\"");
    ASSERT_TRUE(map.SetAt("quot", "q"));
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.Lookup("qUoT", value));
    EXPECT_STREQ(value, "q");
    // A failed lookup also clears value, which pointed to "q" until here.
    EXPECT_FALSE(map.Lookup("quote", value));
    EXPECT_EQ(value, nullptr);
    EXPECT_FALSE(map.Lookup(nullptr, value));
}

TEST(XmlStringMap, CaseSensitiveKeysAreDistinct)
{
    COXStringMap map;
    map.SetCaseSensitive(true);
    ASSERT_TRUE(map.SetAt("a", "1"));
    ASSERT_TRUE(map.SetAt("A", "2"));
    const char* value = nullptr;
    ASSERT_TRUE(map.Lookup("A", value));
    EXPECT_STREQ(value, "2");
    EXPECT_EQ(map.GetCount(), 2);
    // Switching to case-insensitive keeps the entries reachable.
    map.SetCaseSensitive(false);
    EXPECT_TRUE(map.Lookup("a", value));
}

TEST(XmlStringMap, KeepsOwnCopiesOfKeysAndValues)
{
    COXStringMap map;
    char key[] = "name";
    char value[] = "value";
    ASSERT_TRUE(map.SetAt(key, value));
    // Overwriting both arrays would spoil the entry if the map held the caller's pointers.
    std::memset(key, 'x', 4);
    std::memset(value, 'y', 5);
    const char* found = nullptr;
    ASSERT_TRUE(map.Lookup("name", found));
    EXPECT_STREQ(found, "value");
}

TEST(XmlStringMap, InitHashTable)
{
    COXStringMap map;
    ASSERT_TRUE(map.SetAt("a", "1"));
    // A refused size leaves the old table and its entry in place, while an accepted one drops the
    // entries.
    EXPECT_FALSE(map.InitHashTable(0));
    EXPECT_EQ(map.GetCount(), 1);
    ASSERT_TRUE(map.InitHashTable(5));
    EXPECT_EQ(map.GetBucketCount(), 5);
    EXPECT_EQ(map.GetCount(), 0);
    const char* value = nullptr;
    EXPECT_FALSE(map.Lookup("a", value));
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(XmlStringMap, ManyEntriesStayReachableAndIterateOnce)
{
    COXStringMap map;
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(map.SetAt(("key" + std::to_string(i)).c_str(), std::to_string(i).c_str()));
    EXPECT_EQ(map.GetCount(), count);
    for (int i = 0; i < count; ++i) {
        const char* value = nullptr;
        ASSERT_TRUE(map.Lookup(("KEY" + std::to_string(i)).c_str(), value)) << i;
        ASSERT_EQ(value, std::to_string(i));
    }
    std::set<std::string> seen;
    std::int32_t previousBucket = 0;
    // The walk passes through the buckets in rising order. The stored Bucket must also fit the
    // present bucket count, because Hash is computed with it.
    for (const COXStringMap::Entry* entry = map.GetFirst(); entry != nullptr;
         entry = map.GetNext(entry)) {
        EXPECT_GE(entry->Bucket, previousBucket);
        EXPECT_EQ(entry->Bucket, map.Hash(entry->Key));
        previousBucket = entry->Bucket;
        seen.insert(entry->Key);
    }
    // The set reaches 20000 only if the walk missed no entry.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));
}

} // namespace
