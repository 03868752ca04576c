// COleDropTarget: makes a window a drop target. The virtual handlers get the
// window, the dragged data and the point in the window's client coordinates;
// their results are limited to the effects the source allows.
#pragma once

#include "framework/gdi/Point.h"
#include "framework/ole/DataObject.h"

#include <windows.h>

#include <ole2.h>

#include "framework/ole/DropEffect.h"

class CWnd;

class COleDropTarget
{
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Needs OLE on the thread (AfxOleInit).
    BOOL Register(CWnd* pWnd);
    void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                   CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                        CPoint point);
    // (DROPEFFECT)-1 lets OnDrop handle the drop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    IDropTarget* GetInterface() { return &m_xDropTarget; }

protected:
    HWND m_hWnd = nullptr;

private:
    class XDropTarget : public IDropTarget
    {
    public:
        explicit XDropTarget(COleDropTarget* pOwner) : m_pOwner(pOwner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pData, DWORD dwKeyState, POINTL pt,
                                            DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD dwKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt,
                                       DWORD* pdwEffect) override;

    private:
        COleDropTarget* m_pOwner;
    };

    CWnd* TargetWindow() const;
    CPoint ClientPoint(POINTL pt) const;
    DROPEFFECT Over(DWORD dwKeyState, POINTL pt, DWORD dwAllowed, BOOL bEnter);
    DROPEFFECT Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt, DWORD dwAllowed);

    XDropTarget m_xDropTarget;
    COleDataObject m_dataObject;
};
