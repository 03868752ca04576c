// CArray and the named arrays: a growable array of values over std::vector.
//
// Arrays are values: copying one copies its elements. An index outside the
// array raises CInvalidArgException instead of touching memory it does not own.
#pragma once

#include "framework/core/Exception.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

class CArchive;

// TYPE is what is stored and ARG_TYPE how elements are passed in. Pointers, references and
// iterators into the array are valid only until an operation reallocates or shifts the elements.
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
    // std::vector<bool> packs its elements into bits, so GetAt could not return a TYPE& to one.
    static_assert(!std::is_same_v<TYPE, bool>, "use BOOL, which has addressable elements");

public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(const CArray&) = default;
    CArray& operator=(CArray&&) noexcept = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    // Gives -1 for an empty array, so a loop up to and including it runs zero times.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }

    // New elements are value-initialised (zero for numbers and pointers).
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        // A positive nGrowBy just reserves nNewSize elements; its amount has no further effect,
        // and the vector chooses its own growth.
        if (nGrowBy > 0)
            m_items.reserve(static_cast<std::size_t>(nNewSize));
        m_items.resize(static_cast<std::size_t>(nNewSize));
    }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() { m_items.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_items[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_items[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_items[Checked(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_items[Checked(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_items[Checked(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return ElementAt(nIndex); }

    TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        // Copied first because newElement may refer to an element of this array, which SetSize can
        // move. For a[0] stored at index 9 of a 3-element array, the size becomes 10 and elements
        // 3 to 8 are value-initialised.
        TYPE copy(newElement);
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_items[static_cast<std::size_t>(nIndex)] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_items.push_back(TYPE(newElement));
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR oldSize = GetSize();
        m_items.insert(m_items.end(), src.m_items.begin(), src.m_items.end());
        // The old size is the index of the first appended element.
        return oldSize;
    }
    void Copy(const CArray& src) { m_items = src.m_items; }

    // Inserting past the end first grows the array to the insertion point.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        TYPE copy(newElement);
        // Inserting one element at 5 into an array of 2 fills 2 to 4 with value-initialised
        // elements and gives size 6. The gap is filled even when nCount is 0.
        if (nIndex >= GetSize())
            SetSize(nIndex);
        m_items.insert(m_items.begin() + nIndex, static_cast<std::size_t>(nCount), copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (nStartIndex < 0 || pNewArray == nullptr)
            AfxThrowInvalidArgException();
        // The separate copy lets an array be inserted into itself.
        const std::vector<TYPE> copy(pNewArray->m_items);
        if (nStartIndex >= GetSize())
            SetSize(nStartIndex);
        m_items.insert(m_items.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The range must lie wholly inside the array: with 5 elements, RemoveAt(3, 2) is accepted
        // and RemoveAt(4, 2) raises. A count of 0 is allowed, even at the end.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException();
        m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
    }

    // Range-for support.
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t Checked(INT_PTR nIndex) const
    {
        // Tested while still signed, since a negative index would turn into a huge one in the
        // cast.
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<std::size_t>(nIndex);
    }

    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
public:
    void Serialize(CArchive& ar) override;
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override;
};

// Has run-time class information but, unlike its serialisable neighbours, no Serialize of its own;
// the same goes for CPtrArray.
class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
};

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

// Holds plain pointers and does not own the objects: removing elements or destroying the array
// deletes none of them.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    void Serialize(CArchive& ar) override;
};

// An array of TYPE pointers kept in a CPtrArray or CObArray.
template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS
{
public:
    // The cast is unchecked, so each element must really point to what TYPE names.
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(INT_PTR nIndex)
    {
        // Returns the stored slot itself seen as a TYPE, so assigning to the result changes the
        // array. No pointer adjustment takes place, so a TYPE pointer and the stored base pointer
        // must have the same address.
        return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex));
    }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    // On a const array this yields a copy of the pointer; the overload below yields the slot.
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
};
