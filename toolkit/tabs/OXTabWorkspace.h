// COXTabWorkspace: the strip of tabs over an MDI frame's client area, one
// tab per visible MDI child with the child's title and small icon. It keeps
// itself in step with the children by a refresh every 500 ms and by prompt
// refreshes that its host posts when children come, go or are activated.
#pragma once

#include "toolkit/tabs/OXSkinnedTabCtrl.h"
#include "toolkit/tabs/OXTabHoverDropTarget.h"

#include <vector>

class COXMDIClientTabHost;

// Asked of an MDI child for its tab text: the result is a text pointer, or
// 0 to take the window text.
constexpr UINT WM_OXGETTABTEXT = 0x80A0;
// The strip's control id, and its refresh timer.
constexpr UINT OX_TABWORKSPACE_ID = 1000;
constexpr UINT_PTR OX_TABWORKSPACE_TIMER = 333;
constexpr UINT OX_TABWORKSPACE_TIMER_MS = 500;

// One tab's record.
struct COXTabItem
{
    CString strTitle;     // as last read from the child, without '&' doubling
    CString strClassName; // the child's window class
    CWnd* pWnd = nullptr; // the child's permanent window object, if it has one
    HWND hWnd = nullptr;  // the child window itself
    int nValid = 1;
};

// Activates the child under a tab while data is dragged over the strip;
// nothing is ever dropped.
class COXTabWorkspaceDropTarget : public COXTabHoverDropTarget
{
protected:
    CTabCtrl* GetStrip(CWnd* pWnd) const override;
    BOOL ActivateTab(CTabCtrl* pStrip, int nTab) override;
};

class COXTabWorkspace : public COXSkinnedTabCtrl
{
    DECLARE_DYNAMIC(COXTabWorkspace)
public:
    COXTabWorkspace() = default;

    // The tab text of an MDI child: its WM_OXGETTABTEXT answer, else its
    // window text.
    virtual CString GetChildTitle(CWnd* pChild);

    // The tab of the child window, -1 when none (a window whose class changed
    // since its tab was made counts as another window).
    int FindTabByWindow(HWND hWnd) const;
    BOOL RemoveTab(CWnd* pChild, BOOL bRecalc = TRUE);
    // The image-list index of the icon, adding it on first use.
    int AddIcon(HICON hIcon);
    static HICON GetChildIcon(HWND hWnd);
    // Brings the tabs in step with the MDI children (see the class comment).
    void RefreshTabs(BOOL bAddNew = TRUE, BOOL bRefreshIcons = FALSE);

    int GetTabCount() const { return static_cast<int>(m_arrTab.size()); }
    const COXTabItem& GetTabItem(int nIndex) const { return m_arrTab[nIndex]; }
    CWnd* GetTabWindow(int nIndex) const;
    int GetBorder() const { return m_nBorder; }
    CImageList& GetImageList() { return m_imageList; }

    std::vector<COXTabItem> m_arrTab;
    std::vector<HICON> m_arrImage;
    CImageList m_imageList;
    COXTabWorkspaceDropTarget m_dropTarget;
    COXMDIClientTabHost* m_pTabClientWnd = nullptr;
    int m_nBorder = 1;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();

    // The MDI frame and its client while attached.
    CMDIFrameWnd* GetFrame() const;
    HWND GetMDIClient() const;
    void RecalcFrameLayout();
    // Sets a tab's text with every '&' doubled, so that it shows literally.
    void SetTabText(int nIndex, const CString& strTitle);
    void InsertTabFor(int nIndex, CWnd* pChild, const CString& strTitle);

    DECLARE_MESSAGE_MAP()
};
