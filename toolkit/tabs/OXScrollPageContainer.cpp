/*
 * Mirrors the scroll state of the active page into scroll-bar controls that the container owns.
 * UpdateScrollBarStates decides which bars the page needs and stores that in its record;
 * SyncScrollBars then relies on those flags when it copies range and position into the controls.
 * Both briefly show the page's own bars to read them and hide them again. Both work through
 * GetActiveRecord and do nothing while no visible page is active. Pages reach their container
 * through FromPage.
 */
#include "toolkit/tabs/OXScrollPageContainer.h"

namespace {

// Each synchronisation runs once at a time in the process: showing a bar
// on the page makes it resize, which would start another round.
BOOL g_bSyncingBars = FALSE;
BOOL g_bUpdatingStates = FALSE;

int BarOf(BOOL bHorz)
{
    return bHorz ? SB_HORZ : SB_VERT;
}

} // namespace

COXScrollPageContainer* COXScrollPageContainer::FromPage(CWnd* pPage, BOOL bOnlyIfActive)
{
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return nullptr;
    // Only the immediate parent is looked at; a page nested deeper finds no container.
    const HWND hParent = ::GetParent(pPage->m_hWnd);
    if (hParent == nullptr ||
        ::GetWindowLongPtrA(hParent, GWLP_USERDATA) != kScrollPageContainerMarker)
        return nullptr;
    // The marker alone is no proof of the kind: the object must be one.
    auto* pContainer = dynamic_cast<COXScrollPageContainer*>(CWnd::FromHandlePermanent(hParent));
    if (pContainer == nullptr || (bOnlyIfActive && !pContainer->IsActivePage(pPage)))
        return nullptr;
    return pContainer;
}

void COXScrollPageContainer::MarkAsScrollPageContainer()
{
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, kScrollPageContainerMarker);
}

// The index is written only when the page is found, and pnIndex may be null.
BOOL COXScrollPageContainer::FindPage(HWND hWndPage, int* pnIndex) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].pPage != nullptr && m_pages[i].pPage->m_hWnd == hWndPage) {
            if (pnIndex != nullptr)
                *pnIndex = static_cast<int>(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL COXScrollPageContainer::IsActivePage(CWnd* pPage) const
{
    int nIndex = -1;
    // FindPage has to succeed first; otherwise the initial -1 would match a container whose active
    // index is also -1.
    return pPage != nullptr && FindPage(pPage->m_hWnd, &nIndex) && nIndex == m_nActivePage;
}

// The result points into m_pages, so it must not be kept across a change to that vector. A hidden
// page counts as no active page.
COXScrollPageRecord* COXScrollPageContainer::GetActiveRecord()
{
    if (m_nActivePage < 0 || m_nActivePage >= static_cast<int>(m_pages.size()))
        return nullptr;
    COXScrollPageRecord& record = m_pages[static_cast<size_t>(m_nActivePage)];
    if (record.pPage == nullptr || !record.pPage->IsWindowVisible())
        return nullptr;
    return &record;
}

void COXScrollPageContainer::UpdatePageScrollInfo(COXScrollPageRecord& record, CWnd* pPage,
                                                  BOOL bHorz)
{
    SCROLLINFO& info = bHorz ? record.infoHorz : record.infoVert;
    BOOL& bWanted = bHorz ? record.bHorzWanted : record.bVertWanted;
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    pPage->GetScrollInfo(BarOf(bHorz), &info, SIF_ALL);
    // The other bar takes room from this one's range.
    if (bHorz ? record.bVertWanted : record.bHorzWanted)
        info.nMax -= bHorz ? ::GetSystemMetrics(SM_CXVSCROLL) : 1;
    // The last position that still fills the page: with a maximum of 99 and a page of 10 it is 90,
    // so a position of 95 is pulled back to 90. When everything fits, the minimum is used instead.
    const int nLastPos = info.nMax - static_cast<int>(info.nPage) + 1;
    if (info.nPos > nLastPos)
        info.nPos = nLastPos > info.nMin ? nLastPos : info.nMin;
    if (info.nTrackPos > nLastPos)
        info.nTrackPos = nLastPos > info.nMin ? nLastPos : info.nMin;
    // An empty range or page size withdraws the wish for the bar. This method never sets the wish;
    // UpdateScrollBarStates does.
    if (info.nMax <= info.nMin || info.nPage == 0)
        bWanted = FALSE;
}

void COXScrollPageContainer::SyncScrollBars(BOOL bHorz)
{
    COXScrollPageRecord* pRecord = GetActiveRecord();
    if (g_bSyncingBars || pRecord == nullptr)
        return;
    g_bSyncingBars = TRUE;
    CWnd* pPage = pRecord->pPage;
    // Read before UpdatePageScrollInfo, which may clear the flag in the record: the bar shown
    // below must be hidden again even then.
    const BOOL bWanted = bHorz ? pRecord->bHorzWanted : pRecord->bVertWanted;
    if (bWanted)
        pPage->ShowScrollBar(static_cast<UINT>(BarOf(bHorz)), TRUE);
    UpdatePageScrollInfo(*pRecord, pPage, bHorz);
    if (bWanted) {
        CScrollBar& bar = bHorz ? m_scrollHorz : m_scrollVert;
        if (bar.GetSafeHwnd() != nullptr)
            bar.SetScrollInfo(bHorz ? &pRecord->infoHorz : &pRecord->infoVert, TRUE);
        // The page's own bar was needed only for reading; the container's control stands in for
        // it.
        pPage->ShowScrollBar(static_cast<UINT>(BarOf(bHorz)), FALSE);
    }
    g_bSyncingBars = FALSE;
}

void COXScrollPageContainer::UpdateScrollBarStates()
{
    COXScrollPageRecord* pRecord = GetActiveRecord();
    if (g_bUpdatingStates || pRecord == nullptr)
        return;
    g_bUpdatingStates = TRUE;
    CWnd* pPage = pRecord->pPage;
    pPage->ShowScrollBar(SB_BOTH, TRUE);
    // A bar is wanted when the content exceeds the page. For a range of 0 to 99, a page of 100
    // gives 99 >= 100, so no bar; a page of 99 gives 99 >= 99, so a bar.
    for (const BOOL bHorz : {TRUE, FALSE}) {
        SCROLLINFO& info = bHorz ? pRecord->infoHorz : pRecord->infoVert;
        info.cbSize = sizeof(SCROLLINFO);
        pPage->GetScrollInfo(BarOf(bHorz), &info, SIF_ALL);
        // A bar whose page size was never set belongs to a page that does
        // not scroll that way, whatever range the shown bar reports.
        const int nRange = info.nMax - info.nMin;
        (bHorz ? pRecord->bHorzWanted : pRecord->bVertWanted) =
            info.nPage > 0 && nRange > 0 && nRange >= static_cast<int>(info.nPage);
    }
    pPage->ShowScrollBar(SB_BOTH, FALSE);
    // Shown only after the page's own bars are hidden, so both sets do not stand side by side.
    ShowScrollBars((pRecord->bHorzWanted ? WS_HSCROLL : 0) |
                   (pRecord->bVertWanted ? WS_VSCROLL : 0));
    g_bUpdatingStates = FALSE;
}

void COXScrollPageContainer::ShowScrollBars(DWORD dwBars)
{
    // A bar not named in dwBars is hidden, so 0 hides both. Controls that were never created are
    // skipped.
    if (m_scrollHorz.GetSafeHwnd() != nullptr)
        m_scrollHorz.ShowWindow((dwBars & WS_HSCROLL) != 0 ? SW_SHOW : SW_HIDE);
    if (m_scrollVert.GetSafeHwnd() != nullptr)
        m_scrollVert.ShowWindow((dwBars & WS_VSCROLL) != 0 ? SW_SHOW : SW_HIDE);
}
