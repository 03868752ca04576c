// COXSizeViewBar: the sizable bar that holds a docked MDI child frame. While
// the child is docked its pane window lives in a wrapper window that fills
// the bar's client area, and the child frame itself is hidden.
#pragma once

#include "toolkit/docking/OXSizeControlBar.h"

class COXMDIChildWndSizeDock;
class COXSizeViewBar;

// Window class of the wrapper that holds a docked child's pane window.
constexpr char OX_MDICHILD_DOCKWRAPPER_CLASS[] = "MDIChildWndDockWrapper";
// The view bar's control id while it holds a child.
constexpr UINT OX_VIEWBAR_ID = 1;

// The window between a view bar and the pane window it holds: it hands the
// user's presses on to the bar and gives the window back when it goes.
class COXMDIChildDockWrapper : public CWnd
{
public:
    // Creates the wrapper over the bar's client area; its class is
    // registered on first use.
    BOOL CreateWrapper(COXSizeViewBar* pBar);
    // Takes pWnd in (re-parented to the wrapper and laid over it).
    void Hold(CWnd* pWnd);
    // Gives the held window back to pNewParent; returns it.
    CWnd* Release(CWnd* pNewParent);
    // While it holds a pane, the docked child frame: the views inside are
    // that frame's for their document.
    CFrameWnd* GetFrameOfHeldPane() const override;

    COXSizeViewBar* m_pBar = nullptr;
    CWnd* m_pHeldWnd = nullptr;
    BOOL m_bDestroyed = FALSE;

protected:
    LRESULT OnNcHitTest(CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    BOOL OnNcActivate(BOOL bActive);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);

    // Sends a mouse message to the bar at the same screen point.
    void ForwardToBar(UINT message, UINT nFlags, CPoint point);
    // The docked child is the MDI frame's active child.
    BOOL IsChildActive() const;

    DECLARE_MESSAGE_MAP()
};

class COXSizeViewBar : public COXSizeControlBar
{
    DECLARE_DYNAMIC(COXSizeViewBar)
public:
    explicit COXSizeViewBar(UINT nToolkitStyle = 0);

    // Creates the bar for pChild, docks it on one of the MDI frame's sides
    // that the child's dock style allows, hides the child and moves its pane
    // window into the wrapper.
    BOOL DockChild(COXMDIChildWndSizeDock* pChild);
    // Gives the pane window back to the child frame, returns the child to
    // the MDI client and hides the bar.
    void UndockChild(bool bShow);

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnBarSizeChanged(int cx, int cy, BOOL bFloating, UINT nChanges) override;

    COXMDIChildWndSizeDock* m_pChildFrame = nullptr;
    CWnd* m_pChildView = nullptr;
    COXMDIChildDockWrapper m_wndWrapper;
    BOOL m_bDestroying = FALSE;

protected:
    LRESULT OnActivateDockedChild(WPARAM wParam, LPARAM lParam);
    LRESULT OnAppendBarMenu(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    // Fits the wrapper and the held window to the client area.
    void FitWrapper();

    DECLARE_MESSAGE_MAP()
};
