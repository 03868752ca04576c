// COXMDIChildWndSizeDock: the toolkit's MDI child frame. It sets up sizable
// dock bars and floating frames for its own bars, finds the active child
// even when that child is docked, carries "Dock window" on its system menu,
// and can itself be docked into a sizable bar when its MDI frame is a
// COXMDIFrameWndSizeDock.
#pragma once

#include "toolkit/docking/OXSizeViewBar.h"

// Text of the "Dock window" item.
constexpr UINT IDS_OX_DOCKWINDOW = 26965;
// The view bar's toolkit style: context menu and a filled caption.
constexpr UINT OX_VIEWBAR_STYLE = 0x204;
// Name of the registered message whose number is the "Dock window" command.
constexpr char OX_DOCK_MDICHILD_MESSAGE[] = "_DOCK_MDICHILD_";

// The "Dock window" command id, registered once per process.
extern const UINT g_nDockMdiChildMsg;

class COXMDIChildWndSizeDock : public CMDIChildWnd
{
    DECLARE_DYNCREATE(COXMDIChildWndSizeDock)
public:
    COXMDIChildWndSizeDock();

    // Sizable dock bars on the sides named in dwDockStyle (CBRS_ALIGN_*)
    // that have none yet, and the sizable floating frame for floating bars.
    void EnableSizeDocking(DWORD dwDockStyle);

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                CCreateContext* pContext = nullptr) override;
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Appends the "Dock window" item alone.
    virtual void AppendDockMenuItem(HMENU hMenu);
    // Appends a separator and the "Dock window" item.
    virtual void AppendDockSysMenuItem(CMenu* pMenu);

    // The MDI frame is a COXMDIFrameWndSizeDock.
    BOOL IsFrameSizeDock() const;
    // The active child: the docking frame's docked active child (never
    // maximized), else the MDI client's active child.
    CMDIChildWnd* GetActiveMDIChild(BOOL* pbMaximized = nullptr) const;
    // Docks or undocks the child; FALSE without a docking MDI frame.
    BOOL SetDocked(BOOL bDock);
    BOOL IsDocked() const { return m_bDocked; }
    BOOL IsClosing() const { return m_bClosing; }
    // Closes the child once its document has agreed (CanCloseFrame), without
    // asking again: the document goes with the last frame that shows it.
    void CloseAgreed();

    COXSizeViewBar m_viewBar;
    BOOL m_bDocked = FALSE;
    CString m_strDockItemText;
    DWORD m_dwDockStyle = CBRS_ALIGN_ANY;
    BOOL m_bClosing = FALSE;

protected:
    void OnDockWindowCommand();
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnClose();
    void OnParentNotify(UINT message, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnDestroy();

    // The popup with only "Dock window", tracked at the screen point.
    void TrackDockMenu(CPoint point);
    // Activates this child the way its MDI frame wants.
    void ActivateInFrame();
    // Closes the child, asking the document first (CanCloseFrame) when bAsk
    // is set; a close already running is left to itself.
    void Close(BOOL bAsk);
    // The part of the close that follows the document's answer.
    void CloseWithoutAsking();

    DECLARE_MESSAGE_MAP()
};
