// COX3DTabViewContainer: a skinned tab control that owns one child window
// per tab and shows only the page of the selected tab, sized to the
// control's display area. Pages are existing windows or views that the
// container creates from a run-time class.
#pragma once

#include "framework/Framework.h"
#include "toolkit/tabs/OXSkinnedTabCtrl.h"
#include "toolkit/tabs/OXTabHoverDropTarget.h"

#include <vector>

class COX3DTabViewContainer;

// Dragging data over a tab shows that tab's page; nothing is ever dropped.
class COX3DTabViewDropTarget : public COXTabHoverDropTarget
{
protected:
    CTabCtrl* GetStrip(CWnd* pWnd) const override;
    BOOL ActivateTab(CTabCtrl* pStrip, int nTab) override;
};

class COX3DTabViewContainer : public COXSkinnedTabCtrl
{
    DECLARE_DYNAMIC(COX3DTabViewContainer)
public:
    COX3DTabViewContainer() = default;
    ~COX3DTabViewContainer() override;

    virtual BOOL CreateContainer(CWnd* pParent, RECT rect, DWORD dwStyle, UINT nID);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    using COXSkinnedTabCtrl::Create;

    virtual BOOL InsertPage(int nIndex, CWnd* pPage, LPCTSTR pszTitle, int nImage = -1,
                            DWORD dwExStyle = 0, BOOL bActivate = TRUE);
    virtual BOOL AddViewPage(int nIndex, CRuntimeClass* pViewClass, CCreateContext* pContext,
                             LPCTSTR pszTitle, int nImage = -1, DWORD dwExStyle = 0,
                             BOOL bActivate = TRUE);
    BOOL AppendPage(CWnd* pPage, LPCTSTR pszTitle, int nImage = -1, DWORD dwExStyle = 0,
                    BOOL bActivate = TRUE)
    {
        return InsertPage(GetPageCount(), pPage, pszTitle, nImage, dwExStyle, bActivate);
    }
    BOOL AppendViewPage(CRuntimeClass* pViewClass, CCreateContext* pContext, LPCTSTR pszTitle,
                        int nImage = -1, DWORD dwExStyle = 0, BOOL bActivate = TRUE)
    {
        return AddViewPage(GetPageCount(), pViewClass, pContext, pszTitle, nImage, dwExStyle,
                           bActivate);
    }
    virtual BOOL DeletePage(int nIndex, BOOL bDestroy = TRUE);
    virtual BOOL DeletePage(CWnd* pPage, BOOL bDestroy = TRUE);
    virtual BOOL SetActivePage(int nIndex);
    virtual UINT GetNextPageId();
    virtual void RecalcPageRect();

    // The number of pages: the tabs without the empty filler tab.
    int GetPageCount() const;
    CWnd* GetPage(int nIndex) const;
    CWnd* GetActivePageWnd() const { return GetPage(m_nActivePage); }
    int GetActivePage() const { return m_nActivePage; }
    BOOL FindPage(HWND hWndPage, int* pnIndex) const;
    // Ctrl+PgDn shows the next page and Ctrl+PgUp the previous one, wrapping
    // round, as a tabbed window of the system does; TRUE when the message
    // was such a key.
    BOOL StepPageByKey(const MSG& msg);
    BOOL HasFillerTab() const { return m_bFillerTab; }
    CRect GetPageRect() const { return m_rectPage; }

    BOOL GetContainerPageRect(CRect& rectPage) const override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnDestroy();
    void OnParentNotify(UINT message, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL IsValidPage(int nIndex) const { return nIndex >= 0 && nIndex < GetPageCount(); }
    BOOL IsFocusInside() const;
    // The display area the page is laid out in, adding or removing the filler tab.
    CRect CalcDisplayArea();
    void SetFillerTab(BOOL bPresent);
    void ShowNewPage(CWnd* pNewPage, CWnd* pOldPage, BOOL bFocusInside);
    // The view a page holding views shows on its return: the one that was
    // active when it was left, else its first shown view.
    CView* ViewToShowIn(CWnd* pPage) const;
    void ReleasePageId(UINT nID);

    COX3DTabViewDropTarget m_dropTarget;
    // Free control ids; the last is handed out next, and while it is the
    // only one it counts up.
    std::vector<UINT> m_pageIds{1};
    BOOL m_bFillerTab = FALSE;
    int m_nActivePage = -1;
    BOOL m_bPaintingNonClient = FALSE;
    // Set while DeletePage destroys a page, whose tab it removes itself.
    BOOL m_bDestroyingPage = FALSE;
    CRect m_rectPage;
    // The active view inside the page last left, which is no view itself.
    HWND m_hWndLeftView = nullptr;
};
