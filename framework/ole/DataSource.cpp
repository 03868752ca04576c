/*
 * Keeps pairs of format and medium inside a reference-counted IDataObject and offers them to the
 * clipboard or a drag. COleDataSource holds one reference while OLE and the receivers add their
 * own, so the list can outlive the source. CacheData fills the list, FindEntry picks an entry for
 * GetData and QueryGetData, and GetData hands out a copy. Since the same object is shared, later
 * calls to CacheData or Empty also change what its holders can fetch.
 */
#include "framework/ole/DataSource.h"

#include "framework/ole/DropSource.h"

#include <shlobj.h>

namespace {

// A given FORMATETC supplies the aspect, index and medium bits, but cfFormat overrides its format.
// The device pointer is dropped so that the entry keeps no pointer into the caller's memory.
FORMATETC MakeFormat(CLIPFORMAT cfFormat, DWORD tymed, LPFORMATETC lpFormatEtc)
{
    if (lpFormatEtc != nullptr) {
        FORMATETC format = *lpFormatEtc;
        format.cfFormat = cfFormat;
        format.ptd = nullptr;
        return format;
    }
    return FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
}

// The receiver frees what GetData gives: every call hands out its own copy.
HGLOBAL CopyGlobal(HGLOBAL hSource)
{
    const SIZE_T size = ::GlobalSize(hSource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (hCopy == nullptr)
        return nullptr;
    const void* pSource = ::GlobalLock(hSource);
    void* pCopy = ::GlobalLock(hCopy);
    if (pSource != nullptr && pCopy != nullptr)
        ::CopyMemory(pCopy, pSource, size);
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(hSource);
    // The copy is only handed out when both locks gave a pointer; otherwise its contents were
    // never filled in.
    if (pSource == nullptr || pCopy == nullptr) {
        ::GlobalFree(hCopy);
        return nullptr;
    }
    return hCopy;
}

} // namespace

// The new object's count starts at 1, which is the source's own reference, so no AddRef follows.
COleDataSource::COleDataSource() : m_pDataObject(new XDataObject) {}

COleDataSource::~COleDataSource()
{
    // The flush must come before the Release, because it fetches the data through this object.
    if (::OleIsCurrentClipboard(m_pDataObject) == S_OK)
        ::OleFlushClipboard();
    m_pDataObject->Release();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    // Zeroing leaves pUnkForRelease null, so ReleaseStgMedium will free the block itself.
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = hGlobal;
    CacheData(cfFormat, &medium, lpFormatEtc);
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium,
                               LPFORMATETC lpFormatEtc)
{
    const FORMATETC format = MakeFormat(cfFormat, lpStgMedium->tymed, lpFormatEtc);
    std::vector<Entry>& entries = m_pDataObject->m_entries;
    // Keeps at most one entry per cfFormat, whatever the aspect or medium. The old medium is
    // released by hand because Entry has no destructor to do it, and the loop must stop after
    // erase, which invalidates the iterator.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->format.cfFormat == cfFormat) {
            ::ReleaseStgMedium(&it->medium);
            entries.erase(it);
            break;
        }
    }
    // The medium is copied as a plain struct, handle included, so the caller must not release its
    // own copy afterwards.
    entries.push_back(Entry{format, *lpStgMedium});
}

void COleDataSource::Empty()
{
    m_pDataObject->Empty();
}

void COleDataSource::XDataObject::Empty()
{
    for (Entry& entry : m_entries)
        ::ReleaseStgMedium(&entry.medium);
    m_entries.clear();
}

BOOL COleDataSource::SetClipboard()
{
    return SUCCEEDED(::OleSetClipboard(m_pDataObject));
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, COleDropSource* pDropSource)
{
    // May live on the stack because the system's DoDragDrop returns only when the drag has ended.
    COleDropSource defaultSource;
    COleDropSource* pSource = pDropSource != nullptr ? pDropSource : &defaultSource;
    DWORD dwResult = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(m_pDataObject, pSource->GetInterface(), dwEffects, &dwResult);
    // dwResult counts only after a real drop; a cancelled or failed drag gives DROPEFFECT_NONE
    // whatever it holds.
    return hr == DRAGDROP_S_DROP ? dwResult : DROPEFFECT_NONE;
}

// tymed is a set of bits, so one shared medium is enough: a request for TYMED_HGLOBAL |
// TYMED_ISTREAM (1 | 4 = 5) matches a global memory entry, as 5 & 1 = 1. The index and the target
// device are not compared.
const COleDataSource::Entry* COleDataSource::XDataObject::FindEntry(const FORMATETC& format) const
{
    for (const Entry& entry : m_entries) {
        if (entry.format.cfFormat == format.cfFormat && (entry.format.tymed & format.tymed) != 0 &&
            entry.format.dwAspect == format.dwAspect)
            return &entry;
    }
    return nullptr;
}

HRESULT COleDataSource::XDataObject::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *ppv = static_cast<IDataObject*>(this);
        // COM requires that a returned interface pointer carries its own reference.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG COleDataSource::XDataObject::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG COleDataSource::XDataObject::Release()
{
    const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
    if (nRefs == 0)
        delete this;
    // Uses the local count, because m_nRefs no longer exists after the delete.
    return static_cast<ULONG>(nRefs);
}

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* pFormat, STGMEDIUM* pMedium)
{
    if (pFormat == nullptr || pMedium == nullptr)
        return E_INVALIDARG;
    const Entry* pEntry = FindEntry(*pFormat);
    if (pEntry == nullptr)
        return DV_E_FORMATETC;
    // CopyGlobal can duplicate global memory only, so an entry on another medium is refused.
    if (pEntry->medium.tymed != TYMED_HGLOBAL)
        return DV_E_TYMED;
    HGLOBAL hCopy = CopyGlobal(pEntry->medium.hGlobal);
    if (hCopy == nullptr)
        return E_OUTOFMEMORY;
    *pMedium = STGMEDIUM{};
    // pUnkForRelease stays null from the reset, which tells the receiver to free the copy itself.
    pMedium->tymed = TYMED_HGLOBAL;
    pMedium->hGlobal = hCopy;
    return S_OK;
}

HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* pFormat)
{
    if (pFormat == nullptr)
        return E_INVALIDARG;
    return FindEntry(*pFormat) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut)
{
    if (pOut != nullptr)
        pOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& entry : m_entries)
        formats.push_back(entry.format);
    // The enumerator copies the array, so the local vector may go, and formats cached later do not
    // appear in it.
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), ppEnum);
}
