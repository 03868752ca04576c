#pragma once

#include <cstdint>

// A small hash table from text keys to text values; the parser's entity table. Keys and values
// are owned copies, so a value stays valid however the text it came from is freed.
class COXStringMap
{
public:
    static constexpr std::int32_t kDefaultBucketCount = 67;

    struct Entry
    {
        Entry* Next;
        char* Key;
        char* Value;
        std::int32_t Bucket;
    };

    COXStringMap();
    COXStringMap(const COXStringMap&) = delete;
    COXStringMap& operator=(const COXStringMap&) = delete;
    virtual ~COXStringMap();

    // The bucket of a key: h = h * 33 + c over its characters as signed bytes, an upper-case
    // letter counting as its lower-case one in a case-insensitive map.
    std::int32_t Hash(const char* key) const;
    bool Lookup(const char* key, const char*& value) const;
    // False when memory runs out; the map is unchanged then.
    bool SetAt(const char* key, const char* value);
    void RemoveAll();
    // 0 is refused; otherwise empties the map and makes bucketCount empty buckets.
    bool InitHashTable(std::int32_t bucketCount);
    // Changing the comparison keeps the entries and files them under their new buckets.
    void SetCaseSensitive(bool caseSensitive);
    bool IsCaseSensitive() const { return CaseSensitive; }

    std::int32_t GetCount() const { return Count; }
    std::int32_t GetBucketCount() const { return BucketCount; }
    // Iteration: buckets in order, each chain from its head.
    const Entry* GetFirst() const;
    const Entry* GetNext(const Entry* entry) const;

private:
    Entry* FindEntry(const char* key) const;
    const Entry* FirstFrom(std::int32_t bucket) const;
    void Rehash(std::int32_t bucketCount);
    static void FreeEntry(Entry* entry);

    std::int32_t BucketCount = kDefaultBucketCount;
    bool CaseSensitive = false;
    Entry** Buckets = nullptr;
    std::int32_t Count = 0;
};
