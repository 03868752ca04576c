/*
 * A chained hash table from text to text that owns copies of its keys and values and reports a
 * failed allocation by returning false. Each entry keeps its bucket number, which lets iteration
 * move on without hashing again. That number depends on the bucket count and the case mode, so
 * changing either on a filled table requires Rehash. The bucket array may be null after a failed
 * allocation; lookups then find nothing, and SetAt tries to create it again.
 */
#include "document/xml/OXStringMap.h"

#include "document/xml/XmlCharacterClass.h"

#include <cstring>
#include <new>

namespace {

// Past this many entries per bucket the table grows, so that a document declaring many
// entities cannot turn every lookup into a long chain walk.
constexpr std::int32_t kMaxLoadFactor = 2;
// A table that has reached this size no longer grows by itself; its chains just get longer.
constexpr std::int32_t kMaxBucketCount = 1 << 24;

char* CopyText(const char* text)
{
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[size];
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

COXStringMap::Entry** NewBucketArray(std::int32_t count)
{
    auto** buckets = new (std::nothrow) COXStringMap::Entry*[static_cast<std::size_t>(count)];
    // Null heads mark empty buckets, and every chain walk relies on them to stop.
    if (buckets != nullptr)
        std::memset(buckets, 0, sizeof(*buckets) * static_cast<std::size_t>(count));
    return buckets;
}

} // namespace

// A failed allocation is not reported here; it leaves Buckets null.
COXStringMap::COXStringMap() : Buckets(NewBucketArray(kDefaultBucketCount)) {}

COXStringMap::~COXStringMap()
{
    RemoveAll();
    delete[] Buckets;
}

std::int32_t COXStringMap::Hash(const char* key) const
{
    std::uint32_t h = 0;
    for (const char* p = key; *p != '\0'; ++p) {
        char c = *p;
        // Keys that differ only in case must share a bucket when case does not count, because
        // FindEntry searches a single chain.
        if (!CaseSensitive && XmlCharacterClass::IsUpper(c))
            c = XmlCharacterClass::ToLower(c);
        // The signed cast gives bytes above 0x7F the same hash whether plain char is signed or
        // not. For "ab", h is 97 * 33 + 98 = 3299, which is bucket 1 of 17.
        h = h * 33 +
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    return static_cast<std::int32_t>(h % static_cast<std::uint32_t>(BucketCount));
}

bool COXStringMap::Lookup(const char* key, const char*& value) const
{
    const Entry* entry = FindEntry(key);
    // The value still belongs to the map: replacing it or removing the entries frees it.
    value = entry != nullptr ? entry->Value : nullptr;
    return entry != nullptr;
}

bool COXStringMap::SetAt(const char* key, const char* value)
{
    if (key == nullptr || value == nullptr)
        return false;
    // Copied before anything is changed, so a failure keeps the old value, and value may even
    // point to the text that is about to be replaced.
    char* valueCopy = CopyText(value);
    if (valueCopy == nullptr)
        return false;
    if (Entry* existing = FindEntry(key)) {
        delete[] existing->Value;
        existing->Value = valueCopy;
        return true;
    }
    if (Buckets == nullptr && (Buckets = NewBucketArray(BucketCount)) == nullptr) {
        delete[] valueCopy;
        return false;
    }
    char* keyCopy = CopyText(key);
    auto* entry = keyCopy != nullptr ? new (std::nothrow) Entry{} : nullptr;
    if (entry == nullptr) {
        delete[] keyCopy;
        delete[] valueCopy;
        return false;
    }
    *entry = Entry{nullptr, keyCopy, valueCopy, Hash(key)};
    entry->Next = Buckets[entry->Bucket];
    Buckets[entry->Bucket] = entry;
    ++Count;
    // With 17 buckets the 35th entry makes the table grow to 35. If the larger array cannot be
    // had, Rehash keeps the old one and the entry is still stored.
    if (Count > kMaxLoadFactor * BucketCount && BucketCount < kMaxBucketCount)
        Rehash(BucketCount * 2 + 1);
    return true;
}

void COXStringMap::RemoveAll()
{
    for (std::int32_t bucket = 0; Buckets != nullptr && bucket < BucketCount; ++bucket) {
        while (Entry* entry = Buckets[bucket]) {
            Buckets[bucket] = entry->Next;
            FreeEntry(entry);
        }
    }
    Count = 0;
}

bool COXStringMap::InitHashTable(std::int32_t bucketCount)
{
    if (bucketCount <= 0)
        return false;
    // The entries are gone even when the allocation below fails; the map is then empty but keeps
    // its former table.
    RemoveAll();
    Entry** buckets = NewBucketArray(bucketCount);
    if (buckets == nullptr)
        return false;
    delete[] Buckets;
    Buckets = buckets;
    BucketCount = bucketCount;
    return true;
}

void COXStringMap::SetCaseSensitive(bool caseSensitive)
{
    if (CaseSensitive == caseSensitive)
        return;
    CaseSensitive = caseSensitive;
    // The count stays the same, but the hashes change with the case mode. Keys that now compare
    // equal are not merged, so a lookup finds whichever comes first in the chain.
    Rehash(BucketCount);
}

const COXStringMap::Entry* COXStringMap::GetFirst() const
{
    return FirstFrom(0);
}

const COXStringMap::Entry* COXStringMap::GetNext(const Entry* entry) const
{
    if (entry == nullptr)
        return nullptr;
    return entry->Next != nullptr ? entry->Next : FirstFrom(entry->Bucket + 1);
}

COXStringMap::Entry* COXStringMap::FindEntry(const char* key) const
{
    if (key == nullptr || Buckets == nullptr)
        return nullptr;
    for (Entry* entry = Buckets[Hash(key)]; entry != nullptr; entry = entry->Next) {
        if (XmlCharacterClass::CompareText(entry->Key, key, CaseSensitive) == 0)
            return entry;
    }
    return nullptr;
}

const COXStringMap::Entry* COXStringMap::FirstFrom(std::int32_t bucket) const
{
    for (; Buckets != nullptr && bucket < BucketCount; ++bucket) {
        if (Buckets[bucket] != nullptr)
            return Buckets[bucket];
    }
    return nullptr;
}

// Files every entry under its bucket in a table of bucketCount buckets; when that table cannot
// be had, the entries are refiled in the table they are in.
void COXStringMap::Rehash(std::int32_t bucketCount)
{
    // Every entry is first moved to one list linked through Next, so refiling allocates nothing
    // per entry.
    Entry* all = nullptr;
    for (std::int32_t bucket = 0; Buckets != nullptr && bucket < BucketCount; ++bucket) {
        while (Entry* entry = Buckets[bucket]) {
            Buckets[bucket] = entry->Next;
            entry->Next = all;
            all = entry;
        }
    }
    if (Entry** buckets = NewBucketArray(bucketCount)) {
        delete[] Buckets;
        Buckets = buckets;
        BucketCount = bucketCount;
    }
    // Without a table there were no entries to collect, so nothing is lost here.
    if (Buckets == nullptr)
        return;
    while (Entry* entry = all) {
        all = entry->Next;
        // Hash reads BucketCount, so this must follow the switch to the new table. The order
        // within a chain may change.
        entry->Bucket = Hash(entry->Key);
        entry->Next = Buckets[entry->Bucket];
        Buckets[entry->Bucket] = entry;
    }
}

void COXStringMap::FreeEntry(Entry* entry)
{
    // The caller must have unlinked the entry already, as RemoveAll does.
    delete[] entry->Key;
    delete[] entry->Value;
    delete entry;
}
