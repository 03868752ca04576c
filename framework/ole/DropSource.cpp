/*
 * Steers the source side of a drag. The constructor notes which mouse button is down, OnBeginDrag
 * can wait for a real movement, and during the drag loop OLE calls the embedded XDropSource, which
 * forwards to the owner's virtual methods. That COM object is a plain member whose reference calls
 * count nothing, so the COleDropSource must outlive the drag.
 */
#include "framework/ole/DropSource.h"

#include "framework/app/PumpingWait.h"
#include "framework/windows/Wnd.h"

COleDropSource::COleDropSource() : m_dwButtonDrop(MK_LBUTTON), m_xDropSource(this)
{
    // A negative key state means the button is down. The right button is chosen only when the left
    // one is up, so construct the object while the button is still held.
    if (::GetKeyState(VK_RBUTTON) < 0 && ::GetKeyState(VK_LBUTTON) >= 0)
        m_dwButtonDrop = MK_RBUTTON;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Tested before the button, so Escape wins when both happen at once.
    if (bEscapePressed)
        return DRAGDROP_S_CANCEL;
    // With MK_RBUTTON (2) as the drag button, a state of 10 (right button and Ctrl) gives 10 & 2 =
    // 2 and goes on; once released, 8 & 2 = 0 drops.
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    // Waits until the mouse leaves the system's drag rectangle or the button is
    // released: only a real move starts a drag.
    if (pWnd == nullptr)
        return FALSE;
    POINT start{};
    ::GetCursorPos(&start);
    const int cx = ::GetSystemMetrics(SM_CXDRAG);
    const int cy = ::GetSystemMetrics(SM_CYDRAG);
    // PtInRect leaves out the right and bottom edges, hence the + 1. With start.x 100 and cx 4 the
    // rectangle runs from 96 to 105, so x from 96 to 104 is still inside.
    const RECT rectDrag{start.x - cx, start.y - cy, start.x + cx + 1, start.y + cy + 1};
    ::SetCapture(pWnd->m_hWnd);
    BOOL bStart = FALSE;
    MSG msg{};
    while (AfxGetTrackingMessage(pWnd->m_hWnd, &msg)) {
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP ||
            msg.message == WM_CANCELMODE || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message == WM_MOUSEMOVE) {
            POINT now{};
            ::GetCursorPos(&now);
            // The cursor is read in screen coordinates to match rectDrag; the message itself
            // carries client coordinates.
            if (!::PtInRect(&rectDrag, now)) {
                bStart = TRUE;
                break;
            }
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // Another window may have taken the capture meanwhile, and then it is left alone.
    if (::GetCapture() == pWnd->m_hWnd)
        ::ReleaseCapture();
    return bStart;
}

HRESULT COleDropSource::XDropSource::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
        *ppv = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropSource::XDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    return m_pOwner->QueryContinueDrag(bEscapePressed, dwKeyState);
}

HRESULT COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    return m_pOwner->GiveFeedback(dwEffect);
}
