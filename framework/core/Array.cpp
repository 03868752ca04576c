/*
 * Gives the serialisable named arrays one shared format, a count followed by the elements, and
 * registers the run-time classes.
 */
#include "framework/core/Array.h"

#include "framework/core/Archive.h"

namespace {

// Every named array stores its count, then its elements in order.
template <class ARRAY> void SerializeElements(CArchive& ar, ARRAY& array)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(array.GetSize()));
        for (const auto& element : array)
            ar << element;
        return;
    }
    array.RemoveAll();
    const DWORD_PTR count = ar.ReadCount();
    // The count is not used to reserve memory, so a damaged one ends in endOfFile once the data
    // runs out.
    for (DWORD_PTR i = 0; i < count; ++i) {
        typename std::remove_cvref_t<decltype(array.GetAt(0))> element{};
        ar >> element;
        array.Add(element);
    }
}

} // namespace

IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CStringArray::Serialize(CArchive& ar)
{
    SerializeElements(ar, *this);
}

void CByteArray::Serialize(CArchive& ar)
{
    SerializeElements(ar, *this);
}

void CWordArray::Serialize(CArchive& ar)
{
    SerializeElements(ar, *this);
}

void CDWordArray::Serialize(CArchive& ar)
{
    SerializeElements(ar, *this);
}

void CObArray::Serialize(CArchive& ar)
{
    // Elements pass through the archive's object tags, so a pointer held twice loads as one shared
    // object. Any serialisable class is accepted.
    SerializeElements(ar, *this);
}
