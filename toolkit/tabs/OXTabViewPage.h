// COXTabViewPage: sits between a view or control class and a page of a
// tabbed container. A page without scroll bars of its own then uses those
// of a scroll-page container: it hands out the container's bars, keeps them
// in step on sizing, scrolling and a once-a-second timer, and forwards thumb
// tracking to list controls. Without such a container (the toolkit has
// none that marks itself) every message takes the base class's way.
#pragma once

#include "framework/Framework.h"
#include "toolkit/tabs/OXScrollPageContainer.h"

// What kind of window a page is, by the run-time class it reports while
// the page template is constructed.
struct COXTabViewPageKind
{
    BOOL bControlPage = FALSE; // edit, list box, tree, list or rich edit (control or view)
    BOOL bEditPage = FALSE;    // edit control, edit view or list box
    BOOL bRichEdit = FALSE;
    BOOL bTree = FALSE;
    BOOL bList = FALSE;
};

COXTabViewPageKind OXClassifyTabViewPage(const CRuntimeClass* pClass);
// Set while a page makes its container copy scroll states.
BOOL OXIsTabViewPageSyncing();
// The container's vertical then horizontal synchronisation; the syncing
// flag is held around it unless the page is an edit page.
void OXSyncPageContainer(COXScrollPageContainer* pContainer, BOOL bEditPage);
// The messages after which a control page's bars soon follow the page.
BOOL OXIsPageSyncTrigger(UINT message);
// The position of a scroll-bar control, 0 when it has no window.
int OXGetScrollBarPos(CScrollBar* pBar);

// The id and period of the synchronisation timer of control pages.
constexpr UINT kTabViewPageTimerId = 123;
constexpr UINT kTabViewPageTimerPeriod = 1000;
constexpr UINT kNoTabViewPageTimer = 0xFFFFFFFF;
// The byte of a scroll view's scroll code that leaves that bar alone.
constexpr UINT kNoScrollViewCode = 0xFF;

template <class TBase> class COXTabViewPage : public TBase
{
public:
    COXTabViewPage() : m_kind(OXClassifyTabViewPage(this->GetRuntimeClass())) {}

    // The container's bar for a bar the page does not have itself.
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Asks for a synchronisation soon, through the page's timer message.
    virtual void PostSyncTimer() { this->PostMessage(WM_TIMER, m_nTimerID); }

    UINT GetSyncTimerId() const { return m_nTimerID; }
    BOOL IsControlPage() const { return m_kind.bControlPage; }
    BOOL IsEditPage() const { return m_kind.bEditPage; }
    BOOL IsScrolling() const { return m_bScrolling; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COXScrollPageContainer* GetContainer() const
    {
        return COXScrollPageContainer::FromPage(const_cast<COXTabViewPage*>(this), TRUE);
    }
    LRESULT OnCreatePage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnScrollPage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnSizePage(WPARAM wParam, LPARAM lParam);
    LRESULT ScrollListTo(BOOL bHorz, int nTrackPos);
    // WM_SIZE with the page's own bars hidden around the base handling.
    LRESULT SizeHidden(WPARAM wParam, LPARAM lParam);
    LRESULT SizeRichEdit(COXScrollPageContainer* pContainer, WPARAM wParam, LPARAM lParam);
    LRESULT SizeEditPage(COXScrollPageContainer* pContainer, WPARAM wParam, LPARAM lParam);
    LRESULT SizeControlPage(COXScrollPageContainer* pContainer, WPARAM wParam, LPARAM lParam);

    UINT m_nTimerID = kNoTabViewPageTimer;
    BOOL m_bScrolling = FALSE;
    COXTabViewPageKind m_kind;
    int m_nHorzPos = 0;
    int m_nVertPos = 0;
};

template <class TBase> CScrollBar* COXTabViewPage<TBase>::GetScrollBarCtrl(int nBar) const
{
    COXScrollPageContainer* pContainer = GetContainer();
    if (pContainer == nullptr)
        return nullptr;
    const DWORD dwStyle = this->GetStyle();
    CScrollBar* pBar = nullptr;
    if (nBar == SB_HORZ && (dwStyle & WS_HSCROLL) == 0)
        pBar = pContainer->GetHorzScrollBar();
    else if (nBar == SB_VERT && (dwStyle & WS_VSCROLL) == 0)
        pBar = pContainer->GetVertScrollBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar : nullptr;
}

template <class TBase> BOOL COXTabViewPage<TBase>::PreTranslateMessage(MSG* pMsg)
{
    if (m_kind.bControlPage && m_nTimerID != kNoTabViewPageTimer && pMsg->hwnd != this->m_hWnd &&
        ::IsChild(this->m_hWnd, pMsg->hwnd) && OXIsPageSyncTrigger(pMsg->message))
        PostSyncTimer();
    return TBase::PreTranslateMessage(pMsg);
}

template <class TBase>
LRESULT COXTabViewPage<TBase>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreatePage(wParam, lParam);
    case WM_DESTROY:
        if (m_nTimerID != kNoTabViewPageTimer)
            this->KillTimer(m_nTimerID);
        m_nTimerID = kNoTabViewPageTimer;
        break;
    case WM_TIMER:
        if (m_nTimerID != kNoTabViewPageTimer && wParam == m_nTimerID)
            return OnTimerPage(wParam, lParam);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        return OnScrollPage(message, wParam, lParam);
    case WM_SIZE:
        return OnSizePage(wParam, lParam);
    default:
        if (m_kind.bControlPage && m_nTimerID != kNoTabViewPageTimer &&
            OXIsPageSyncTrigger(message))
            PostSyncTimer();
        break;
    }
    return TBase::WindowProc(message, wParam, lParam);
}

template <class TBase> LRESULT COXTabViewPage<TBase>::OnCreatePage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT nResult = TBase::WindowProc(WM_CREATE, wParam, lParam);
    if (nResult == -1)
        return -1;
    if (m_kind.bControlPage &&
        this->SetTimer(kTabViewPageTimerId, kTabViewPageTimerPeriod) == kTabViewPageTimerId)
        m_nTimerID = kTabViewPageTimerId;
    return nResult;
}

template <class TBase> LRESULT COXTabViewPage<TBase>::OnTimerPage(WPARAM, LPARAM)
{
    COXScrollPageContainer* pContainer = GetContainer();
    if (!m_bScrolling && ::GetCapture() != this->m_hWnd && pContainer != nullptr)
        OXSyncPageContainer(pContainer, m_kind.bEditPage);
    return 0;
}

template <class TBase>
LRESULT COXTabViewPage<TBase>::OnScrollPage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT nCode = LOWORD(wParam);
    const BOOL bHorz = message == WM_HSCROLL;
    if (nCode == SB_ENDSCROLL) {
        m_bScrolling = FALSE;
        m_nHorzPos = this->GetScrollPos(SB_HORZ);
        m_nVertPos = this->GetScrollPos(SB_VERT);
    } else {
        m_bScrolling = TRUE;
    }
    COXScrollPageContainer* pContainer = GetContainer();
    if (pContainer == nullptr)
        return TBase::WindowProc(message, wParam, lParam);
    if (!m_kind.bControlPage) {
        // A scroll view scrolls by the code of the bar whichever control sent
        // it: the container's bars stand in for its own.
        auto* pScrollView = dynamic_cast<CScrollView*>(this);
        if (pScrollView == nullptr)
            return TBase::WindowProc(message, wParam, lParam);
        const UINT nScrollCode =
            bHorz ? MAKEWORD(nCode, kNoScrollViewCode) : MAKEWORD(kNoScrollViewCode, nCode);
        pScrollView->OnScroll(nScrollCode, HIWORD(wParam), TRUE);
        return 0;
    }
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    this->GetScrollInfo(bHorz ? SB_HORZ : SB_VERT, &info, SIF_ALL);
    if (m_kind.bList && nCode == SB_THUMBTRACK)
        return ScrollListTo(bHorz, info.nTrackPos);
    const LRESULT nResult = TBase::WindowProc(message, wParam, lParam);
    pContainer->SyncScrollBars(TRUE);
    return nResult;
}

template <class TBase> LRESULT COXTabViewPage<TBase>::ScrollListTo(BOOL bHorz, int nTrackPos)
{
    int& nStored = bHorz ? m_nHorzPos : m_nVertPos;
    const int nDelta = nTrackPos - nStored;
    if (bHorz) {
        this->SendMessage(LVM_SCROLL, static_cast<WPARAM>(nDelta), 0);
    } else {
        RECT rectItem = {LVIR_BOUNDS, 0, 0, 0};
        this->SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rectItem));
        this->SendMessage(LVM_SCROLL, 0, nDelta * (rectItem.bottom - rectItem.top));
    }
    nStored = nTrackPos;
    return 0;
}

template <class TBase> LRESULT COXTabViewPage<TBase>::SizeHidden(WPARAM wParam, LPARAM lParam)
{
    this->ModifyStyle(WS_VISIBLE, 0);
    const LRESULT nResult = TBase::WindowProc(WM_SIZE, wParam, lParam);
    this->ShowScrollBar(SB_HORZ, FALSE);
    this->ShowScrollBar(SB_VERT, FALSE);
    this->ModifyStyle(0, WS_VISIBLE);
    return nResult;
}

template <class TBase> LRESULT COXTabViewPage<TBase>::OnSizePage(WPARAM wParam, LPARAM lParam)
{
    COXScrollPageContainer* pContainer = GetContainer();
    if (pContainer == nullptr)
        return TBase::WindowProc(WM_SIZE, wParam, lParam);
    if (OXIsTabViewPageSyncing())
        return 0;
    if (!this->IsWindowVisible())
        return TBase::WindowProc(WM_SIZE, wParam, lParam);
    if (m_kind.bRichEdit)
        return SizeRichEdit(pContainer, wParam, lParam);
    if (m_kind.bEditPage)
        return SizeEditPage(pContainer, wParam, lParam);
    if (m_kind.bControlPage)
        return SizeControlPage(pContainer, wParam, lParam);
    pContainer->ShowScrollBars(0);
    const LRESULT nResult = SizeHidden(wParam, lParam);
    pContainer->UpdateScrollBarStates();
    return nResult;
}

template <class TBase>
LRESULT COXTabViewPage<TBase>::SizeRichEdit(COXScrollPageContainer* pContainer, WPARAM wParam,
                                            LPARAM lParam)
{
    if (!m_bScrolling)
        OXSyncPageContainer(pContainer, m_kind.bEditPage);
    const LRESULT nResult = SizeHidden(wParam, lParam);
    this->Invalidate(TRUE);
    return nResult;
}

template <class TBase>
LRESULT COXTabViewPage<TBase>::SizeEditPage(COXScrollPageContainer* pContainer, WPARAM wParam,
                                            LPARAM lParam)
{
    const LRESULT nTopBefore = this->SendMessage(LB_GETTOPINDEX);
    OXSyncPageContainer(pContainer, m_kind.bEditPage);
    const LRESULT nResult = TBase::WindowProc(WM_SIZE, wParam, lParam);
    // A list box that scrolled while it sized shows its new rows at once.
    if (this->SendMessage(LB_GETTOPINDEX) != nTopBefore)
        this->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return nResult;
}

template <class TBase>
LRESULT COXTabViewPage<TBase>::SizeControlPage(COXScrollPageContainer* pContainer, WPARAM wParam,
                                               LPARAM lParam)
{
    const int nHorzBefore = OXGetScrollBarPos(pContainer->GetHorzScrollBar());
    const int nVertBefore = OXGetScrollBarPos(pContainer->GetVertScrollBar());
    OXSyncPageContainer(pContainer, m_kind.bEditPage);
    const LRESULT nResult = SizeHidden(wParam, lParam);
    // A tree scrolled by the size change repaints where the bars now say.
    if (m_kind.bTree && (OXGetScrollBarPos(pContainer->GetHorzScrollBar()) != nHorzBefore ||
                         OXGetScrollBarPos(pContainer->GetVertScrollBar()) != nVertBefore))
        this->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return nResult;
}
