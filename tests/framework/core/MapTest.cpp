/*
 * Checks the hash map: iteration order, table growth, lookup and removal, string hashing, rejected
 * calls, and copying of values. Iteration order is treated as part of the contract, so the
 * expected order is computed separately from HashKey and the number of buckets.
 * KeysInIterationOrder collects what a map really yields. A table size can be chosen only while
 * the map is empty, which is why InitHashTable comes before the first insertion.
 */
#include "framework/core/Map.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Walks the whole map and returns its keys as visited. GetNextAssoc fills key and value and moves
// pos on, setting it to null after the last entry. MAP could be deduced, but KEY and VALUE appear
// in no parameter, so callers name all three.
template <class MAP, class KEY, class VALUE> std::vector<KEY> KeysInIterationOrder(const MAP& map)
{
    std::vector<KEY> keys;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        KEY key{};
        VALUE value{};
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

// The order the map promises: bucket by bucket, each chain newest first.
std::vector<UINT> ExpectedOrder(const std::vector<UINT>& inserted, UINT buckets)
{
    std::vector<UINT> order;
    for (UINT bucket = 0; bucket < buckets; ++bucket) {
        // Going backwards through the insertions puts the newest key of a bucket first. This holds
        // for distinct keys and a table that has not grown since the first insertion.
        for (auto key = inserted.rbegin(); key != inserted.rend(); ++key) {
            if (HashKey<UINT>(*key) % buckets == bucket)
                order.push_back(*key);
        }
    }
    return order;
}

TEST(MapTest, IterationVisitsTheBucketsInOrderAndEachChainNewestFirst)
{
    // Each map is filled up to the size at which it would grow its table.
    struct Case
    {
        UINT initHashTable; // 0: the default size
        UINT expectedBuckets;
        UINT entries;
    };
    // Each case inserts twice as many entries as there are buckets, such as 34 for 17. One more
    // could grow the table, and the expected order, worked out for the initial bucket count, would
    // no longer apply.
    for (const Case& c : {Case{0, 17, 34}, Case{5, 5, 10}, Case{1, 1, 2}}) {
        CMap<UINT, UINT, int, int> map;
        if (c.initHashTable != 0)
            map.InitHashTable(c.initHashTable);
        EXPECT_EQ(map.GetHashTableSize(), c.expectedBuckets);
        std::vector<UINT> inserted;
        for (UINT i = 0; i < c.entries; ++i) {
            inserted.push_back(i * 16 + 3);
            map[i * 16 + 3] = static_cast<int>(i);
        }
        // The extra parentheses keep the macro from splitting its arguments at the commas of the
        // template list.
        EXPECT_EQ((KeysInIterationOrder<decltype(map), UINT, int>(map)),
                  ExpectedOrder(inserted, c.expectedBuckets))
            << c.expectedBuckets << " buckets";
    }
}

// A filling map grows its table, so chains stay short, and keeps every entry
// reachable by lookup and by iteration, once each.
TEST(MapTest, AFillingMapGrowsItsTable)
{
    for (const UINT initHashTable : {0u, 1u, 5u}) {
        CMap<const void*, const void*, int, int> map;
        if (initHashTable != 0)
            map.InitHashTable(initHashTable);
        // The addresses of the elements serve as 5000 distinct keys; the vector is not resized, so
        // they stay the same throughout.
        std::vector<int> storage(5000);
        for (int i = 0; i < 5000; ++i)
            map[&storage[static_cast<std::size_t>(i)]] = i;
        // Buckets times the permitted entries per bucket must cover all entries, which holds for a
        // starting size of 1 only if the table has grown.
        EXPECT_GE(static_cast<INT_PTR>(map.GetHashTableSize()) * kMaxEntriesPerBucket, INT_PTR{5000})
            << initHashTable;
        int value = -1;
        for (int i = 0; i < 5000; i += 7) {
            ASSERT_TRUE(map.Lookup(&storage[static_cast<std::size_t>(i)], value));
            EXPECT_EQ(value, i);
        }
        std::set<int> seen;
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            const void* key = nullptr;
            map.GetNextAssoc(pos, key, value);
            // The insertion fails on a value seen before, so together with the count of 5000 below
            // this shows that no entry is repeated or lost.
            EXPECT_TRUE(seen.insert(value).second);
        }
        EXPECT_EQ(seen.size(), 5000u);
        EXPECT_TRUE(map.RemoveKey(&storage[10]));
        EXPECT_FALSE(map.Lookup(&storage[10], value));
        EXPECT_EQ(map.GetCount(), 4999);
    }
}

TEST(MapTest, LookupSetAtAndRemoveKeyKeepTheEntriesConsistent)
{
    CMapStringToString map;
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt("one", "1");
    map.SetAt("two", "2");
    // Setting an existing key replaces its value and adds no entry, so the count below is 3 after
    // four assignments.
    map.SetAt("one", "uno");
    map["three"] = "3";
    CString value;
    EXPECT_TRUE(map.Lookup("one", value));
    EXPECT_STREQ(value, "uno");
    EXPECT_FALSE(map.Lookup("ONE", value)) << "keys are case-sensitive";
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.RemoveKey("two"));
    EXPECT_FALSE(map.RemoveKey("two"));
    EXPECT_FALSE(map.Lookup("two", value));
    // Comparing as sets leaves the order out, as it depends on the hashes of the strings.
    const auto keys = KeysInIterationOrder<CMapStringToString, CString, CString>(map);
    EXPECT_EQ(std::set<CString>(keys.begin(), keys.end()),
              (std::set<CString>{CString("one"), CString("three")}));
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup("one", value));
}

TEST(MapTest, StringKeysHashBySignedBytesTimes33)
{
    EXPECT_EQ(HashKey<LPCTSTR>(""), 0u);
    // The hash starts at 0 and is multiplied by 33 before each character is added: 97 * 33 + 98 =
    // 3299.
    EXPECT_EQ(HashKey<LPCTSTR>("ab"), 97u * 33u + 98u);
    // Read as a signed byte, 0xFF is -1, which wraps to the largest UINT. Hashing unsigned bytes
    // would give 255 and so another bucket and iteration order.
    EXPECT_EQ(HashKey<LPCTSTR>("\xFF"), static_cast<UINT>(-1)) << "0xFF counts as -1";
    CMapStringToPtr map;
    int marker = 0;
    map.SetAt("\xE9t\xE9", &marker);
    void* found = nullptr;
    // The key was stored from a literal and is looked up as a CString, so both forms must hash and
    // compare alike, even with bytes above 0x7F.
    EXPECT_TRUE(map.Lookup(CString("\xE9t\xE9"), found));
    EXPECT_EQ(found, &marker);
}

TEST(MapTest, InitHashTableRefusesZeroAndANonEmptyMap)
{
    CMapPtrToPtr map;
    const CRuntimeClass* invalid = RUNTIME_CLASS(CInvalidArgException);
    // The bucket is the hash modulo the table size, so a size of zero would mean dividing by zero.
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { map.InitHashTable(0); }));
    // Indexing creates the entry even though the value is null, and that is enough to make the map
    // non-empty.
    map[&map] = nullptr;
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { map.InitHashTable(31); }));
    EXPECT_EQ(map.GetCount(), 1);
    POSITION end = nullptr;
    void* key = nullptr;
    void* value = nullptr;
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { map.GetNextAssoc(end, key, value); }));
}

TEST(MapTest, ValuesWithStringsAndArraysAreCopiedAndDestroyed)
{
    {
        CMap<CString, LPCTSTR, Tracked, const Tracked&> map;
        map.SetAt("a", Tracked("a"));
        map.SetAt("b", Tracked("b"));
        map.SetAt("a", Tracked("a2"));
        CMap<CString, LPCTSTR, Tracked, const Tracked&> copy(map);
        // The key is already in the copy, so this changes a value and adds none; the original must
        // keep its single part.
        copy["a"].parts.Add("more");
        Tracked value;
        ASSERT_TRUE(map.Lookup("a", value));
        EXPECT_STREQ(value.name, "a2");
        EXPECT_EQ(value.parts.GetSize(), 1);
        // A copy must iterate in the same order as its source, not merely hold the same keys.
        EXPECT_EQ((KeysInIterationOrder<decltype(map), CString, Tracked>(map)),
                  (KeysInIterationOrder<decltype(copy), CString, Tracked>(copy)));
        map.RemoveKey("b");
        // One entry is left in the map, two are in the copy, and the local value is the fourth.
        EXPECT_EQ(Tracked::live, 4);
    }
    EXPECT_EQ(Tracked::live, 0);
}

struct Item
{
    int id;
};

TEST(MapTest, TypedPointerMapsConvertKeysAndValues)
{
    Item item{7};
    CTypedPtrMap<CMapStringToPtr, CString, Item*> byName;
    byName.SetAt("seven", &item);
    Item* found = nullptr;
    ASSERT_TRUE(byName.Lookup("seven", found));
    EXPECT_EQ(found->id, 7);
    // The typed Lookup must also pass on a miss, not just convert the pointer on a hit.
    EXPECT_FALSE(byName.Lookup("eight", found));
    CMapWordToPtr byNumber;
    byNumber[WORD{7}] = &item;
    EXPECT_EQ(byNumber.GetCount(), 1);
    POSITION pos = byName.GetStartPosition();
    CString key;
    Item* value = nullptr;
    byName.GetNextAssoc(pos, key, value);
    EXPECT_STREQ(key, "seven");
    EXPECT_EQ(value, &item);
    // The map has a single entry, so one step already ends the iteration.
    EXPECT_EQ(pos, nullptr);
}

} // namespace
