// COleDataObject: the receiving side of the clipboard or of a drop: asks an
// IDataObject for its formats and copies their bytes. GetGlobalDataBytes
// gives exactly the bytes the block holds, so a reader never runs past it.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <vector>

class COleDataObject
{
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // The clipboard's current data (OleGetClipboard).
    BOOL AttachClipboard();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // A copy of the format's global block, which the caller frees; NULL when
    // the data does not offer the format in global memory.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;
    // The format's bytes, at most nMaxBytes of them; FALSE when the format is
    // missing, not in global memory or larger than nMaxBytes.
    BOOL GetGlobalDataBytes(CLIPFORMAT cfFormat, std::vector<BYTE>& bytes,
                            SIZE_T nMaxBytes = kMaxDataBytes) const;

    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    // The largest block read by default: far above any of our formats, and
    // small enough that a hostile size never exhausts memory.
    static constexpr SIZE_T kMaxDataBytes = 64 * 1024 * 1024;

private:
    LPDATAOBJECT m_lpDataObject = nullptr;
    LPENUMFORMATETC m_lpEnumerator = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
