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
    // Asked before enter and over; an answer with DROPEFFECT_SCROLL is taken
    // instead of theirs. A view decides through CView::OnDragScroll; when it
    // answers DROPEFFECT_SCROLL it is scrolled through CView::OnScroll while
    // the point lies in the scroll inset. Other windows do not scroll.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    IDropTarget* GetInterface() { return &m_xDropTarget; }

    // Drag scrolling: the band inside the client edges where a drag scrolls
    // (pixels), the wait before the first step and between steps (ms). A
    // value still unread at a drag scroll is read then from the "windows"
    // profile section (DragScrollInset, DragScrollDelay, DragScrollInterval),
    // else it takes the system's default; a value set before is kept. So a
    // program that never drags reads nothing, and nothing before main.
    static constexpr int kScrollInsetUnread = -1;
    static constexpr UINT kScrollTimeUnread = 0xFFFFFFFF;
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;
    // Reads the values still unread. Drags reach a target on the thread that
    // registered it, the UI thread, so the values need no lock.
    static void LoadScrollSettings();

protected:
    // One scroll step of a window: nScrollCode holds the horizontal SB_ code
    // in its low byte and the vertical one in its high byte (0xFF for none);
    // with bDoScroll FALSE it only tells whether the window can go that way.
    using ScrollStep = BOOL (*)(CWnd* pWnd, UINT nScrollCode, BOOL bDoScroll);

    // The default auto-scroll: while the point rests in the scroll inset of a
    // window that can scroll towards that edge, the window takes a step after
    // nScrollDelay and then one every nScrollInterval; the window is told the
    // drag left when scrolling starts and entered again when it stops, so it
    // drops and redraws its feedback. The scroll effect for the key state, or
    // DROPEFFECT_NONE when the point does not scroll the window.
    DROPEFFECT AutoScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point, ScrollStep pfnScroll);
    // Ends a scrolling phase (the fake enter); nothing when none runs.
    void StopAutoScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);
    // Ctrl and Shift link, Ctrl copies, otherwise the drag moves.
    static DROPEFFECT ScrollEffect(DWORD dwKeyState);

    static constexpr UINT kNoScroll = 0xFFFF;

    HWND m_hWnd = nullptr;
    UINT m_nScrollCode = kNoScroll; // the direction being scrolled
    DWORD m_dwScrollTick = 0;       // when the direction began or last stepped
    UINT m_nScrollWait = 0;         // the wait before the next step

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
