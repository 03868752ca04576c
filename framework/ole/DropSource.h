// COleDropSource: the source side of a drag: decides when the drag ends and
// which cursor shows the effect. Override QueryContinueDrag or GiveFeedback
// to change either.
#pragma once

#include <windows.h>

#include <ole2.h>

#include "framework/ole/DropEffect.h"

class CWnd;

class COleDropSource
{
public:
    COleDropSource();
    virtual ~COleDropSource() = default;
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    // Escape cancels; releasing the mouse button that started the drag drops.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // The system's own cursors.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Called before a drag that waits for the mouse to move; TRUE starts it.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    IDropSource* GetInterface() { return &m_xDropSource; }

protected:
    // The button that started the drag (MK_LBUTTON or MK_RBUTTON).
    DWORD m_dwButtonDrop;

private:
    class XDropSource : public IDropSource
    {
    public:
        explicit XDropSource(COleDropSource* pOwner) : m_pOwner(pOwner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
        HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override;

    private:
        COleDropSource* m_pOwner;
    };

    XDropSource m_xDropSource;
};
