// COleDataSource: data offered to the clipboard or to a drag: global memory
// blocks cached per clipboard format, served through IDataObject. The object
// belongs to its creator; while it is the clipboard's current data its
// destructor renders the data into the clipboard first, so deleting it never
// leaves the clipboard pointing at freed memory. The IDataObject and the
// blocks live on their own as long as anyone holds a reference: a drop target
// may keep the data object after the drop, when its source is long gone.
#pragma once

#include <windows.h>

#include <ole2.h>

#include "framework/ole/DropEffect.h"

#include <vector>

class COleDropSource;

class COleDataSource
{
public:
    COleDataSource();
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Takes ownership of hGlobal, which replaces any block cached for the format.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // Takes ownership of the medium's contents.
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // Frees every cached block.
    void Empty();

    // Puts the data on the clipboard (OleSetClipboard).
    BOOL SetClipboard();
    // Runs the system's drag loop with this data; the result is the effect the
    // target chose, DROPEFFECT_NONE when the drag was cancelled. lpRectStartDrag
    // is accepted for callers that pass one; the drag starts at once.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    IDataObject* GetInterface() { return m_pDataObject; }

private:
    struct Entry
    {
        FORMATETC format;
        STGMEDIUM medium;
    };

    // Counted by its references, the source's own among them: the last
    // Release frees the blocks and the object.
    class XDataObject final : public IDataObject
    {
    public:
        XDataObject() = default;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
        HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pFormat) override;
        HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override;
        HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection,
                                                IEnumFORMATETC** ppEnum) override;
        HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
        {
            return OLE_E_ADVISENOTSUPPORTED;
        }
        HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
        HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override
        {
            return OLE_E_ADVISENOTSUPPORTED;
        }

        const Entry* FindEntry(const FORMATETC& format) const;
        void Empty();

        std::vector<Entry> m_entries;

    private:
        ~XDataObject() { Empty(); }
        LONG m_nRefs = 1;
    };

    XDataObject* m_pDataObject;
};
