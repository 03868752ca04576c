// COXScrollPageContainer: the container side of the tab view page's
// scroll-bar protocol. A container of this kind marks its window (window
// user data) so that its pages find it; it keeps one record per page and
// shows its own scroll-bar controls in place of the active page's bars.
// No container of the toolkit marks itself, so pages keep their own bars.
#pragma once

#include "framework/Framework.h"

#include <vector>

// The window user data that marks a scroll-page container.
constexpr LONG_PTR kScrollPageContainerMarker = 0x3A7B4567;

struct COXScrollPageRecord
{
    CWnd* pPage = nullptr;
    BOOL bHorzWanted = FALSE;
    BOOL bVertWanted = FALSE;
    SCROLLINFO infoHorz = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    SCROLLINFO infoVert = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
};

class COXScrollPageContainer : public CWnd
{
public:
    // The page's parent when it is a marked container (and, with
    // bOnlyIfActive, the page is its active page), else NULL.
    static COXScrollPageContainer* FromPage(CWnd* pPage, BOOL bOnlyIfActive);

    BOOL FindPage(HWND hWndPage, int* pnIndex) const;
    BOOL IsActivePage(CWnd* pPage) const;
    void UpdatePageScrollInfo(COXScrollPageRecord& record, CWnd* pPage, BOOL bHorz);
    // Copies the active page's scroll state of one bar into the container's
    // scroll-bar control.
    void SyncScrollBars(BOOL bHorz);
    // Decides from the active page's scroll ranges which bars it needs.
    void UpdateScrollBarStates();
    // Shows the container's bars named by WS_HSCROLL and WS_VSCROLL.
    virtual void ShowScrollBars(DWORD dwBars);

    CScrollBar* GetHorzScrollBar() { return &m_scrollHorz; }
    CScrollBar* GetVertScrollBar() { return &m_scrollVert; }

protected:
    void MarkAsScrollPageContainer();
    COXScrollPageRecord* GetActiveRecord();

    std::vector<COXScrollPageRecord> m_pages;
    int m_nActivePage = -1;
    CScrollBar m_scrollHorz;
    CScrollBar m_scrollVert;
};
