// CList and the named lists: a doubly linked list walked with POSITIONs.
//
// A POSITION stays valid until its own element is removed. Lists are values:
// copying one copies its elements. Asking an empty list for its head or tail,
// or handing in a null POSITION, raises CInvalidArgException.
#pragma once

#include "framework/core/Exception.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"

#include <utility>

// Nodes are allocated one by one, and a POSITION is the address of a node. Insertions end in
// InsertNode and removals in Unlink, which keep the head, the tail, the neighbour links and the
// count in step. Copying builds a new chain, while moves and assignments hand chains over through
// Swap. CTypedPtrList lays casts to a pointer type over a named list.
class CArchive;

// Element equality used by CList::Find and CMap; overload it for types without ==.
template <class TYPE, class ARG> BOOL CompareElements(const TYPE* pElement1, const ARG* pElement2)
{
    return *pElement1 == *pElement2;
}

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
    struct CNode
    {
        explicit CNode(ARG_TYPE value) : data(value) {}
        CNode* pNext = nullptr;
        CNode* pPrev = nullptr;
        TYPE data;
    };

public:
    // The block size only mattered to a pooled allocator; it is accepted for callers.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    CList(const CList& other) : CObject(other) { AddTail(&other); }
    // The new list starts empty, so the swap leaves other empty. The nodes stay where they are,
    // and positions taken before the move are now positions in this list.
    CList(CList&& other) noexcept { Swap(other); }
    CList& operator=(const CList& other)
    {
        if (this != &other) {
            // The copy is complete before anything changes here: if an element fails to copy, this
            // list keeps its contents. After the swap, copy frees the old nodes.
            CList copy(other);
            Swap(copy);
        }
        return *this;
    }
    CList& operator=(CList&& other) noexcept
    {
        // Taking the nodes into moved first leaves the source empty, and a self-move loses
        // nothing: the nodes go out and come straight back.
        CList moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* pNode = NonEmpty(m_pNodeHead);
        TYPE value(std::move(pNode->data));
        Unlink(pNode);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* pNode = NonEmpty(m_pNodeTail);
        TYPE value(std::move(pNode->data));
        Unlink(pNode);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement)
    {
        return InsertNode(new CNode(newElement), nullptr, m_pNodeHead);
    }
    POSITION AddTail(ARG_TYPE newElement)
    {
        return InsertNode(new CNode(newElement), m_pNodeTail, nullptr);
    }
    void AddHead(const CList* pNewList)
    {
        // Working on a copy lets a list be added to itself. The walk runs from the tail because
        // each AddHead goes in front: adding {1, 2} to {3} puts in 2, then 1, giving {1, 2, 3}.
        CList copy(*NonNull(pNewList));
        for (POSITION pos = copy.GetTailPosition(); pos != nullptr;)
            AddHead(copy.GetPrev(pos));
    }
    void AddTail(const CList* pNewList)
    {
        // Without the copy, a list of two or more elements added to itself would never end, as the
        // walk would keep reaching nodes it had just appended.
        if (pNewList == this) {
            CList copy(*this);
            AddTail(&copy);
            return;
        }
        for (POSITION pos = NonNull(pNewList)->GetHeadPosition(); pos != nullptr;)
            AddTail(pNewList->GetNext(pos));
    }
    void RemoveAll()
    {
        while (m_pNodeHead != nullptr)
            Unlink(m_pNodeHead);
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }

    // The element at rPosition; rPosition moves on (nullptr after the last).
    TYPE& GetNext(POSITION& rPosition)
    {
        // The position moves on before the element is handed out, so a caller that kept the old
        // position may remove that element and carry on walking.
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        const CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        const CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPosition(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(FromPosition(position)); }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // Here null does not raise: it means before the whole list, as it means after the whole
        // list in InsertAfter.
        if (position == nullptr)
            return AddHead(newElement);
        CNode* pOld = FromPosition(position);
        return InsertNode(new CNode(newElement), pOld->pPrev, pOld);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        CNode* pOld = FromPosition(position);
        return InsertNode(new CNode(newElement), pOld, pOld->pNext);
    }

    // The first element equal to searchValue after startAfter (or from the head).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // The search leaves out startAfter itself, so passing the last hit finds the next
        // duplicate: in {5, 7, 5} the first call for 5 gives index 0 and the second gives index 2.
        const CNode* pNode = startAfter == nullptr ? m_pNodeHead : FromPosition(startAfter)->pNext;
        for (; pNode != nullptr; pNode = pNode->pNext) {
            if (CompareElements(&pNode->data, &searchValue))
                return ToPosition(pNode);
        }
        return nullptr;
    }
    // The position of the element at a zero-based index, or nullptr.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        const CNode* pNode = m_pNodeHead;
        // The range check above keeps pNode from running off the end; index 2 takes two steps from
        // the head.
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return ToPosition(pNode);
    }

private:
    static POSITION ToPosition(const CNode* pNode)
    {
        return reinterpret_cast<POSITION>(const_cast<CNode*>(pNode));
    }
    static CNode* FromPosition(POSITION position)
    {
        // Only these two values can be told from a node. Anything else is used as an address, so a
        // position must come from this list and its element must still be in it.
        if (position == nullptr || position == BEFORE_START_POSITION)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    template <class T> static T* NonNull(T* pointer)
    {
        if (pointer == nullptr)
            AfxThrowInvalidArgException();
        return pointer;
    }
    static CNode* NonEmpty(CNode* pNode) { return NonNull(pNode); }

    // Takes over pNode, which must come from new because Unlink deletes it. pPrev and pNext must
    // be direct neighbours; null stands for an end, so the first element of an empty list becomes
    // both head and tail.
    POSITION InsertNode(CNode* pNode, CNode* pPrev, CNode* pNext)
    {
        pNode->pPrev = pPrev;
        pNode->pNext = pNext;
        (pPrev != nullptr ? pPrev->pNext : m_pNodeHead) = pNode;
        (pNext != nullptr ? pNext->pPrev : m_pNodeTail) = pNode;
        ++m_nCount;
        return ToPosition(pNode);
    }
    // Closes the gap before the node is deleted; at an end the head or tail pointer moves instead,
    // and removing the only element sets both to null.
    void Unlink(CNode* pNode)
    {
        (pNode->pPrev != nullptr ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
        (pNode->pNext != nullptr ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
        --m_nCount;
        delete pNode;
    }
    void Swap(CList& other) noexcept
    {
        std::swap(m_pNodeHead, other.m_pNodeHead);
        std::swap(m_pNodeTail, other.m_pNodeTail);
        std::swap(m_nCount, other.m_nCount);
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};

class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// The list does not own its objects: whoever does must delete them, and a copied list points to
// the same ones.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// A list of TYPE pointers kept in a CPtrList or CObList.
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS
{
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // The reference is to the stored pointer itself, so assigning to it changes the list.
    // reinterpret_cast adjusts no address, so over CObList the CObject part must lie at the start
    // of the pointed-to class.
    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    TYPE& GetNext(POSITION& rPosition)
    {
        return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition));
    }
    TYPE GetNext(POSITION& rPosition) const
    {
        return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition));
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition));
    }
    TYPE GetPrev(POSITION& rPosition) const
    {
        return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition));
    }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    // Taking only a list of the same type keeps pointers of other types out.
    void AddHead(const CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(const CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    POSITION InsertBefore(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertBefore(position, newElement);
    }
    POSITION InsertAfter(POSITION position, TYPE newElement)
    {
        return BASE_CLASS::InsertAfter(position, newElement);
    }
};
