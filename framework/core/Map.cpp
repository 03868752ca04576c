#include "framework/core/Map.h"

#include "framework/core/Archive.h"

namespace {

// Every named map stores its count, then key and value of each entry in
// iteration order.
template <class MAP> void SerializeEntries(CArchive& ar, MAP& map)
{
    using Key = std::remove_cvref_t<decltype(MAP::CAssoc::key)>;
    using Value = std::remove_cvref_t<decltype(MAP::CAssoc::value)>;
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(map.GetCount()));
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            Key key{};
            Value value{};
            map.GetNextAssoc(pos, key, value);
            ar << key << value;
        }
        return;
    }
    map.RemoveAll();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        Key key{};
        Value value{};
        ar >> key;
        // A stored map never holds a key twice; a second value would replace
        // the first, and an object replaced so could never be deleted.
        if (map.PLookup(key) != nullptr)
            AfxThrowArchiveException(CArchiveException::genericException);
        ar >> value;
        map[key] = value;
    }
}

} // namespace

UINT HashText(LPCTSTR key)
{
    UINT nHash = 0;
    for (; key != nullptr && *key != '\0'; ++key)
        nHash = nHash * 33 + static_cast<UINT>(static_cast<signed char>(*key));
    return nHash;
}

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

void CMapStringToString::Serialize(CArchive& ar)
{
    SerializeEntries(ar, *this);
}

void CMapStringToOb::Serialize(CArchive& ar)
{
    SerializeEntries(ar, *this);
}

void CMapWordToOb::Serialize(CArchive& ar)
{
    SerializeEntries(ar, *this);
}
