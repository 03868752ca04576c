// COXMDIFrameWndSizeDock: an MDI frame whose active child may be a child
// frame docked in a sizable bar. Commands, accelerators and the title go to
// that child while it is active, and sizable bars can float as MDI children
// (COXMDIFloatWnd) as well as in floating frames.
#pragma once

#include "framework/Framework.h"

class COXMDIChildWndSizeDock;
class COXSizeControlBar;

class COXMDIFrameWndSizeDock : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(COXMDIFrameWndSizeDock)
public:
    COXMDIFrameWndSizeDock() = default;

    // The docked active child when set, else the MDI client's active child.
    CMDIChildWnd* GetActiveChild(BOOL* pbMaximized = nullptr);
    BOOL IsActiveChildMaximized();
    // Makes pChild the active child: a docked child becomes the docked
    // active child, any other is activated in the MDI client.
    void ActivateChild(CMDIChildWnd* pChild);
    // Caption looks, the frame's active view and its title follow the
    // active child.
    void SyncActivation();
    // A child that leaves its view bar or goes away stops being the docked
    // active child, and its view stops being the frame's.
    void ForgetDockedChild(COXMDIChildWndSizeDock* pChild);

    // Floats pBar in an MDI child window at screen point (x, y).
    void FloatBarInMDIChild(CControlBar* pBar, int x, int y, DWORD dwStyle, BOOL bShow = TRUE);
    // Floats pBar in a floating frame at the top-left of its parent frame.
    void FloatBarInMiniFrame(CControlBar* pBar, int x, int y, DWORD dwStyle);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    CFrameWnd* GetActiveFrame() override;
    BOOL DestroyWindow() override;

    COXSizeControlBar* m_pActiveBar = nullptr;
    COXMDIChildWndSizeDock* m_pDockedActiveChild = nullptr;
    BOOL m_bTabbedDocking = FALSE;

protected:
    void OnDestroy();
    void OnClose();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnQueryTabDocking(WPARAM wParam, LPARAM lParam);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
    void OnWindowNew();

    DECLARE_MESSAGE_MAP()
};
