/*
 * Stores and loads CStringList and CObList through one shared template that both Serialize
 * overrides call, so the two formats differ only in how the archive handles an element.
 */
#include "framework/core/List.h"

#include "framework/core/Archive.h"

namespace {

// Every named list stores its count, then its elements from the head.
template <class LIST> void SerializeElements(CArchive& ar, LIST& list)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(list.GetCount()));
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            ar << list.GetNext(pos);
        return;
    }
    // Loading replaces the old contents. For a CObList this frees the nodes but not the objects
    // they point to.
    list.RemoveAll();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        typename std::remove_cvref_t<decltype(list.GetHead())> element{};
        ar >> element;
        list.AddTail(element);
    }
}

} // namespace

IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)

void CStringList::Serialize(CArchive& ar)
{
    SerializeElements(ar, *this);
}

void CObList::Serialize(CArchive& ar)
{
    SerializeElements(ar, *this);
}
