// CMap and the named maps: a hash table of key/value pairs.
//
// The table starts with 17 buckets unless InitHashTable chose another size,
// and grows as it fills (to about twice its size once it holds more than
// kMaxEntriesPerBucket entries a bucket), so a lookup stays O(1) on average. A
// new entry goes to the head of its bucket's chain, and GetStartPosition /
// GetNextAssoc visit the buckets in order and each chain from its head. Maps
// are values: copying one copies its entries (and keeps their order).
#pragma once

#include "framework/core/Exception.h"
#include "framework/core/List.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"

#include <type_traits>
#include <utility>
#include <vector>

// The default number of buckets of every map.
constexpr UINT kDefaultHashTableSize = 17;
// A map grows its table when it holds more entries than this per bucket.
constexpr INT_PTR kMaxEntriesPerBucket = 2;

// Hash values of keys. Numbers and pointers drop their low bits (allocations
// are aligned); texts use h = h * 33 + c over their bytes taken as signed.
template <class ARG_KEY> UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<UINT_PTR>(key) >> 4);
}

UINT HashText(LPCTSTR key);
template <> inline UINT HashKey<LPCTSTR>(LPCTSTR key)
{
    return HashText(key);
}
template <> inline UINT HashKey<LPTSTR>(LPTSTR key)
{
    return HashText(key);
}
template <> inline UINT HashKey<const CString&>(const CString& key)
{
    return HashText(key);
}
template <> inline UINT HashKey<CString>(CString key)
{
    return HashText(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject
{
public:
    struct CAssoc
    {
        CAssoc(ARG_KEY k, UINT h) : key(k), value(), nHashValue(h) {}
        CAssoc* pNext = nullptr;
        KEY key;
        VALUE value;
        UINT nHashValue;
    };

    // The block size only mattered to a pooled allocator; it is accepted for callers.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CMap(const CMap& other) : CObject(other) { CopyFrom(other); }
    CMap(CMap&& other) noexcept { Swap(other); }
    CMap& operator=(const CMap& other)
    {
        if (this != &other) {
            CMap copy(other);
            Swap(copy);
        }
        return *this;
    }
    CMap& operator=(CMap&& other) noexcept
    {
        CMap moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the number of buckets; only allowed while the map is empty.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        if (nHashSize == 0 || m_nCount != 0)
            AfxThrowInvalidArgException();
        m_buckets.clear();
        m_nHashTableSize = nHashSize;
        if (bAllocNow)
            m_buckets.assign(nHashSize, nullptr);
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* pAssoc = PLookup(key);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CAssoc* PLookup(ARG_KEY key) const
    {
        if (m_buckets.empty())
            return nullptr;
        const UINT nHash = HashKey<ARG_KEY>(key);
        for (const CAssoc* pAssoc = m_buckets[nHash % m_nHashTableSize]; pAssoc != nullptr;
             pAssoc = pAssoc->pNext) {
            if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key))
                return pAssoc;
        }
        return nullptr;
    }
    CAssoc* PLookup(ARG_KEY key)
    {
        return const_cast<CAssoc*>(static_cast<const CMap*>(this)->PLookup(key));
    }

    // The value of key, added value-initialised when the key is new.
    VALUE& operator[](ARG_KEY key)
    {
        if (CAssoc* pAssoc = PLookup(key))
            return pAssoc->value;
        if (m_buckets.empty())
            m_buckets.assign(m_nHashTableSize, nullptr);
        else if (m_nCount >= static_cast<INT_PTR>(m_nHashTableSize) * kMaxEntriesPerBucket)
            Grow();
        const UINT nHash = HashKey<ARG_KEY>(key);
        CAssoc*& head = m_buckets[nHash % m_nHashTableSize];
        CAssoc* pAssoc = new CAssoc(key, nHash);
        pAssoc->pNext = head;
        head = pAssoc;
        ++m_nCount;
        return pAssoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_buckets.empty())
            return FALSE;
        const UINT nHash = HashKey<ARG_KEY>(key);
        for (CAssoc** ppAssoc = &m_buckets[nHash % m_nHashTableSize]; *ppAssoc != nullptr;
             ppAssoc = &(*ppAssoc)->pNext) {
            CAssoc* pAssoc = *ppAssoc;
            if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key)) {
                *ppAssoc = pAssoc->pNext;
                delete pAssoc;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        for (CAssoc*& head : m_buckets) {
            while (head != nullptr) {
                CAssoc* pNext = head->pNext;
                delete head;
                head = pNext;
            }
        }
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : ToPosition(FirstFrom(0)); }
    // Hands out the entry at rNextPosition and moves on (nullptr after the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        if (rNextPosition == nullptr || rNextPosition == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        const CAssoc* pAssoc = reinterpret_cast<const CAssoc*>(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
        const CAssoc* pNext = pAssoc->pNext != nullptr
                                  ? pAssoc->pNext
                                  : FirstFrom(pAssoc->nHashValue % m_nHashTableSize + 1);
        rNextPosition = ToPosition(pNext);
    }

private:
    static POSITION ToPosition(const CAssoc* pAssoc)
    {
        return reinterpret_cast<POSITION>(const_cast<CAssoc*>(pAssoc));
    }
    const CAssoc* FirstFrom(UINT nBucket) const
    {
        for (; nBucket < m_buckets.size(); ++nBucket) {
            if (m_buckets[nBucket] != nullptr)
                return m_buckets[nBucket];
        }
        return nullptr;
    }
    // Moves every entry into a table about twice as large (an odd size, so
    // aligned pointer keys still spread), keeping each chain's relative order.
    void Grow()
    {
        const UINT nNewSize = m_nHashTableSize * 2 + 1;
        if (nNewSize <= m_nHashTableSize)
            return;
        std::vector<CAssoc*> buckets(nNewSize, nullptr);
        std::vector<CAssoc**> tails(nNewSize);
        for (UINT i = 0; i < nNewSize; ++i)
            tails[i] = &buckets[i];
        for (CAssoc* pAssoc : m_buckets) {
            while (pAssoc != nullptr) {
                CAssoc* pNext = pAssoc->pNext;
                CAssoc**& tail = tails[pAssoc->nHashValue % nNewSize];
                pAssoc->pNext = nullptr;
                *tail = pAssoc;
                tail = &pAssoc->pNext;
                pAssoc = pNext;
            }
        }
        m_buckets.swap(buckets);
        m_nHashTableSize = nNewSize;
    }
    // Rebuilds each chain in the same order as the source's.
    void CopyFrom(const CMap& other)
    {
        m_nHashTableSize = other.m_nHashTableSize;
        m_buckets.assign(other.m_buckets.size(), nullptr);
        for (std::size_t i = 0; i < other.m_buckets.size(); ++i) {
            CAssoc** ppTail = &m_buckets[i];
            for (const CAssoc* pSource = other.m_buckets[i]; pSource != nullptr;
                 pSource = pSource->pNext) {
                CAssoc* pAssoc = new CAssoc(pSource->key, pSource->nHashValue);
                pAssoc->value = pSource->value;
                *ppTail = pAssoc;
                ppTail = &pAssoc->pNext;
                ++m_nCount;
            }
        }
    }
    void Swap(CMap& other) noexcept
    {
        m_buckets.swap(other.m_buckets);
        std::swap(m_nHashTableSize, other.m_nHashTableSize);
        std::swap(m_nCount, other.m_nCount);
    }

    std::vector<CAssoc*> m_buckets;
    UINT m_nHashTableSize = kDefaultHashTableSize;
    INT_PTR m_nCount = 0;
};

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// A map with typed keys and values kept in one of the named maps.
template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS
{
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(KEY key, VALUE& rValue) const
    {
        BaseValue value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        BaseKey key{};
        BaseValue value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }

private:
    using BaseKey = std::remove_cvref_t<decltype(BASE_CLASS::CAssoc::key)>;
    using BaseValue = std::remove_cvref_t<decltype(BASE_CLASS::CAssoc::value)>;
};
