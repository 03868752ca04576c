/*
 * Holds one IDataObject and reads formats and global memory blocks from it. Attach and
 * AttachClipboard drop the previous object before taking the new one, and m_bAutoRelease decides
 * whether Release gives the reference back. The format enumerator belongs to the attached object,
 * so Detach drops it too, and BeginEnumFormats must come before GetNextFormat.
 */
#include "framework/ole/DataObject.h"

#include <cstring>

// No AddRef happens here: with bAutoRelease TRUE the caller's reference passes to this object,
// with FALSE the caller keeps it and must keep the data object alive.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// The reference goes back to the caller whatever m_bAutoRelease says.
LPDATAOBJECT COleDataObject::Detach()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = nullptr;
    return lpDataObject;
}

void COleDataObject::Release()
{
    // Detach clears the member first, so a repeated Release, such as the destructor's, finds
    // nothing to do.
    LPDATAOBJECT lpDataObject = Detach();
    if (lpDataObject != nullptr && m_bAutoRelease)
        lpDataObject->Release();
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lpDataObject = nullptr;
    if (FAILED(::OleGetClipboard(&lpDataObject)) || lpDataObject == nullptr)
        return FALSE;
    // OleGetClipboard hands out a reference that the caller must release, hence TRUE.
    Attach(lpDataObject, TRUE);
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC format{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Compared with S_OK because S_FALSE would also pass a SUCCEEDED test.
    return m_lpDataObject->QueryGetData(&format) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const
{
    if (m_lpDataObject == nullptr)
        return nullptr;
    FORMATETC format{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(m_lpDataObject->GetData(&format, &medium)))
        return nullptr;
    // The medium has arrived even when it is of the wrong kind, so it must be released before
    // giving up.
    if (medium.tymed != TYMED_HGLOBAL || medium.hGlobal == nullptr) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A medium with a releasing object is not ours to keep: take a copy.
    if (medium.pUnkForRelease == nullptr)
        return medium.hGlobal;
    // GlobalSize gives the allocated size, which can be larger than the size the provider asked
    // for.
    const SIZE_T size = ::GlobalSize(medium.hGlobal);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    const void* pSource = ::GlobalLock(medium.hGlobal);
    void* pCopy = hCopy != nullptr ? ::GlobalLock(hCopy) : nullptr;
    if (pSource != nullptr && pCopy != nullptr)
        std::memcpy(pCopy, pSource, size);
    if (pCopy != nullptr)
        ::GlobalUnlock(hCopy);
    if (pSource != nullptr)
        ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    // Tested only after both blocks are unlocked and the medium is released, so a failure has just
    // the copy left to free.
    if (pSource == nullptr || pCopy == nullptr) {
        if (hCopy != nullptr)
            ::GlobalFree(hCopy);
        return nullptr;
    }
    return hCopy;
}

BOOL COleDataObject::GetGlobalDataBytes(CLIPFORMAT cfFormat, std::vector<BYTE>& bytes,
                                        SIZE_T nMaxBytes) const
{
    bytes.clear();
    HGLOBAL hGlobal = GetGlobalData(cfFormat);
    if (hGlobal == nullptr)
        return FALSE;
    const SIZE_T size = ::GlobalSize(hGlobal);
    // A block over the limit is neither locked nor copied. With the default of 67,108,864 bytes,
    // one byte more gives FALSE and an empty vector.
    const void* pData = size <= nMaxBytes ? ::GlobalLock(hGlobal) : nullptr;
    // An empty block may yield no pointer and still succeeds, with an empty vector.
    const BOOL bOk = pData != nullptr || size == 0;
    if (pData != nullptr) {
        bytes.assign(static_cast<const BYTE*>(pData), static_cast<const BYTE*>(pData) + size);
        ::GlobalUnlock(hGlobal);
    }
    ::GlobalFree(hGlobal);
    return bOk && size <= nMaxBytes;
}

void COleDataObject::BeginEnumFormats()
{
    if (m_lpEnumerator != nullptr) {
        m_lpEnumerator->Release();
        m_lpEnumerator = nullptr;
    }
    // Each call starts again at the first format. With no object attached the enumerator stays
    // null and GetNextFormat returns FALSE at once.
    if (m_lpDataObject != nullptr)
        m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator);
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == nullptr)
        return FALSE;
    ULONG fetched = 0;
    if (m_lpEnumerator->Next(1, lpFormatEtc, &fetched) != S_OK || fetched != 1)
        return FALSE;
    // The enumerator allocates the target device with the COM allocator and leaves freeing it to
    // the receiver. Doing so here means the caller has nothing to free.
    if (lpFormatEtc->ptd != nullptr) {
        ::CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = nullptr;
    }
    return TRUE;
}
